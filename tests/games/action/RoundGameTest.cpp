/*
 * Tests the wheel game, in which a tap scores if the hand points at the asked member and ends the
 * run if it does not. Taps count only after the start button and while canTap is set, so the
 * helpers wait for both the right pointing and an armed wheel before they tap. Hits make the wheel
 * faster and at some scores larger, with a short grow effect during which taps are ignored.
 * Running out of time ends the run as well.
 */
#include "core/MyConstant.h"
#include "core/TimerControl.h"
#include "games/action/round/GameRoundControl.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "tests/games/action/ActionGameFixture.h"

namespace {

class RoundGameTest : public ActionGameOf<GameRoundControl, 0> {
  protected:
    void Start() {
        TapOn(*game->_Pregame->Find("ClickStartGame"));
        ASSERT_TRUE(game->_ImPlaying);
    }
    // Counts the holders that are really switched on, so the tests can compare the wheel on screen
    // with the number kept in currentAmount.
    int ActiveHolders() const {
        int n = 0;
        for (rt::Node* h : game->_MemCircles) n += h->ActiveSelf() ? 1 : 0;
        return n;
    }
    // Waits for the hand to point at the asked member (and the wheel to take taps), then taps.
    void HitTheAskedMember() {
        // A failed assertion leaves only this helper, not the test that called it, so the checks
        // after the call still matter.
        ASSERT_TRUE(RunUntil(
            [&] { return game->canTap && game->_CurrentPointingID == game->currentMemOrder; }, 20));
        TapAt(Centre());
    }
    void MissTheAskedMember() {
        ASSERT_TRUE(RunUntil(
            [&] { return game->canTap && game->_CurrentPointingID != game->currentMemOrder; }, 20));
        TapAt(Centre());
    }
};

TEST_F(RoundGameTest, TapsBeforeTheStartButtonAreIgnored) {
    TapAt(Centre());
    Seconds(1);
    EXPECT_FALSE(game->_ImPlaying);
    EXPECT_FALSE(game->Ending());
    EXPECT_TRUE(game->_Pregame->ActiveSelf());
    EXPECT_EQ(ActiveHolders(), 3);
}

TEST_F(RoundGameTest, TheStartCardShowsTheLineUpAndItGoesWithTheStart) {
    rt::Node* lineUp = game->_Pregame->Find("CTNLineUp");
    ASSERT_NE(lineUp, nullptr);
    for (int m = 0; m < MyConstant::kMemberCount; ++m) {
        rt::Node* member = lineUp->Find("CTNLineUpMember" + std::to_string(m));
        ASSERT_NE(member, nullptr);
        EXPECT_NE(member->Find("ImgFace"), nullptr);
        EXPECT_NE(member->Find("TxtName"), nullptr);
    }
    // ActiveInHierarchy also takes the parents into account, so the card counts as hidden once
    // _Pregame is switched off.
    EXPECT_TRUE(lineUp->ActiveInHierarchy());
    Start();
    EXPECT_FALSE(lineUp->ActiveInHierarchy());
}

TEST_F(RoundGameTest, ARightTapScoresAndAWrongOneEndsTheGame) {
    Start();
    EXPECT_FALSE(game->_Pregame->ActiveSelf());
    EXPECT_TRUE(game->theTimer->counting);
    HitTheAskedMember();
    EXPECT_EQ(game->theSCORE, 1);
    EXPECT_FALSE(game->Ending());

    MissTheAskedMember();
    EXPECT_EQ(game->theSCORE, 1);
    EXPECT_TRUE(game->Ending());
    EXPECT_FALSE(game->_ImPlaying);
    // Ending is true only while the closing effect runs. After it the flag is clear again and the
    // play ground is hidden.
    Seconds(0.6f);
    EXPECT_FALSE(game->Ending());
    EXPECT_FALSE(game->_PlayGround->ActiveSelf());
}

TEST_F(RoundGameTest, ATapOnAButtonBelongsToTheButton) {
    // A button over the play field, as the overlay's home button is.
    rt::Node& b = engine->SceneRoot().Find("CTNGame")->AddUIChild("SomeBTN");
    // Centred and 200 units wide, so the tap at the centre lands on it.
    b.Place({0.5f, 0.5f}, {0, 0}, {200, 200});
    b.Add<rt::Image>();
    int clicks = 0;
    b.Add<rt::Button>([&clicks] { ++clicks; });
    Start();
    TapAt(Centre());
    EXPECT_EQ(clicks, 1);
    // A tap that reached the wheel this early would have ended the game, so a running game shows
    // that the button kept it.
    EXPECT_FALSE(game->Ending());
    EXPECT_TRUE(game->_ImPlaying);
}

TEST_F(RoundGameTest, AFirstTapBeforeAnyContactEndsTheGame) {
    Start();
    // 100 is the value before the hand has touched a holder. It matches no asked member, so the
    // tap counts as wrong.
    ASSERT_EQ(game->_CurrentPointingID, 100);
    TapAt(Centre());
    EXPECT_TRUE(game->Ending());
}

TEST_F(RoundGameTest, TheWheelGrowsAtTwoFourAndSevenAndNeverPastSix) {
    // Each of the nine hits may wait up to 20 seconds, 180 in all, so the time has to be raised
    // before the start.
    game->totalTime = 200;  // room to play slowly
    Start();
    // Indexed by score: the size becomes 4 at score 2, 5 at score 4 and 6 at score 7, then stays
    // there.
    const int expected[] = {3, 3, 4, 4, 5, 5, 5, 6, 6, 6};
    float lastForce = game->_FORCE_Current;
    for (int score = 1; score < 10; ++score) {
        HitTheAskedMember();
        ASSERT_EQ(game->theSCORE, score);
        if (score == 2) {
            // A second tap during the grow effect is ignored: the wheel is not re-armed yet.
            TapAt(Centre());
            EXPECT_EQ(game->theSCORE, 2);
            EXPECT_FALSE(game->Ending());
        }
        Seconds(0.5f);  // past the grow effect
        EXPECT_EQ(game->currentAmount, expected[score]) << "score " << score;
        EXPECT_EQ(ActiveHolders(), expected[score]) << "score " << score;
        // Each hit adds 3 to the torque, whether or not the wheel grows.
        EXPECT_FLOAT_EQ(game->_FORCE_Current, lastForce + 3);
        lastForce = game->_FORCE_Current;
    }
}

TEST_F(RoundGameTest, TimeRunningOutEndsTheGameEvenDuringTheGrowEffect) {
    Start();
    HitTheAskedMember();
    // The second hit brings the score to 2, where the wheel grows, so the time can run out in the
    // middle of the effect.
    HitTheAskedMember();
    ASSERT_EQ(game->theSCORE, 2);
    ASSERT_FALSE(game->canTap);  // the grow effect is running
    game->theTimer->penaltyTime(100);
    EXPECT_TRUE(game->Ending());
    Seconds(0.6f);
    // The grow effect must not arm the wheel again once the game has ended.
    EXPECT_FALSE(game->canTap);
    EXPECT_FALSE(game->_PlayGround->ActiveSelf());
}

TEST_F(RoundGameTest, ReplayRestoresThreeMembersTorqueNinetyAndThirtySeconds) {
    game->totalTime = 200;
    Start();
    // Five hits leave five members and a higher torque, so the values checked after the replay
    // differ from those before it.
    for (int i = 0; i < 5; ++i) HitTheAskedMember();
    MissTheAskedMember();
    Seconds(0.6f);
    // Set before the new game is made, so that its timer starts from 30 and not from the 200 used
    // for slow play.
    game->totalTime = 30;
    rt::SendMessage(&game->node(), "MakeANewGame");
    Frames(1);
    EXPECT_EQ(game->theSCORE, 0);
    EXPECT_EQ(game->currentAmount, 3);
    EXPECT_EQ(ActiveHolders(), 3);
    EXPECT_FLOAT_EQ(game->_FORCE_Current, 90);
    EXPECT_TRUE(game->clWise);
    EXPECT_FALSE(game->theTimer->counting);
    EXPECT_EQ(game->_MemGroup->LocalScale().x, 1);
    EXPECT_TRUE(game->_Pregame->ActiveSelf());
    Start();
    // The tolerance covers the little time that may pass while the start button is tapped.
    EXPECT_NEAR(game->theTimer->TimeLeft(), 30, 0.05);
}

}  // namespace
