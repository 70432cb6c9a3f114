/*
 * Drives the climbing pair with taps and fixed frames, then reads the controller's nodes, bodies
 * and triggers directly. The first tap starts play, the second switches the triggers on, and later
 * taps push the pair apart or together, so the number of taps a test makes decides its state.
 * Tests about height steer the pair straight up themselves, because the start push alone carries
 * it off the screen.
 */
#include <cmath>

#include "core/MyTRIGGER2D.h"
#include "games/action/duet/GameDuet_Control.h"
#include "games/action/duet/GameDuet_OBGroup.h"
#include "runtime/physics/Rigidbody2D.h"
#include "tests/games/action/ActionGameFixture.h"

namespace {

class DuetGameTest : public ActionGameOf<GameDuet_Control, 1> {
  protected:
    // Holds the pair in the middle column so that it only climbs.
    void Climb(int frames) {
        // The sideways speed is cleared before each frame and the upward speed kept; clearing it
        // once would not do, since a push or a contact can bring it back.
        for (int i = 0; i < frames; ++i) {
            for (rt::Rigidbody2D* b : game->_CHA_Bodies) b->SetVelocity({0, b->Velocity().y});
            Frames(1);
        }
    }
};

TEST_F(DuetGameTest, ThePairAlwaysShowsTwoDifferentMembers) {
    // One new game could show two different members by luck, so the draw is repeated.
    for (int round = 0; round < 20; ++round) {
        rt::SendMessage(&game->node(), "MakeANewGame");
        EXPECT_NE(game->members[0], game->members[1]);
    }
}

TEST_F(DuetGameTest, RelaysStayOffUntilTheFirstTapInPlay) {
    TapAt(Centre());
    ASSERT_TRUE(game->_ImPlaying);
    EXPECT_FALSE(game->_Pregame->ActiveSelf());
    for (MyTRIGGER2D* t : game->_CHA_Trigger) EXPECT_FALSE(t->_ENABLE);
    // The start push: left to the upper right, right to the upper left, both climbing.
    Frames(3);
    EXPECT_GT(game->_CHA_Bodies[0]->Velocity().x, 0);
    EXPECT_LT(game->_CHA_Bodies[1]->Velocity().x, 0);
    EXPECT_GT(game->_CHA_Bodies[0]->Velocity().y, 0);

    TapAt(Centre());
    for (MyTRIGGER2D* t : game->_CHA_Trigger) EXPECT_TRUE(t->_ENABLE);
    Frames(3);
    // The first tap in play pushes the pair apart, the next one together.
    EXPECT_LT(game->_CHA_Bodies[0]->Velocity().x, 0);
    EXPECT_GT(game->_CHA_Bodies[1]->Velocity().x, 0);
    TapAt(Centre());
    Frames(3);
    EXPECT_GT(game->_CHA_Bodies[0]->Velocity().x, 0);
    EXPECT_LT(game->_CHA_Bodies[1]->Velocity().x, 0);
}

TEST_F(DuetGameTest, BeforeTheFirstTapThePairPassesThroughObstaclesAfterItNot) {
    TapAt(Centre());
    // A block put in the pair's way: no failure while the relays are off.
    GameDuet_OBGroup& group = *game->_PoolObs[0];
    rt::Node& block = *group._AllMyObstacles[0];
    Frames(10);
    // Just above the first body, so that the climb runs into it within the 30 frames.
    block.SetPosition(game->_CHA_OBJs[0]->Position() + rt::Vec2{0, 0.3f});
    Climb(30);
    EXPECT_FALSE(game->Ending());

    TapAt(Centre());  // relays on
    block.SetPosition(game->_CHA_OBJs[0]->Position() + rt::Vec2{0, 0.6f});
    Climb(40);
    EXPECT_TRUE(game->Ending());
}

TEST_F(DuetGameTest, AGroupRecyclesOnlyAfterItMovedAndFellSixBelowTheCamera) {
    TapAt(Centre());
    GameDuet_OBGroup* lowest = nullptr;
    for (GameDuet_OBGroup* g : game->_PoolObs)
        if (!lowest || g->node().Position().y < lowest->node().Position().y) lowest = g;
    ASSERT_FLOAT_EQ(lowest->node().Position().y, 6);
    // Groups stand 6 apart from height 6. With four of them at 6, 12, 18 and 24, the lowest one
    // goes to 30, which is 6 * (4 + 1).
    const float top = 6.0f * float(game->_PoolObs.size() + 1);

    bool sawMoving = false;
    // Up to twelve seconds at 90 frames each; a height of 7 or more means that the group has left
    // its place at 6.
    for (int i = 0; i < 90 * 12 && lowest->node().Position().y < 7; ++i) {
        // The camera is read before the frame so that it belongs to the same moment as imMoving.
        // For a group at 6, four above the camera is a camera at 2, and six below it is a camera
        // at 12; the 0.05 leaves out frames right at a threshold.
        float cam = game->CameraHeight();
        if (lowest->imMoving) sawMoving = true;
        // Never moving while more than 4 above the camera, never back on top before 6 below.
        if (cam < 2 - 0.05f) {
            EXPECT_FALSE(lowest->imMoving) << cam;
        }
        Climb(1);
        if (game->CameraHeight() < 12 - 0.05f) {
            EXPECT_FLOAT_EQ(lowest->node().Position().y, 6);
        }
    }
    EXPECT_TRUE(sawMoving);
    EXPECT_FLOAT_EQ(lowest->node().Position().y, top);
    EXPECT_FALSE(lowest->imMoving);
}

TEST_F(DuetGameTest, LeavingTheScreenEndsTheGameWithTheHeightReached) {
    TapAt(Centre());
    Seconds(0.4f);
    EXPECT_NEAR(game->_CHA_OBJs[0]->LocalScale().x, 0.1f, 1e-4);
    // No further tap is made, so the start push takes the pair out sideways.
    ASSERT_TRUE(RunUntil([&] { return game->Ending(); }, 5));
    EXPECT_FALSE(game->_ImPlaying);
    EXPECT_TRUE(game->_CHA_Bodies[0]->IsKinematic());
    float y = game->_CHA_OBJs[0]->Position().y;
    Seconds(1.1f);
    EXPECT_FALSE(game->_PlayGround->ActiveSelf());
    // Whole units are compared: the height must not slip to another unit while the ending plays,
    // though the body may shift a little.
    EXPECT_EQ(int(std::floor(y)), int(std::floor(game->_CHA_OBJs[0]->Position().y)));

    rt::SendMessage(&game->node(), "MakeANewGame");
    Frames(1);
    EXPECT_FLOAT_EQ(game->_CHA_OBJs[0]->Position().x, -1);
    EXPECT_FLOAT_EQ(game->_CHA_OBJs[0]->Position().y, -2);
    EXPECT_FLOAT_EQ(game->_CHA_OBJs[0]->LocalScale().x, 0.3f);
    EXPECT_FLOAT_EQ(game->CameraHeight(), 0);
    EXPECT_TRUE(game->toCen);
    EXPECT_TRUE(game->_Pregame->ActiveSelf());
}

}  // namespace
