// The music quiz: points, the clock, the results list, pause and replay.
#include <set>

#include "core/MyUtilities.h"
#include "core/TimerControl.h"
#include "games/art/musicquiz/GameMusicQuiz.h"
#include "games/art/musicquiz/MQuizItem.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioClipCache.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/ui/Text.h"
#include "tests/games/art/ArtGameFixture.h"

namespace {

using Phase = GameMusicQuiz::Phase;

TEST(MusicQuizPoints, SpeedBonusInSinglePrecision) {
    struct Case {
        float t;
        int points;
    };
    for (Case c :
         {Case{0.1f, 69}, {1.0f, 60}, {3.4f, 35}, {4.8f, 21}, {4.9f, 20}, {5.0f, 20}, {7.3f, 20}})
        EXPECT_EQ(GameMusicQuiz::PointsFor(true, c.t), c.points) << "t = " << c.t;
    // A wrong answer earns nothing however fast it is, so neither the base points nor the bonus
    // applies.
    EXPECT_EQ(GameMusicQuiz::PointsFor(false, 0.1f), 0);
    // Answer times are rounded up to a tenth before they are scored.
    EXPECT_EQ(GameMusicQuiz::PointsFor(true, MyUtilities::AFloatToCeil(3.31f, 1)), 35);
}

class MusicQuizTest : public ArtGameOf<GameMusicQuiz, 0> {
  protected:
    void Start() {
        Press("ClickStartGame");
        ASSERT_EQ(game->CurrentPhase(), Phase::Question);
    }
    // Answers, then waits out the answer pause.
    void AnswerAndWait(bool right) {
        // The extra 0.05 s carries the clock past the end of the pause, so on return the next
        // question or the results phase has already begun.
        Answer(*game->_OptionsManager, right);
        Seconds(GameMusicQuiz::kAnswerPause + 0.05);
    }
    // The button appears once the last row is out, which makes it the sign that the list is
    // complete. Checking the hierarchy also requires its parent panel to be open.
    bool ResultsDone() { return game->_BTNShowGameOver->ActiveInHierarchy(); }
};

TEST_F(MusicQuizTest, OpensOnThePregamePanelWithTheOverlayCleared) {
    EXPECT_TRUE(Active("_Pregame"));
    EXPECT_FALSE(Active("_PlayUI"));
    EXPECT_FALSE(overlay->_Loading->ActiveSelf());
    EXPECT_FALSE(overlay->_PauseGameBTN->ActiveSelf());
    EXPECT_EQ(game->rdSongOrder.size(), size_t(MyConstant::kSongCount));
}

TEST_F(MusicQuizTest, AQuestionLoopsASnippetAndMarksTheRightTitleAfterAPick) {
    Start();
    EXPECT_TRUE(Active("_PlayUI"));
    EXPECT_TRUE(overlay->_PauseGameBTN->ActiveSelf());
    EXPECT_FALSE(overlay->_BackHomeBTN->ActiveSelf());
    ASSERT_TRUE(game->mPlayers->Clip());
    EXPECT_TRUE(game->mPlayers->IsPlaying());
    EXPECT_TRUE(game->mPlayers->Loop());
    // The snippet has to start at least 2 s before the end of the clip. The 0.05 s allows for what
    // has already been played in the first frames.
    EXPECT_LE(game->mPlayers->Time(), game->mPlayers->Clip()->Length() - 2 + 0.05);
    // The title is logged when the question opens, not when it is answered. Entries of rdSongOrder
    // are indexes into _LibSongs.
    EXPECT_EQ(game->_LOG_SongName.back(), game->_LibSongs[size_t(game->rdSongOrder[0])]);
    QuizOptions& options = *game->_OptionsManager;
    EXPECT_EQ(options.AmountOfOptions(), 4);
    EXPECT_EQ(options._TXTNames[size_t(options.correctPick)]->GetText(),
              game->_LOG_SongName.back());
    EXPECT_EQ(game->theTimer->txtCount->GetText(), "45");

    Answer(options, false);
    // The pick was wrong, yet the mark belongs on the row of the right title, so it is looked up
    // through correctPick.
    EXPECT_TRUE(options._ResCorrect[size_t(options.correctPick)]->ActiveSelf());
    EXPECT_FALSE(game->mPlayers->IsPlaying());
}

TEST_F(MusicQuizTest, RightAnswersGoOnAndTheFirstWrongOneEndsTheGame) {
    Start();
    Answer(*game->_OptionsManager, true);  // in the first frame: 0.1 s, the most points
    EXPECT_EQ(game->_SCORE, 69);
    Seconds(1);
    ASSERT_EQ(game->CurrentPhase(), Phase::Question);
    EXPECT_TRUE(game->mPlayers->IsPlaying());
    Seconds(6);  // past the speed bonus
    AnswerAndWait(true);
    // The score log takes one entry per answered question, and a wrong answer adds a 0 instead of
    // being left out. Its entries therefore line up with the first titles of the song log.
    EXPECT_EQ(game->_LOG_ScoreGet, (std::vector<int>{69, 20}));
    AnswerAndWait(false);
    EXPECT_EQ(game->_LOG_ScoreGet, (std::vector<int>{69, 20, 0}));
    EXPECT_EQ(game->CurrentPhase(), Phase::Results);
    EXPECT_FALSE(game->mPlayers->IsPlaying());

    // The list fills row by row, 0.3 s apart, after half a second.
    Seconds(GameMusicQuiz::kResultsDelay);
    EXPECT_TRUE(Active("_PerformanceCTN"));
    EXPECT_FALSE(ResultsDone());
    // Polling keeps each new row count once. Two rows arriving together would skip a number, and a
    // list filled at once would start at 3, so the sequence 0, 1, 2, 3 proves that rows come
    // singly.
    std::vector<size_t> shown;
    ASSERT_TRUE(RunUntil(
        [&] {
            size_t n = game->ShownRows().size();
            if (shown.empty() || shown.back() != n) shown.push_back(n);
            return ResultsDone();
        },
        3));
    EXPECT_EQ(shown, (std::vector<size_t>{0, 1, 2, 3}));
    auto rows = game->ShownRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->_TXTSongName->GetText(), game->_LOG_SongName[0]);
    EXPECT_EQ(rows[0]->_TXTTime->GetText(), "0.1");
    EXPECT_EQ(rows[0]->_TXTScore->GetText(), "69");
    EXPECT_TRUE(rows[1]->ShowsCorrect());
    EXPECT_FALSE(rows[2]->ShowsCorrect());
    EXPECT_EQ(rows[2]->_TXTScore->GetText(), "0");

    Press("_BTNShowGameOver");
    EXPECT_FALSE(Active("_PerformanceCTN"));
    EXPECT_TRUE(GameOverShown());
    // 69 + 20 + 0 from the three answers; the same total goes to the leaderboard entry in the
    // preferences.
    EXPECT_EQ(overlay->_TXTScore->GetText(), "Score: 89");
    EXPECT_EQ(prefs->GetInt("Leaderboard_1_0", 0), 89);
}

TEST_F(MusicQuizTest, TimeUpWithAQuestionOpenListsOnlyTheAnsweredOnes) {
    Start();
    AnswerAndWait(true);
    Seconds(2);
    AnswerAndWait(true);
    // The score is final here, since the third question stays unanswered and must add nothing by
    // the time the clock ends.
    const int score = game->_SCORE;
    ASSERT_TRUE(RunUntil([&] { return game->CurrentPhase() == Phase::Results; }, 46));
    // Three titles were logged on opening but two answers were given, so the list has to be built
    // from the answers. Counting titles would show a row without a result.
    EXPECT_EQ(game->_LOG_SongName.size(), 3u);  // the third was left open
    ASSERT_TRUE(RunUntil([&] { return ResultsDone(); }, 3));
    EXPECT_EQ(game->ShownRows().size(), 2u);
    Press("_BTNShowGameOver");
    EXPECT_EQ(overlay->_TXTScore->GetText(), "Score: " + std::to_string(score));
}

TEST_F(MusicQuizTest, TimeUpDuringTheAnswerPauseEndsTheGameWhenThePauseIsOver) {
    Start();
    // Answering with under 0.2 s left makes the 45 s clock run out while the answer pause is still
    // going.
    ASSERT_TRUE(RunUntil([&] { return game->theTimer->TimeLeft() < 0.2; }, 46));
    Answer(*game->_OptionsManager, true);
    ASSERT_TRUE(RunUntil([&] { return !game->theTimer->counting; }, 1));
    EXPECT_EQ(game->CurrentPhase(), Phase::AnswerPause);  // the clock ended inside the pause
    // The pause began before the clock stopped, so one more full pause length is sure to reach its
    // end.
    Seconds(GameMusicQuiz::kAnswerPause);
    EXPECT_EQ(game->CurrentPhase(), Phase::Results);
    EXPECT_EQ(game->_LOG_SongName.size(), 1u);  // no further question was opened
    // The late answer still counts. It came far beyond the speed bonus, so it is worth the plain
    // 20 points.
    EXPECT_EQ(game->_LOG_ScoreGet, (std::vector<int>{20}));
}

TEST_F(MusicQuizTest, ALongGameRepeatsTheOrderAfterTheLibraryAndKeepsEveryRow) {
    // The default 45 s would end the game long before the library is used up, so the longer time
    // is set before the clock starts.
    game->totalTime = 400;
    Start();
    const size_t n = game->_LibSongs.size();
    // n + 2 right answers and a final wrong one make n + 3 questions: the whole library once, then
    // its first three songs again.
    for (size_t i = 0; i < n + 2; ++i) AnswerAndWait(true);
    AnswerAndWait(false);
    // Only the songs still in use stay decoded, not every song of the game.
    EXPECT_LE(rt::AudioClipCache::Global().Size(), 4u);
    const auto& asked = game->_LOG_SongName;
    ASSERT_EQ(asked.size(), n + 3);
    // A set drops duplicates, so a size of n shows that no song came twice in the first pass. The
    // checks below then show the same order starting over, not a new shuffle.
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.begin() + long(n)).size(), n);
    EXPECT_EQ(asked[n], asked[0]);
    EXPECT_EQ(asked[n + 1], asked[1]);
    EXPECT_EQ(asked[n + 2], asked[2]);
    // Rows come 0.3 s apart, so the limit grows with their number, with 2 s to spare for the
    // opening delay.
    ASSERT_TRUE(RunUntil([&] { return ResultsDone(); }, 0.3 * double(n + 3) + 2));
    auto rows = game->ShownRows();
    ASSERT_EQ(rows.size(), n + 3);  // more than the 80 rows made at set-up
    EXPECT_EQ(rows[n + 2]->_TXTSongName->GetText(), asked[n + 2]);
    EXPECT_FALSE(rows[n + 2]->ShowsCorrect());
}

TEST_F(MusicQuizTest, ThePauseButtonHoldsTheClockAndTheSnippet) {
    Start();
    Seconds(3);
    const double left = game->theTimer->TimeLeft();
    const double at = game->mPlayers->Time();
    overlay->CallPauseGame();
    Frames(1);
    EXPECT_TRUE(overlay->_PauseGameDialog->ActiveSelf());
    EXPECT_TRUE(game->mPlayers->IsPaused());
    Seconds(5);
    // Five seconds pass with the dialog open, so a clock or snippet that kept running would be far
    // outside the 0.05 s tolerance.
    EXPECT_NEAR(game->theTimer->TimeLeft(), left, 0.05);
    EXPECT_NEAR(game->mPlayers->Time(), at, 0.05);
    Press("ClickResumeGame");
    EXPECT_FALSE(overlay->_PauseGameDialog->ActiveSelf());
    EXPECT_TRUE(game->mPlayers->IsPlaying());
    Seconds(1);
    EXPECT_NEAR(game->theTimer->TimeLeft(), left - 1, 0.05);
    EXPECT_NEAR(game->mPlayers->Time(), at + 1, 0.05);
}

TEST_F(MusicQuizTest, APauseDuringTheAnswerPauseHoldsTheNextQuestion) {
    Start();
    Answer(*game->_OptionsManager, true);
    overlay->CallPauseGame();
    // Two seconds outlast the answer pause, so its wait is over while the game is still held. The
    // next question must then open within two frames of the resume, without the pause being served
    // again.
    Seconds(2);
    EXPECT_EQ(game->CurrentPhase(), Phase::AnswerPause);
    EXPECT_EQ(game->_LOG_SongName.size(), 1u);
    overlay->ClickResumeGame();
    Frames(2);
    EXPECT_EQ(game->CurrentPhase(), Phase::Question);
    EXPECT_TRUE(game->mPlayers->IsPlaying());
}

TEST_F(MusicQuizTest, ReplayFromTheOverlayStartsAFreshGame) {
    Start();
    AnswerAndWait(true);
    AnswerAndWait(false);
    ASSERT_TRUE(RunUntil([&] { return ResultsDone(); }, 3));
    // This is a copy, because the replay shuffles the game's own vector in place of the old order.
    const std::vector<int> lastOrder = game->rdSongOrder;
    Press("_BTNShowGameOver");
    overlay->ClickReplayGame();
    Frames(1);
    // Replay goes straight to a question, without the pre-game panel and its start button.
    EXPECT_EQ(game->CurrentPhase(), Phase::Question);
    EXPECT_EQ(game->_SCORE, 0);
    EXPECT_EQ(game->_LOG_SongName.size(), 1u);
    EXPECT_TRUE(game->ShownRows().empty());
    EXPECT_NE(game->rdSongOrder, lastOrder);
    EXPECT_EQ(game->theTimer->txtCount->GetText(), "45");
    EXPECT_TRUE(game->theTimer->counting);
}

}  // namespace
