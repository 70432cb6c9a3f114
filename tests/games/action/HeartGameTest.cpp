/*
 * Plays a game of copying patterns by tapping the spots listed in _ChosenIDs. A right tap takes
 * its spot off that list, and emptying it scores a point and brings the next pattern after a short
 * pause. The clock runs on through the helpers' taps and waits, so the times expected here include
 * them. Tests reach a given difficulty by solving patterns up to the score that brings it.
 */
#include <algorithm>

#include "core/LiteMove_RotateFull.h"
#include "core/TimerControl.h"
#include "games/action/heart/GameHeart_Control.h"
#include "runtime/ui/Button.h"
#include "tests/games/action/ActionGameFixture.h"

namespace {

class HeartGameTest : public ActionGameOf<GameHeart_Control, 4> {
  protected:
    // The position is read at the moment of the tap, so a spot is still hit while the board spins.
    void TapPosition(int k) { TapOn(game->_BTNHeartPicker[size_t(k)]->node()); }
    // Gives the lowest spot that is not in the pattern, or -1 when the pattern covers them all,
    // which TapPosition can't take. Spots already copied have left the list and count as wrong
    // here, so call it before copying part of a pattern.
    int WrongPosition() const {
        for (int k = 0; k < int(game->_PLHearts.size()); ++k)
            if (std::find(game->_ChosenIDs.begin(), game->_ChosenIDs.end(), k) ==
                game->_ChosenIDs.end())
                return k;
        return -1;
    }
    // Copies the pattern shown and waits for the next one.
    void Solve() {
        // A copy is needed because each right tap changes _ChosenIDs during the loop.
        std::vector<int> pattern = game->_ChosenIDs;
        for (int k : pattern) TapPosition(k);
        Seconds(0.35f);
    }
};

TEST_F(HeartGameTest, MissesBeforeTheFirstCopyCostNothingAndTheClockStartsWithIt) {
    EXPECT_TRUE(game->_Instruction->ActiveSelf());
    ASSERT_EQ(game->_ChosenIDs.size(), 1u);
    TapPosition(WrongPosition());
    TapPosition(WrongPosition());
    Seconds(2);
    EXPECT_FALSE(game->theTimer->counting);
    EXPECT_EQ(game->theSCORE, 0);

    Solve();
    EXPECT_EQ(game->theSCORE, 1);
    EXPECT_TRUE(game->theTimer->counting);
    // Still about 30 although Solve has just waited 0.35 s: the clock starts near the end of that
    // wait, not at the tap.
    EXPECT_NEAR(game->theTimer->TimeLeft(), 30, 0.1);
    EXPECT_FALSE(game->_Instruction->ActiveSelf());

    // A miss costs three seconds once the clock runs.
    TapPosition(WrongPosition());
    EXPECT_NEAR(game->theTimer->TimeLeft(), 27, 0.1);
}

TEST_F(HeartGameTest, APatternIsCopiedInAnyOrderAndEachSpotCountsOnce) {
    Solve();
    Solve();
    ASSERT_EQ(game->theSCORE, 2);
    ASSERT_EQ(game->_ChosenIDs.size(), 2u);
    // Taken from the back of the list to show that the order is free.
    int first = game->_ChosenIDs[1], second = game->_ChosenIDs[0];
    TapPosition(first);
    TapPosition(first);  // already copied: the spot no longer takes taps
    EXPECT_EQ(game->_ChosenIDs.size(), 1u);
    // The second Solve took about 0.4 s and the two taps two frames each. Had the repeated tap
    // counted as a miss, three more seconds would be gone.
    EXPECT_NEAR(game->theTimer->TimeLeft(), 30 - 0.4f - 4 * kStep, 0.1);
    TapPosition(second);
    EXPECT_EQ(game->theSCORE, 3);
}

TEST_F(HeartGameTest, AMissWithTwoSecondsLeftEndsTheGameAtOnce) {
    Solve();
    // Leaves about two seconds, less than the three a miss costs.
    Seconds(28);
    ASSERT_TRUE(game->theTimer->counting);
    ASSERT_LT(game->theTimer->TimeLeft(), 3);
    TapPosition(WrongPosition());
    EXPECT_FALSE(game->theTimer->counting);
    EXPECT_FALSE(game->canTap);
    EXPECT_TRUE(game->Ending());
    // Further taps change nothing.
    int score = game->theSCORE;
    TapPosition(game->_ChosenIDs.empty() ? 0 : game->_ChosenIDs[0]);
    EXPECT_EQ(game->theSCORE, score);
    Seconds(0.7f);
    EXPECT_FALSE(game->Ending());
    EXPECT_FALSE(game->_PlayUI->ActiveSelf());
}

TEST_F(HeartGameTest, PatternsGrowTheBoardSpinsFromFourAndTurnsFromSeven) {
    struct Band {
        int score;
        size_t minHearts, maxHearts;
        bool spinning, reversing;
    };
    const Band bands[] = {{0, 1, 1, false, false}, {1, 1, 1, false, false}, {2, 2, 2, false, false},
                          {3, 2, 2, false, false}, {4, 2, 3, true, false},  {6, 2, 3, true, false},
                          {7, 2, 3, true, true},   {10, 2, 3, true, true}};
    // The bands are in rising order, so one game runs through them all within its 30 seconds.
    for (const Band& b : bands) {
        while (game->theSCORE < b.score) Solve();
        SCOPED_TRACE(b.score);
        EXPECT_GE(game->_ChosenIDs.size(), b.minHearts);
        EXPECT_LE(game->_ChosenIDs.size(), b.maxHearts);
        EXPECT_EQ(game->_RotatingScript->_ENABLE, b.spinning);
        EXPECT_EQ(game->_RotatingScript->_VariDirection, b.reversing);
        // Of the bands listed, the one at score 7 is checked against this limit.
        if (b.score >= 7 && b.score <= 9) {
            EXPECT_LE(std::abs(game->_NAngle), 60);
        }
    }
}

TEST_F(HeartGameTest, ReplayRestoresANewGame) {
    // Five points are past the score of 4 where the board starts to spin, so the replay has a
    // rotation to undo.
    for (int i = 0; i < 5; ++i) Solve();
    TapPosition(WrongPosition());
    // Ends the game directly instead of waiting for the clock; the pause after it lets the ending
    // finish before the replay.
    game->onTimeUp();
    Seconds(0.7f);
    rt::SendMessage(&game->node(), "MakeANewGame");
    Frames(1);
    EXPECT_EQ(game->theSCORE, 0);
    EXPECT_FALSE(game->theTimer->counting);
    EXPECT_FALSE(game->_RotatingScript->_ENABLE);
    EXPECT_FALSE(game->_RotatingScript->_VariDirection);
    EXPECT_EQ(game->_PickerBoard->LocalRotation(), 0);
    EXPECT_EQ(game->_ChosenIDs.size(), 1u);
    EXPECT_TRUE(game->_Instruction->ActiveSelf());
    EXPECT_TRUE(game->canTap);
}

}  // namespace
