// The drop-ball challenge: the glide before an attempt, the tap that releases the ball from
// its rail, the hat that wins, the dark below the course that loses, the cup where a ball
// dropped at once comes to rest, the free replay, and a late hat after a loss.
#include <gtest/gtest.h>

#include <algorithm>

#include "challenges/dropball/WC_DropBall.h"
#include "core/LiteMove_PathMove.h"
#include "runtime/core/Engine.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/Camera.h"
#include "runtime/render/CameraPoints.h"
#include "runtime/render/SpriteRenderer.h"
#include "tests/challenges/ChallengePlayFixture.h"

namespace {

class DropBallTest : public ChallengePlayFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ChallengePlayFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(OpenChallenge(4));
        game = &Find<WC_DropBall>();
        ASSERT_TRUE(game->Initialised());
    }
    // The start control, then the camera's glide to the top of the course.
    void Start() {
        Press("ClickStartGame");
        ASSERT_TRUE(RunUntil([&] { return game->wePlaying; }, WC_DropBall::kCameraGlide + 0.2f));
    }
    // Lets the ball roll until it is over x, then taps the course.
    void DropAt(float x) {
        ASSERT_TRUE(RunUntil([&] { return std::abs(game->_BALL->Position().x - x) < 0.03f; }, 8))
            << "the ball never passed " << x;
        Tap({360, 700});
    }
    // Runs until the end panel shows, noting the lowest camera on the way.
    bool RunToEnd(float seconds) {
        return RunUntil(
            [&] {
                lowestCamera = std::min(lowestCamera, game->CameraHeight());
                return Active("_Completion");
            },
            seconds);
    }
    float BallX() const { return game->_BALL->Position().x; }

    WC_DropBall* game = nullptr;
    float lowestCamera = 100;
};

TEST_F(DropBallTest, TheCameraGlidesUpFromTheHatAndATapOnTheWayDropsNothing) {
    EXPECT_TRUE(game->MissingSceneData().empty());
    EXPECT_TRUE(Active("_Pregame"));
    EXPECT_FALSE(Active("_BALL"));
    EXPECT_FLOAT_EQ(game->CameraHeight(), WC_DropBall::kCameraLow);
    EXPECT_FLOAT_EQ(engine->GetCamera().position.y, WC_DropBall::kCameraLow);
    // The opening view shows the whole hat on screen, under the pre-game panel.
    const rt::Rect hat = game->_HAT->Find("ImgHat")->Get<rt::SpriteRenderer>()->WorldBounds();
    const float hatTop = rt::WorldToCanvasPoint(*engine, hat.Max()).y;
    const float hatBottom = rt::WorldToCanvasPoint(*engine, hat.Min()).y;
    rt::Node& panel = *game->_Pregame;
    EXPECT_LT(hatTop, panel.Position().y - panel.Size().y * panel.LocalScale().y / 2);
    EXPECT_GT(hatBottom, 0);
    Press("ClickStartGame");
    Seconds(1);
    Tap({360, 700});
    EXPECT_FALSE(game->bDropped);
    EXPECT_GT(game->CameraHeight(), WC_DropBall::kCameraLow);
    Seconds(1.6f);
    EXPECT_TRUE(game->wePlaying);
    EXPECT_FALSE(game->bDropped);
    EXPECT_TRUE(Active("_InsDropBall"));
    EXPECT_FALSE(Active("_BTNReplay"));
    EXPECT_NEAR(game->CameraHeight(), 0, 1e-4f);
    EXPECT_TRUE(game->_BallBody->IsKinematic());
}

TEST_F(DropBallTest, TheTapReleasesTheBallFromItsRail) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Seconds(0.4f);
    const float x = BallX();
    EXPECT_NE(x, WC_DropBall::kBallStart.x);  // rolling on the rail
    Tap({360, 700});
    EXPECT_TRUE(game->bDropped);
    EXPECT_FALSE(game->_BallPath->_ENABLE);
    EXPECT_FALSE(game->_BallBody->IsKinematic());
    EXPECT_FALSE(Active("_InsDropBall"));
    EXPECT_TRUE(Active("_BTNReplay"));
    Seconds(0.3f);
    EXPECT_LT(game->_BALL->Position().y, WC_DropBall::kBallStart.y - 0.2f);
    EXPECT_NEAR(BallX(), x, 0.05f);  // straight down, no longer along the rail
}

TEST_F(DropBallTest, TheHatWinsTheDay) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(DropAt(-0.9f));
    ASSERT_TRUE(RunToEnd(12));
    Frames(2);
    EXPECT_TRUE(Active("_CPT_Won"));
    EXPECT_TRUE(ChallengeDoneToday());
    EXPECT_EQ(Lives(), 5);
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_GE(lowestCamera, WC_DropBall::kFollowFloor - 0.5f);
}

TEST_F(DropBallTest, LeavingEveryCamerasViewLosesALifeAndALateHatChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(DropAt(-2.1f));
    ASSERT_TRUE(RunToEnd(12));
    EXPECT_TRUE(Active("_CPT_Fail"));
    EXPECT_EQ(Lives(), 4);
    EXPECT_GE(lowestCamera, WC_DropBall::kFollowFloor - 0.5f);
    // The hat's trigger after the loss (a ball that bounced back in, say).
    game->Successful();
    Seconds(0.7f);
    EXPECT_TRUE(Active("_CPT_Fail"));
    EXPECT_FALSE(Active("_CPT_Won"));
    EXPECT_FALSE(ChallengeDoneToday());
    EXPECT_EQ(Lives(), 4);
}

TEST_F(DropBallTest, ADropAtOnceRestsInTheCupAndReplayStartsOverForFree) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Tap({360, 700});  // as soon as the instruction shows: a lazy drop
    ASSERT_TRUE(game->bDropped);
    EXPECT_FALSE(RunToEnd(6));
    EXPECT_TRUE(game->wePlaying);
    EXPECT_TRUE(Active("_BALL"));
    EXPECT_EQ(Lives(), 5);
    Press("_BTNReplay");
    EXPECT_TRUE(game->wePlaying);
    EXPECT_FALSE(game->bDropped);
    EXPECT_TRUE(Active("_InsDropBall"));
    EXPECT_NEAR(game->_BALL->Position().y, WC_DropBall::kBallStart.y, 0.05f);
    EXPECT_NEAR(game->CameraHeight(), 0, 1e-4f);
    EXPECT_EQ(Lives(), 5);
}

}  // namespace
