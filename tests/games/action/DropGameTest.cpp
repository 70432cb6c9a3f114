#include <cmath>

#include "core/MyTRIGGER2D.h"
#include "games/action/drop/GameDrop_Control.h"
#include "games/action/drop/GameDrop_Pad.h"
#include "runtime/physics/Rigidbody2D.h"
#include "tests/games/action/ActionGameFixture.h"

namespace {

class DropGameTest : public ActionGameOf<GameDrop_Control, 2> {
  protected:
    void HoldPixel(float x, int frames) {
        engine->GetInput().Push(0, rt::PointerPhase::Down, {x, 640});
        Frames(frames);
        engine->GetInput().Push(0, rt::PointerPhase::Up, {x, 640});
        Frames(1);
    }
};

TEST_F(DropGameTest, NoTwoPadsInARowShareAColumn) {
    ASSERT_EQ(game->_PoolObs.size(), 30u);
    EXPECT_EQ(game->_PoolObs[0]->node().Position(), (rt::Vec2{0, 0}));
    for (size_t i = 1; i < game->_PoolObs.size(); ++i) {
        rt::Vec2 a = game->_PoolObs[i - 1]->node().Position(),
                 b = game->_PoolObs[i]->node().Position();
        EXPECT_NE(a.x, b.x) << i;
        EXPECT_NEAR(a.y - b.y, 1.6f, 1e-4) << i;
    }
    // Recycling keeps the rule: a long run of placements at the bottom.
    float last = game->_LastPosiXOfCloud;
    for (int i = 0; i < 300; ++i) {
        GameDrop_Pad& pad = *game->_PoolObs[size_t(i) % game->_PoolObs.size()];
        game->ArrangeThisObstaclesGroup(pad, false);
        EXPECT_NE(pad.node().Position().x, last);
        last = pad.node().Position().x;
    }
}

TEST_F(DropGameTest, TheMiddlePixelColumnCountsAsTheRightHalf) {
    const float middle = engine->ScreenSize().x / 2;  // 360 of 720
    EXPECT_TRUE(game->OnRightHalf(middle));
    EXPECT_FALSE(game->OnRightHalf(middle - 1));

    HoldPixel(middle, 5);  // starts the game and tilts clockwise
    ASSERT_TRUE(game->_ImPlaying);
    EXPECT_LT(game->_CurrentAngle, 0);
    float after = game->_CurrentAngle;
    HoldPixel(middle - 1, 5);
    EXPECT_GT(game->_CurrentAngle, after);
    for (GameDrop_Pad* p : game->_PoolObs)
        EXPECT_FLOAT_EQ(p->node().Rotation(), game->_CurrentAngle);
}

TEST_F(DropGameTest, TheCameraWaitsUntilTheFallPassesHeightOne) {
    TapAt(Centre());
    ASSERT_TRUE(game->_ImPlaying);
    EXPECT_TRUE(game->_CHA_Trigger->_ENABLE);
    EXPECT_FALSE(game->_CHA_Bodie->IsKinematic());
    // The member falls onto the first pad (at 0) and rests there: the camera stays put.
    Seconds(1.5f);
    EXPECT_GT(game->_CHA_OBJ->Position().y, 0);
    EXPECT_LT(game->_CHA_OBJ->Position().y, 1);
    EXPECT_FLOAT_EQ(game->CameraHeight(), game->_CHA_OBJ->Position().y - 1);

    rt::SendMessage(&game->node(), "MakeANewGame");
    TapAt(Centre());
    for (int i = 0; i < 40 && game->_CHA_OBJ->Position().y >= 1; ++i) {
        EXPECT_FLOAT_EQ(game->CameraHeight(), 0);
        Frames(1);
    }
}

TEST_F(DropGameTest, FlyingOffTheSideEndsTheGameWithTheDepth) {
    HoldPixel(700, 30);  // a long hold: the pads stand steep and fling the member off
    ASSERT_TRUE(RunUntil([&] { return game->Ending(); }, 10));
    float y = game->_CHA_OBJ->Position().y;
    EXPECT_TRUE(game->_CHA_Bodie->IsKinematic());
    Seconds(1.1f);
    EXPECT_FALSE(game->_PlayGround->ActiveSelf());
    EXPECT_EQ(int(std::floor(-y)), int(std::floor(-game->_CHA_OBJ->Position().y)));

    rt::SendMessage(&game->node(), "MakeANewGame");
    Frames(1);
    EXPECT_EQ(game->_CHA_OBJ->Position(), (rt::Vec2{0, 2}));
    EXPECT_EQ(game->_CurrentAngle, 0);
    EXPECT_FLOAT_EQ(game->CameraHeight(), 0);
    EXPECT_FALSE(game->_CHA_Trigger->_ENABLE);
}

}  // namespace

namespace {

// Lazy ways to play: a held side slides the member off the low end of every pad until it flies
// off the side; none may get more than a point past a player who only starts the game.
struct LazyPlay {
    const char* name;
    // The pointer is held on this frame at this pixel column (negative: not held).
    float (*holdAt)(int frame);
};

const LazyPlay kLazyPlays[] = {
    {"one tap", [](int frame) { return frame == 0 ? 360.0f : -1.0f; }},
    {"half-second hold right", [](int frame) { return frame < 45 ? 700.0f : -1.0f; }},
    {"half-second hold left", [](int frame) { return frame < 45 ? 20.0f : -1.0f; }},
    {"hold right throughout", [](int) { return 700.0f; }},
    {"hold left throughout", [](int) { return 20.0f; }},
    {"tap as fast as possible", [](int frame) { return frame % 2 == 0 ? 540.0f : -1.0f; }},
};

class DropLazyTest : public DropGameTest {
  protected:
    // The depth reached within a minute of play or at the game's end.
    int Play(const LazyPlay& play) {
        bool held = false;
        float deepest = 0;
        for (int frame = 0; frame < 90 * 60 && !game->Ending(); ++frame) {
            const float x = play.holdAt(frame);
            if (x >= 0 && !held) engine->GetInput().Push(0, rt::PointerPhase::Down, {x, 640});
            if (x < 0 && held) engine->GetInput().Push(0, rt::PointerPhase::Up, {x, 640});
            held = x >= 0;
            Frames(1);
            deepest = std::min(deepest, game->_CHA_OBJ->Position().y);
        }
        return int(std::floor(-deepest));
    }
};

TEST_F(DropLazyTest, SteeringTowardsThePadBelowGoesDeep) {
    // A player who tilts towards the next pad down, and levels the pads when above it.
    int best = 0;
    for (int seed : {1, 2, 3}) {
        rt::Random::Global().Seed(uint32_t(seed));
        rt::SendMessage(&game->node(), "MakeANewGame");
        Frames(1);
        bool held = false;
        float heldAt = -1, deepest = 0;
        for (int frame = 0; frame < 90 * 60 && !game->Ending(); ++frame) {
            const rt::Vec2 ball = game->_CHA_OBJ->Position();
            const GameDrop_Pad* next = nullptr;
            for (const GameDrop_Pad* p : game->_PoolObs) {
                const rt::Vec2 at = p->node().Position();
                if (!p->node().ActiveSelf() || at.y > ball.y - 0.6f) continue;
                if (!next || at.y > next->node().Position().y) next = p;
            }
            float x = -1;
            if (frame == 0) {
                x = 360;
            } else if (next) {
                const float dx = next->node().Position().x - ball.x;
                const float level = -game->_CurrentAngle;  // > 0: tilted clockwise
                if (dx > 0.3f && level < 30) x = 700;
                if (dx < -0.3f && level > -30) x = 20;
                if (std::abs(dx) <= 0.3f && std::abs(level) > 4) x = level > 0 ? 20 : 700;
            }
            if (x >= 0 && !held) engine->GetInput().Push(0, rt::PointerPhase::Down, {x, 640});
            if (x >= 0 && held && x != heldAt)
                engine->GetInput().Push(0, rt::PointerPhase::Move, {x, 640});
            if (x < 0 && held) engine->GetInput().Push(0, rt::PointerPhase::Up, {heldAt, 640});
            held = x >= 0;
            heldAt = x;
            Frames(1);
            deepest = std::min(deepest, game->_CHA_OBJ->Position().y);
        }
        best = std::max(best, int(std::floor(-deepest)));
    }
    EXPECT_GE(best, 10) << "the two-star depth (6) must be well within a player's reach";
}

TEST_F(DropLazyTest, NoLazyWayToPlayGetsAPointPastDoingNothing) {
    for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        int idle = 0;  // the first play, one tap, starts the game and does nothing more
        for (const LazyPlay& play : kLazyPlays) {
            rt::Random::Global().Seed(uint32_t(seed));
            rt::SendMessage(&game->node(), "MakeANewGame");
            Frames(1);
            const int depth = Play(play);
            if (&play == &kLazyPlays[0]) idle = depth;
            EXPECT_LE(depth, idle + 1) << play.name << ", seed " << seed;
        }
    }
}

}  // namespace
