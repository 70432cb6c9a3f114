// Reverse song: the time limits, the points, the backwards song, the reveal, pause and the end.
#include "core/TimerControl.h"
#include "games/art/reversesong/GameReveseSong.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/ui/Text.h"
#include "tests/games/art/ArtGameFixture.h"

namespace {

using Reverse = GameReveseSong;

// The limit is 30 - n seconds but never under 5: question 24 gets 6 s, and 25 and 40 both get 5 s.
// Points are 100 + 10n plus 10 for each second short of 30. Question 3 at 3.4 s gives 130 + 266 =
// 396. The bonus counts from 30 s on every question, not from that question's own limit, so it
// reaches 0 at 30 s.
TEST(ReverseSongRules, LimitsShrinkFromTwentyNineToFiveAndPointsGrowWithTheQuestion) {
    const std::pair<int, float> limits[] = {{1, 29}, {2, 28}, {24, 6}, {25, 5}, {40, 5}};
    for (auto [n, limit] : limits) EXPECT_FLOAT_EQ(Reverse::TimeLimitFor(n), limit) << n;
    struct Case {
        int n;
        float t;
        int points;
    };
    for (Case c : {Case{1, 2.0f, 390},
                   {1, 0.1f, 409},
                   {3, 3.4f, 130 + 266},
                   {5, 30.0f, 150},
                   {25, 4.9f, 350 + 251}})
        EXPECT_EQ(Reverse::PointsFor(c.n, c.t), c.points) << c.n << " at " << c.t;
}

class ReverseSongTest : public ArtGameTest {
  protected:
    void SetUp() override {
        ArtGameTest::SetUp();
        Open(6);
        game = &Find<Reverse>();
        EXPECT_TRUE(overlay->_BackHomeBTN->ActiveSelf());  // the pre-game panel's way home
        Press("ClickStartGame");
        // Each test starts with question 1 already open and its countdown running, so waits in the
        // tests count from here.
        ASSERT_TRUE(game->_ImPlaying);
    }
    Reverse* game = nullptr;
};

TEST_F(ReverseSongTest, TheSongRunsBackwardsFromItsNinthSecondUnderA29SecondCountdown) {
    EXPECT_TRUE(overlay->_PauseGameBTN->ActiveSelf());
    EXPECT_FALSE(overlay->_BackHomeBTN->ActiveSelf());
    EXPECT_FLOAT_EQ(game->mPlayers->Pitch(), -1.0f);
    EXPECT_TRUE(game->mPlayers->IsPlaying());
    // With a pitch of -1 the play position falls, so the song starts at 9 s and heads for its
    // beginning. After one second it should stand near 8 s.
    const double start = game->mPlayers->Time();
    EXPECT_NEAR(start, 9, 0.05);
    Seconds(1);
    EXPECT_NEAR(game->mPlayers->Time(), start - 1, 0.1);
    EXPECT_FLOAT_EQ(game->tRoundLimit, 29.0f);
    EXPECT_NEAR(game->_TIMER->TimeLeft(), 28, 0.05);
}

TEST_F(ReverseSongTest, ARightAnswerAfterTwoSecondsScores390ThenRevealsTheSongForwards) {
    // The two steps held back keep the measured answer time at 2.0 s. A later tenth would cost a
    // point of bonus and miss 390.
    Seconds(2.0 - 2 * kStep);
    Answer(*game->_OptionsManager, true);  // 2.0 s after the question opened
    EXPECT_FALSE(game->_ImPlaying);
    EXPECT_FALSE(game->mPlayers->IsPlaying());
    Seconds(Reverse::kBeforeReveal);
    EXPECT_TRUE(game->mPlayers->IsPlaying());
    EXPECT_FLOAT_EQ(game->mPlayers->Pitch(), 1.0f);
    // The reveal starts from the beginning of the song, not from where the backwards playback
    // stopped.
    EXPECT_LT(game->mPlayers->Time(), 0.1);
    EXPECT_EQ(game->_SCORE, 390);
    EXPECT_TRUE(Active("_CTNScore"));
    EXPECT_FALSE(Active("_CTNTimer"));
    // The points of the question, then its bonus.
    EXPECT_EQ(game->_TxtRoundScore->GetText(), "Score: 110");
    EXPECT_EQ(game->_TxtRoundBonus->GetText(), "Bonus: 280");

    // The margin steps just past the reveal, so the second question is open with its shorter limit
    // and the pitch turned back to -1.
    Seconds(Reverse::kReveal + 0.05);
    ASSERT_TRUE(game->_ImPlaying);
    EXPECT_EQ(game->qCount, 2);
    EXPECT_FLOAT_EQ(game->tRoundLimit, 28.0f);
    EXPECT_FLOAT_EQ(game->mPlayers->Pitch(), -1.0f);
    EXPECT_FALSE(Active("_CTNScore"));
}

TEST_F(ReverseSongTest, AWrongAnswerStillPlaysThreeSecondsForwardsBeforeTheGameOver) {
    Answer(*game->_OptionsManager, false);
    Seconds(Reverse::kBeforeReveal + 0.05);
    EXPECT_TRUE(game->mPlayers->IsPlaying());
    EXPECT_FLOAT_EQ(game->mPlayers->Pitch(), 1.0f);
    EXPECT_FALSE(Active("_CTNScore"));
    // This stops 0.15 s before the end of the reveal, and the next wait ends 0.15 s after it, so
    // the game over is pinned between the two.
    Seconds(Reverse::kReveal - 0.2);
    EXPECT_FALSE(GameOverShown());
    EXPECT_TRUE(game->mPlayers->IsPlaying());
    Seconds(0.3);
    EXPECT_TRUE(GameOverShown());
    EXPECT_FALSE(game->mPlayers->IsPlaying());
    EXPECT_EQ(game->_SCORE, 0);
}

TEST_F(ReverseSongTest, TheCountdownEndsTheGameAtOnceAndPauseHoldsIt) {
    Seconds(10);
    overlay->CallPauseGame();
    Frames(1);
    EXPECT_TRUE(game->Paused());
    EXPECT_FALSE(game->mPlayers->IsPlaying());
    const double left = game->_TIMER->TimeLeft();
    // About 19 s were left, so 30 s would end the game if the countdown ran on under the pause.
    Seconds(30);
    EXPECT_FALSE(GameOverShown());
    EXPECT_DOUBLE_EQ(game->_TIMER->TimeLeft(), left);
    overlay->ClickResumeGame();
    Frames(1);
    EXPECT_TRUE(game->mPlayers->IsPlaying());
    EXPECT_TRUE(RunUntil([&] { return GameOverShown(); }, left + 0.1));
    // Now() keeps counting while the game is paused, so the end falls at 10 s played, 30 s held
    // and the time that was left.
    EXPECT_GT(Now(), 10 + 30 + left - 0.1);
    EXPECT_FALSE(game->_ImPlaying);
    Answer(*game->_OptionsManager, true);  // too late: nothing
    EXPECT_EQ(game->_SCORE, 0);
}

TEST_F(ReverseSongTest, APauseDuringTheRevealHoldsTheNextQuestion) {
    Answer(*game->_OptionsManager, true);
    // One second in, the reveal is under way but the next question is not yet open.
    Seconds(1);
    game->GameToPause();
    Seconds(5);
    EXPECT_TRUE(game->Revealing());
    EXPECT_FALSE(game->mPlayers->IsPlaying());
    game->GameToResume();
    // With the second before the pause this makes 3.6 s of unpaused time, by which the second
    // question must be open.
    Seconds(2.6);
    EXPECT_TRUE(game->_ImPlaying);
    EXPECT_EQ(game->qCount, 2);
}

}  // namespace
