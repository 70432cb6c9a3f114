/*
 * Exercises pooled particle bursts and motion trails by stepping a headless engine, then checking
 * component state or the colour of drawn pixels. Each test attaches the component to a node under
 * the root, sets it up and advances it with Frames, where 90 frames make one second. The expected
 * positions, ages and pixels follow from that fixed step, so changing a speed, a lifetime or a
 * frame count means working out the others again.
 */
#include <gtest/gtest.h>

#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/render/Camera.h"
#include "runtime/render/EffectPool.h"
#include "runtime/render/Trail.h"
#include "tests/runtime/render/RenderFixture.h"

using rt::Vec2;

namespace {
rt::BurstDef Sparks() {
    rt::BurstDef d;
    d.count = 8;
    // Equal minimum and maximum lifetimes make all particles end together after 0.5 s, or 45
    // frames.
    d.lifetimeMin = d.lifetimeMax = 0.5f;
    d.speedMin = 2;
    d.speedMax = 4;
    return d;
}
}  // namespace

TEST_F(RenderTest, AnEffectPoolReplaysItsInstancesAndNeverDestroysThem) {
    rt::Node& holder = Root().AddChild("FX");
    auto& pool = holder.Add<rt::EffectPool>();
    pool.Define("Sparks", Sparks(), 2);
    EXPECT_EQ(holder.ChildCount(), 2u);
    EXPECT_FALSE(holder.Child(0)->ActiveSelf());  // made hidden
    EXPECT_EQ(pool.Spawn("Nothing", {0, 0}), nullptr);

    // Seeding here lets the comparison with a fresh Random(7) below notice even one number drawn
    // from the global generator in between.
    rt::Random::Global().Seed(7);
    rt::ParticleBurst* a = pool.Spawn("Sparks", {1, 2});
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->node().ActiveInHierarchy());
    EXPECT_EQ(a->node().Position(), (Vec2{1, 2}));
    EXPECT_EQ(a->AliveCount(), 8);
    Frames(9);  // 0.1 s
    for (const auto& p : a->Particles()) {
        // Positions are relative to the burst's node, so distance over elapsed time is the speed:
        // 0.3 units after 0.1 s is 3. The 1% margins absorb rounding.
        float speed = p.pos.Length() / 0.1f;
        EXPECT_GE(speed, 2 * 0.99f);
        EXPECT_LE(speed, 4 * 1.01f);
        EXPECT_LT(a->ColorOf(p).a, 1.0f);  // fading
        EXPECT_LT(a->SizeOf(p), Sparks().sizeStart);
    }
    // The effects draw from their own generator, not the game's.
    rt::Random same(7);
    EXPECT_EQ(rt::Random::Global().NextU32(), same.NextU32());

    rt::ParticleBurst* b = pool.Spawn("Sparks", {-1, 0});
    rt::ParticleBurst* c = pool.Spawn("Sparks", {0, 3});  // both busy: the oldest again
    EXPECT_NE(a, b);
    EXPECT_EQ(c, a);
    EXPECT_EQ(a->node().Position(), (Vec2{0, 3}));
    // 50 frames are about 0.56 s, past the 0.5 s lifetime even for the burst just restarted.
    Frames(50);
    EXPECT_FALSE(a->node().ActiveSelf());  // hidden once done
    EXPECT_FALSE(b->node().ActiveSelf());
    EXPECT_FALSE(a->node().IsDestroyed());
    EXPECT_EQ(holder.ChildCount(), 2u);
    EXPECT_TRUE(pool.Spawn("Sparks", {0, 0})->node().ActiveSelf());
}

TEST_F(RenderTest, ParticlesAreDrawnWhereTheyFly) {
    rt::BurstDef d = Sparks();
    d.spread = 0;
    d.direction = 0;  // all to the right
    d.speedMin = d.speedMax = 10;
    // Constant size and colour with a 5 s lifetime keep the beam white when it is sampled.
    d.sizeStart = d.sizeEnd = 0.4f;
    d.colorStart = d.colorEnd = rt::Color::White();
    d.lifetimeMin = d.lifetimeMax = 5;
    auto& pool = Root().AddChild("FX").Add<rt::EffectPool>();
    pool.Define("Beam", d, 1);
    pool.Spawn("Beam", {0, 0});
    Frames(9);  // 0.1 s: about one unit to the right of the centre
    Vec2 px = engine->GetCamera().WorldToScreenPoint({1, 0});
    EXPECT_GT(PixelAt(int(px.x), int(px.y)).r, 0.9f);
    Vec2 left = engine->GetCamera().WorldToScreenPoint({-1, 0});
    EXPECT_LT(PixelAt(int(left.x), int(left.y)).r, 0.5f);
}

TEST_F(RenderTest, ATrailFollowsItsNodeFadesAndClears) {
    rt::Node& runner = Root().AddChild("Runner");
    auto& trail = runner.Add<rt::Trail>();
    trail.time = 0.4f;
    trail.minDistance = 0.02f;
    trail.startWidth = trail.endWidth = 0.5f;
    trail.endColor = rt::Color::White().WithAlpha(0.8f);
    for (int i = 0; i < 90; ++i) {  // one unit per second to the right
        runner.SetPosition({-1 + i / 90.0f, 0});
        Frames(1);
    }
    ASSERT_GT(trail.PointCount(), 10u);
    double now = engine->Clock().time;
    EXPECT_LT(now - trail.Points().front().time, 0.4 + 1e-6);  // old points are forgotten
    // The runner ends near x = -0.01, and 0.4 s at one unit per second puts the oldest point near
    // -0.41.
    EXPECT_GT(trail.Points().front().pos.x, -0.45f);
    // The ribbon is drawn behind the runner, and nothing ahead of it.
    rt::Camera& cam = engine->GetCamera();
    Vec2 behind = cam.WorldToScreenPoint({-0.2f, 0});
    Vec2 ahead = cam.WorldToScreenPoint({0.3f, 0});
    EXPECT_GT(PixelAt(int(behind.x), int(behind.y)).r, 0.7f);
    EXPECT_LT(PixelAt(int(ahead.x), int(ahead.y)).r, 0.5f);

    trail.Clear();
    EXPECT_EQ(trail.PointCount(), 0u);
    runner.SetPosition({2, 0});  // a teleport leaves no streak
    Frames(1);
    EXPECT_EQ(trail.PointCount(), 1u);
    trail.emitting = false;
    for (int i = 0; i < 9; ++i) {
        runner.SetPosition({2 + i / 9.0f, 0});
        Frames(1);
    }
    EXPECT_LE(trail.PointCount(), 1u);
    // 40 frames are about 0.44 s, longer than trail.time, so a leftover point expires too.
    Frames(40);
    EXPECT_EQ(trail.PointCount(), 0u);
}
