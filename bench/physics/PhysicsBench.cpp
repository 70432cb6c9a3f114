#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/physics/CircleCollider2D.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/Rigidbody2D.h"

using namespace rt;

namespace {

struct Counter : Component {
    int events = 0;
    void OnTriggerEnter2D(Node&) override { ++events; }
    void OnTriggerExit2D(Node&) override { ++events; }
    void OnCollisionEnter2D(Node&) override { ++events; }
};

// An arena 5.6 x 10 (the camera's view) with 200 bodies, of which `dynamic` bounce about
// and the rest are kinematic obstacles that code moves every step, plus 40 static triggers
// and 20 kinematic triggers that code moves too.
struct Arena {
    std::unique_ptr<Engine> engine;
    std::vector<Node*> movers;
    Vec2 gravity;
    int dynamic;

    Arena(Vec2 g, int dynamicBodies) : gravity(g), dynamic(dynamicBodies) {
        EngineConfig cfg;
        cfg.headless = true;
        cfg.rasterize = false;
        cfg.width = 720;
        cfg.height = 1280;
        engine = std::make_unique<Engine>(cfg);
        engine->RegisterScene("Arena", [this](Node& root) { Build(root); });
        engine->LoadSceneNow("Arena");
    }

    void Build(Node& root) {
        Physics::SetGravity(gravity);
        Random rnd(42);
        auto wall = [&](Vec2 at, Vec2 size) {
            Node& n = root.AddChild("Wall");
            n.SetPosition(at);
            n.Add<BoxCollider2D>(size).bounciness = 0.6f;
        };
        wall({0, -5}, {6, 0.2f});
        wall({0, 5}, {6, 0.2f});
        wall({-2.9f, 0}, {0.2f, 10});
        wall({2.9f, 0}, {0.2f, 10});
        for (int i = 0; i < 200; ++i) {
            Node& n = root.AddChild("Ball");
            n.SetPosition({rnd.Range(-2.5f, 2.5f), rnd.Range(-4.5f, 4.5f)});
            auto& rb =
                n.Add<Rigidbody2D>(i < dynamic ? BodyType2D::Dynamic : BodyType2D::Kinematic);
            rb.SetVelocity({rnd.Range(-3.0f, 3.0f), rnd.Range(-3.0f, 3.0f)});
            if (i >= dynamic) movers.push_back(&n);
            if (i % 2)
                n.Add<CircleCollider2D>(0.1f).bounciness = 0.6f;
            else
                n.Add<BoxCollider2D>(Vec2{0.18f, 0.18f}).bounciness = 0.6f;
            n.Add<Counter>();
        }
        for (int i = 0; i < 60; ++i) {
            Node& n = root.AddChild("Trigger");
            n.SetPosition({rnd.Range(-2.5f, 2.5f), rnd.Range(-4.5f, 4.5f)});
            if (i >= 40) {
                n.Add<Rigidbody2D>(BodyType2D::Kinematic);
                movers.push_back(&n);
            }
            n.Add<BoxCollider2D>(Vec2{0.4f, 0.4f}).isTrigger = true;
            n.Add<Counter>();
        }
    }
};

}  // namespace

// One fixed step of the world with its contact delivery: what a frame pays when it steps.
static void StepArena(benchmark::State& state, Vec2 gravity, int dynamic) {
    Arena arena(gravity, dynamic);
    Physics& physics = Physics::Get();
    for (int i = 0; i < 100; ++i) arena.engine->Step(0.02f);  // let it settle into motion
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (size_t i = 0; i < arena.movers.size(); ++i) {
            float t = step * 0.02f + float(i);
            arena.movers[i]->SetPosition(
                {2.4f * std::sin(t + 0.1f * float(i)), 4.0f * std::cos(0.7f * t + float(i))});
        }
        physics.FixedStep(0.02f);
        physics.AfterFixedSteps();
    }
    state.counters["bodies"] = physics.BodyCount();
}
// The worst case: 200 dynamic bodies piling up under gravity, hundreds of touching pairs.
static void BM_Step200DynamicPile(benchmark::State& state) {
    StepArena(state, {0, -9.81f}, 200);
}
// 200 dynamic bodies drifting and bouncing without gravity (the action games' setting).
static void BM_Step200DynamicDrifting(benchmark::State& state) {
    StepArena(state, {0, 0}, 200);
}
// A game-like scene: 20 dynamic characters and 180 pooled obstacles moved by code.
static void BM_Step20Dynamic180Kinematic(benchmark::State& state) {
    StepArena(state, {0, 0}, 20);
}
BENCHMARK(BM_Step200DynamicPile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step200DynamicDrifting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step20Dynamic180Kinematic)->Unit(benchmark::kMicrosecond);
