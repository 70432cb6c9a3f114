// The runtime's frame and start-up costs: one frame of a busy scene (2,000 nodes, 500
// widgets in layouts, 100 running tweens) without and with rasterising at 720 x 1280, and
// the time from nothing to the first rendered frame of the showcase.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/GridLayout.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/VerticalLayout.h"
#include "tools/showcase/Showcase.h"

namespace {

using namespace rt;

constexpr int kNodes = 2000;
constexpr int kWidgets = 500;
constexpr int kTweens = 100;

int CountNodes(const Node& n) {
    int c = 1;
    for (auto& ch : n.Children()) c += CountNodes(*ch);
    return c;
}

// Twenty panels of 25 widgets each (16 grids, 4 columns of texts measured for their height);
// every widget is an Image, every third also a Button and every other one carries a label.
// World nodes fill up the rest of the 2,000. Half the tweens move world nodes, half fade
// widgets, all looping for ever.
void BuildBusyScene(Node& root) {
    Node& canvas = MakeCanvas(root, "Canvas");
    std::vector<Node*> widgets;
    for (int p = 0; p < 20; ++p) {
        Node& panel = canvas.AddUIChild("Panel" + std::to_string(p));
        panel.Place({0, 1}, {float(p % 4) * 180, -float(p / 4) * 256}, {176, 252}, {0, 1});
        bool column = p % 5 == 4;
        if (column) {
            auto& v = panel.Add<VerticalLayout>();
            v.heightFromText = true;
            v.spacing = 2;
        } else {
            auto& g = panel.Add<GridLayout>();
            g.cellSize = {32, 48};
            g.spacing = {2, 2};
            g.columns = 5;
        }
        for (int i = 0; i < kWidgets / 20; ++i) {
            Node& w = panel.AddUIChild("W" + std::to_string(i));
            w.Layout().sizeDelta = {32, 10};
            w.Add<Image>(Color{0.2f, 0.3f, 0.4f, 1});
            if (i % 3 == 0) w.Add<Button>();
            if (column) w.Add<Text>("Row " + std::to_string(i), 8);
            if (i % 2 == 0 && !column) {
                Node& label = w.AddUIChild("Label");
                label.Stretch();
                label.Add<Text>(std::to_string(i), 16);
            }
            widgets.push_back(&w);
        }
    }
    Node& world = root.AddChild("World");
    int remaining = kNodes - CountNodes(root);
    std::vector<Node*> movers;
    Node* group = nullptr;
    for (int i = 0; i < remaining; ++i) {
        if (i % 40 == 0) {
            group = &world.AddChild("Group" + std::to_string(i / 40));
            continue;
        }
        Node& n = group->AddChild("N" + std::to_string(i));
        n.SetLocalPosition({float(i % 7) - 3, float(i % 9) - 4});
        movers.push_back(&n);
    }
    for (int i = 0; i < kTweens / 2; ++i) {
        Node& n = *movers[size_t(i * 17) % movers.size()];
        tw::MoveLocal(n, n.LocalPosition() + Vec2{1, 1}, 1 + i * 0.01f).SetLoops(-1, true);
        Image& img = *widgets[size_t(i * 7) % widgets.size()]->Get<Image>();
        tw::ColorTo(img, {1, 0.5f, 0.5f, 1}, 1.5f).SetLoops(-1, true);
    }
}

std::unique_ptr<Engine> MakeEngine(bool rasterize) {
    EngineConfig cfg;
    cfg.headless = true;
    cfg.rasterize = rasterize;
    cfg.width = 720;
    cfg.height = 1280;
    auto e = std::make_unique<Engine>(cfg);
    e->SetTargetFrameRate(0);
    return e;
}

void RunBusyFrames(benchmark::State& state, bool rasterize) {
    auto engine = MakeEngine(rasterize);
    if (rasterize && !engine->GetRenderer()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    engine->RegisterScene("Busy", BuildBusyScene);
    engine->LoadSceneNow("Busy");
    for (int i = 0; i < 10; ++i) engine->Step(1.0f / 90);  // warm caches, text textures
    if (CountNodes(engine->SceneRoot()) < kNodes || engine->Tweens().Count() != kTweens) {
        state.SkipWithError("scene is not the intended size");
        return;
    }
    for (auto _ : state) engine->Step(1.0f / 90);
    state.counters["nodes"] = double(CountNodes(engine->SceneRoot()));
}

void BM_BusyFrame(benchmark::State& state) {
    RunBusyFrames(state, false);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BusyFrameRasterised(benchmark::State& state) {
    RunBusyFrames(state, true);
}
BENCHMARK(BM_BusyFrameRasterised)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ShowcaseStartUp(benchmark::State& state) {
    for (auto _ : state) {
        auto engine = MakeEngine(true);
        RegisterShowcase(*engine);
        engine->LoadSceneNow("Showcase");
        engine->Step(1.0f / 90);
        benchmark::DoNotOptimize(engine->Clock().frameCount);
    }
}
BENCHMARK(BM_ShowcaseStartUp)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
