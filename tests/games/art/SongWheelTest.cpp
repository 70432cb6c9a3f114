// The song wheel: segments and the clock hand, the spin's length, listening and answers.
#include <set>

#include "games/art/songwheel/GameSongWheel_Control.h"
#include "games/art/songwheel/GameSongWheel_SpinItem.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/games/art/ArtGameFixture.h"

namespace {

class SongWheelTest : public ArtGameOf<GameSongWheel_Control, 5> {
  protected:
    void SetUp() override {
        // A fatal failure in a called function returns from that function alone. The wrapper stops
        // this set-up as well, before game is used.
        ASSERT_NO_FATAL_FAILURE(GameTest::SetUp());
        Press("ClickStartGame");
        // _StepOfPlay is 0 while the wheel waits for a spin, 1 at the listening step and 2 once
        // the quiz is shown.
        ASSERT_EQ(game->_StepOfPlay, 0);
    }
    float Scale(int i) const { return game->_SpinItems[size_t(i)]->myRECT->LocalScale().x; }
    // Spins and returns the game seconds from the tap to the listen step.
    double SpinToListening() {
        const double start = Now();
        Press("_BTNStartSpin");
        // The longest spin is 7.5 s with one more second before listening, so 10 s leaves room for
        // both.
        EXPECT_TRUE(RunUntil([&] { return game->_StepOfPlay == 1; }, 10));
        return Now() - start;
    }
    void ListenToQuiz() {
        Press("ClickListenMusic");
        // At most 6 s can be won, and the quiz follows within 0.6 s of the song's end, so 8 s is
        // enough.
        ASSERT_TRUE(RunUntil([&] { return game->_StepOfPlay == 2; }, 8));
    }
};

TEST_F(SongWheelTest, TheSegmentUnderTheHandGivesItsIndexPlusOneSeconds) {
    ASSERT_EQ(game->_SpinItems.size(), 6u);
    // Segments follow the hand only while this flag is set. No spin is running here, so the test
    // sets it by hand.
    for (auto* item : game->_SpinItems) item->needChecking = true;
    struct Case {
        float itemsRotation;  // degrees, counter-clockwise
        int segment;
    };
    // Segment i lies i x 60 degrees clockwise from the top, so turning the segments i x 60
    // degrees the other way brings it under the hand; each covers 30 degrees either side.
    for (Case c : {Case{60, 1},
                   {120, 2},
                   {180, 3},
                   {240, 4},
                   {300, 5},
                   {385, 0},
                   {445, 1},
                   {475, 2},
                   {505, 2},
                   {540 + 25, 3},
                   {600, 4}}) {
        // Whole turns drop out: 475 is 360 + 115, which lies within 30 degrees of 120, so segment
        // 2 is under the hand and gives 3 s. 505 leaves 145 and still falls to segment 2.
        game->_CircleItems->SetLocalRotation(c.itemsRotation);
        Frames(1);
        EXPECT_EQ(game->_SpinnedDuration, c.segment + 1) << "at " << c.itemsRotation;
        for (int i = 0; i < 6; ++i)
            EXPECT_FLOAT_EQ(Scale(i), i == c.segment ? 1.2f : 1.0f)
                << "segment " << i << " at " << c.itemsRotation;
    }
}

TEST_F(SongWheelTest, ASegmentIgnoresTheHandWhenTheWheelIsNotSpinning) {
    game->_CircleItems->SetLocalRotation(120);
    Frames(1);
    // With checking on, 120 degrees would give 3 s and enlarge segment 2. Here both stay as they
    // were.
    EXPECT_EQ(game->_SpinnedDuration, 1);
    EXPECT_FLOAT_EQ(Scale(2), 1.0f);
}

TEST_F(SongWheelTest, ASpinLastsSixOrSevenAndAHalfSecondsThenOneMore) {
    std::set<float> lengths;
    int rounds = 0;
    // The length of a spin is drawn at random, so rounds go on until both lengths have come up,
    // with 20 as the limit. Each round has to be answered right, or the game would end.
    for (; rounds < 20 && lengths.size() < 2; ++rounds) {
        const double took = SpinToListening();
        const auto s = game->LastSpin();
        EXPECT_TRUE(s.Seconds() == 6.0f || s.Seconds() == 7.5f) << s.Seconds();
        EXPECT_NEAR(took, s.Seconds() + 1, 2 * kStep);
        lengths.insert(s.Seconds());
        // The circles came to rest on the draws, and the segment under the hand sets the time.
        EXPECT_FLOAT_EQ(game->_CircleItems->LocalRotation(), 60.0f * s.c + 360.0f * s.d);
        // The wheel turns against the segments, hence the minus sign. Both rotations are compared
        // without reducing them to one turn, so the full turns have to match too.
        EXPECT_FLOAT_EQ(game->_CircleWheel->LocalRotation(), -(60.0f * s.a + 360.0f * s.b));
        EXPECT_EQ(game->_SpinnedDuration, s.c + 1);
        EXPECT_FLOAT_EQ(Scale(s.c), 1.2f);
        EXPECT_NE(game->_ListeningInstruct->GetText().find(std::to_string(s.c + 1) + " s"),
                  std::string::npos);
        ListenToQuiz();
        Answer(*game->_OptionsManager, true);
        ASSERT_TRUE(RunUntil([&] { return game->_StepOfPlay == 0; }, 1));
    }
    EXPECT_EQ(game->_SCORE, rounds);
    EXPECT_EQ(lengths.size(), 2u) << "both spin lengths should occur";
}

TEST_F(SongWheelTest, TheListeningBarDrainsForTheWonSecondsAndPlaysOnce) {
    SpinToListening();
    const int won = game->_SpinnedDuration;
    EXPECT_FLOAT_EQ(game->_ListeningTimeProgress->FillAmount(), 1.0f);
    Press("ClickListenMusic");
    EXPECT_TRUE(game->mPlayers->IsPlaying());
    EXPECT_FALSE(game->_BTNListen->interactable);
    Seconds(won / 2.0);
    EXPECT_NEAR(game->_ListeningTimeProgress->FillAmount(), 0.5f, 0.03f);
    // The direct call goes past the disabled button, so the method itself must refuse. If it
    // started the song again, playback would still be running at the check below.
    game->ClickListenMusic();  // a second tap is ignored
    Seconds(won / 2.0 + 0.1);
    EXPECT_FALSE(game->mPlayers->IsPlaying());
    EXPECT_FLOAT_EQ(game->_ListeningTimeProgress->FillAmount(), 0.0f);
    EXPECT_EQ(game->_StepOfPlay, 1);
    // The quiz does not open as the song stops; the listening step stays for a moment, and 0.6 s
    // after the end the quiz is up.
    Seconds(0.5);
    EXPECT_EQ(game->_StepOfPlay, 2);
    EXPECT_TRUE(Active("_CTNQuiz"));
    EXPECT_FALSE(Active("_CTNListening"));
}

TEST_F(SongWheelTest, AWrongAnswerReplaysTheSongFromItsStartThenEndsTheGame) {
    SpinToListening();
    ListenToQuiz();
    Answer(*game->_OptionsManager, true);
    // The wait brings the game back to step 0, where the wheel can be spun again.
    Seconds(0.6);
    SpinToListening();
    ListenToQuiz();
    Answer(*game->_OptionsManager, false);
    Seconds(0.5);
    EXPECT_TRUE(game->mPlayers->IsPlaying());
    // Half a second after the answer the song has barely begun, so the replay comes after a short
    // delay and starts at 0, not where listening stopped.
    EXPECT_LT(game->mPlayers->Time(), 0.1);
    EXPECT_FALSE(GameOverShown());
    Seconds(2);
    EXPECT_TRUE(GameOverShown());
    EXPECT_FALSE(Active("_PlayUI"));
    EXPECT_TRUE(game->mPlayers->IsPlaying());  // the song plays on under the panel
    EXPECT_EQ(overlay->_TXTScore->GetText(), "Score: 1");

    overlay->ClickReplayGame();
    Frames(1);
    EXPECT_EQ(game->_SCORE, 0);
    EXPECT_EQ(game->_StepOfPlay, 0);
    // The song was still playing under the game-over panel, so a replay has to stop it as well as
    // reset score and step.
    EXPECT_FALSE(game->mPlayers->IsPlaying());
    EXPECT_TRUE(overlay->_BackHomeBTN->ActiveSelf());
}

}  // namespace
