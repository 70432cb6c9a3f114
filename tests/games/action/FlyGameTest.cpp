#include <cmath>

#include "core/MyTRIGGER2D.h"
#include "games/action/fly/GameFly_Control.h"
#include "games/action/fly/GameFly_Enemy.h"
#include "games/action/fly/GameFly_Missile.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Random.h"
#include "runtime/physics/Rigidbody2D.h"
#include "tests/games/action/ActionGameFixture.h"

namespace {

class FlyGameTest : public ActionGameTest {
  protected:
    void SetUp() override {
        ActionGameTest::SetUp();
        Open(9);
        game = &Find<GameFly_Control>();
        ASSERT_TRUE(game->Initialised());
        ASSERT_EQ(game->_PoolObs.size(), 20u);
    }
    void Start() {
        Press("ClickStartGame");
        ASSERT_TRUE(game->_ImPlaying);
    }
    // How soon a missile in flight meets the member if the member keeps flying at vy (two
    // seconds: not within the next two).
    float TimeToHit(float vy) const {
        const rt::Vec2 p = game->_CHA_OBJ->Position();
        float soonest = 2;
        for (GameFly_Enemy* e : game->_PoolObs) {
            GameFly_Missile* m = e->myBullet;
            if (!m->imActivated) continue;
            const rt::Vec2 at = m->node().Position(), v = m->myBody->Velocity();
            for (float t = 0; t < soonest; t += 0.02f) {
                const rt::Vec2 d = at + v * t - rt::Vec2{0, p.y + vy * t};
                if (d.Length() < 0.45f) soonest = t;
            }
        }
        return soonest;
    }
    // A player who climbs, and turns when the other way keeps clear of the missiles longer;
    // `reaction` seconds pass between two turns.
    void PlayWell(float maxSeconds, float reaction) {
        const float speed = game->_FORCE_Up * rt::Time().fixedDeltaTime / game->_CHA_Bodie->Mass();
        int wait = 0;
        for (int i = 0; i < int(maxSeconds / kStep) && !game->Ending(); ++i) {
            const float vy = game->_GoingUp ? speed : -speed;
            const float keep = TimeToHit(vy), other = TimeToHit(-vy);
            bool turn = keep < 2 && other > keep + 0.1f;
            if (!game->_GoingUp && other >= 2) turn = true;  // back up as soon as it is clear
            if (!game->_GoingUp && game->_CHA_OBJ->Position().y < game->CameraHeight() - 3.8f)
                turn = true;
            if (turn && wait <= 0) {
                Tap(Centre());
                wait = int(reaction / kStep);
                continue;
            }
            --wait;
            Frames(1);
        }
    }
    GameFly_Control* game = nullptr;
};

TEST_F(FlyGameTest, TurretsAlternateSidesAndTheColumnClosesUp) {
    EXPECT_EQ(game->_PoolObs[0]->node().Position(), (rt::Vec2{-2, 6}));
    EXPECT_EQ(game->_PoolObs[1]->node().Position(), (rt::Vec2{2, 8}));
    EXPECT_EQ(game->_PoolObs[19]->node().Position(), (rt::Vec2{2, 44}));
    // Placements 21 and on, as the column is recycled.
    float last = 44;
    for (int k = 21; k <= 60; ++k) {
        GameFly_Enemy& e = *game->_PoolObs[size_t(k - 1) % 20];
        game->AnEnemyToBeArranged(e);
        const rt::Vec2 at = e.node().Position();
        EXPECT_FLOAT_EQ(at.x, k % 2 == 1 ? -2.0f : 2.0f) << k;
        const float gap = k - 1 >= 40 ? 1 : k - 1 >= 30 ? 1.5f : 2;  // the gap the last one left
        EXPECT_NEAR(at.y - last, gap, 1e-4) << k;
        last = at.y;
    }
}

TEST_F(FlyGameTest, TurretsAimDownAtThePlayerFromAboveAndUpFromBelow) {
    struct Case {
        rt::Vec2 turret;
        float playerY;
        rt::Vec2 range;
    };
    const Case cases[] = {
        {{2, 6}, 3, {100, 140}}, {{-2, 6}, 3, {-140, -100}}, {{2, 6}, 6, {100, 140}},
        {{2, 6}, 7, {40, 80}},   {{-2, 6}, 7, {-80, -40}},
    };
    for (const Case& c : cases) EXPECT_EQ(GameFly_Enemy::AimRange(c.turret, c.playerY), c.range);

    // In play: a turret that shows above the camera turns into its range and fires inwards.
    Start();
    GameFly_Enemy& first = *game->_PoolObs[0];  // (-2, 6)
    ASSERT_TRUE(RunUntil([&] { return first.myBullet->imActivated; }, 5));
    EXPECT_GE(first.node().Rotation(), -140 - 0.01f);
    EXPECT_LE(first.node().Rotation(), -100 + 0.01f);
    Frames(3);
    EXPECT_GT(first.myBullet->myBody->Velocity().x, 0);  // towards the column
    EXPECT_LT(first.myBullet->myBody->Velocity().y, 0);
}

TEST_F(FlyGameTest, FlyingDownNeverMovesTheCameraAndFailsOnlyOffScreen) {
    Start();
    Seconds(2);
    // Missiles are not the point here: keep them off.
    for (GameFly_Enemy* e : game->_PoolObs) e->myBullet->node().SetActive(false);
    ASSERT_TRUE(game->camToFollow);
    Tap(Centre());
    ASSERT_FALSE(game->_GoingUp);
    const float cam = game->CameraHeight();
    const float y = game->_CHA_OBJ->Position().y;
    float lowest = y;
    for (int i = 0; i < 6 * 90 && !game->Ending(); ++i) {
        ASSERT_FLOAT_EQ(game->CameraHeight(), cam);
        lowest = game->_CHA_OBJ->Position().y;
        Frames(1);
    }
    ASSERT_TRUE(game->Ending());
    EXPECT_LT(lowest, cam - 5);  // its picture had left the view
    EXPECT_LT(game->_CHA_OBJ->Position().y, y);
    EXPECT_TRUE(game->_CHA_Bodie->IsKinematic());
}

TEST_F(FlyGameTest, NoTurretFiresAfterAFailure) {
    Start();
    // Wait until a turret is turning to fire (its shot is scheduled), then fail.
    GameFly_Enemy& first = *game->_PoolObs[0];
    ASSERT_TRUE(RunUntil([&] { return first.imActivating; }, 5));
    ASSERT_FALSE(first.myBullet->imActivated);
    game->YouFailed(false);
    Seconds(1.5f);
    for (GameFly_Enemy* e : game->_PoolObs) {
        EXPECT_FALSE(e->imActivating);
        EXPECT_FALSE(e->myBullet->imActivated);
    }
    EXPECT_EQ(first.myBullet->myBody->Velocity(), (rt::Vec2{0, 0}));
    EXPECT_FALSE(game->_PlayGround->ActiveSelf());

    rt::SendMessage(&game->node(), "MakeANewGame");
    Frames(2);
    EXPECT_TRUE(game->_GoingUp);
    EXPECT_EQ(game->_CHA_OBJ->Position(), (rt::Vec2{0, -2}));
    EXPECT_FLOAT_EQ(game->_CHA_OBJ->LocalScale().x, 0.3f);
    EXPECT_EQ(game->_PoolObs[0]->node().Position(), (rt::Vec2{-2, 6}));
}

TEST_F(FlyGameTest, AMissileEndsTheGameWithTheHeightReached) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return game->Ending(); }, 30));  // no turns: hit on the climb
    EXPECT_FALSE(game->_ImPlaying);
    EXPECT_TRUE(game->_GoingUp);
    const float y = game->_CHA_OBJ->Position().y;
    EXPECT_GT(y, 0);
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(game->_CHA_OBJ->Position().y, y);
}

TEST_F(FlyGameTest, AnOrdinaryPlayerReachesTwoStarsWithinAFewGames) {
    float best = 0;
    for (int round = 0; round < 4 && best < 30; ++round) {
        rt::SendMessage(&game->node(), "MakeANewGame");
        Frames(2);
        Start();
        PlayWell(90, 0.25f);
        best = std::max(best, game->PlayerHeight());
        Seconds(1.2f);
    }
    EXPECT_GE(best, 30);
}

TEST_F(FlyGameTest, LazyStrategiesStayBelowTwoStars) {
    // Straight up without a tap is a lottery of shots: it is played on many draws (one in ten
    // of them climbed past two stars when the member flew faster).
    for (Lazy how : {Lazy::NoInput, Lazy::LongHold, Lazy::FastTaps}) {
        for (int seed = 1; seed <= (how == Lazy::NoInput ? 40 : 2); ++seed) {
            rt::Random::Global().Seed(uint32_t(seed));
            rt::SendMessage(&game->node(), "MakeANewGame");
            Frames(2);
            Start();
            PlayLazy(
                how, Centre(), [&] { return game->Ending(); }, 60);
            EXPECT_LT(game->PlayerHeight(), 30) << int(how) << ", seed " << seed;
            Seconds(1.2f);
        }
    }
}

}  // namespace
