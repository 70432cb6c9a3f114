// The stress scene on our runtime, in a window (or offscreen with --offscreen), for the
// comparison with the other engines (bench/peers/run.py). Prints "first-frame" once the first
// frame has been presented, then runs for --seconds and writes each frame's time in ms, one a
// line, to --frames FILE. The per-frame loop does not wait: it measures what a frame costs.
//
//   bench_stress [--seconds S | --count N] [--frames FILE] [--sprite PNG] [--offscreen]
//                [--size WxH] [--sdl-triangles]
// --count runs N frames after the first whatever they take (for callgrind's counts).
// --sdl-triangles: on the software renderer, turned sprites are drawn by SDL's own triangle
// code instead of the span raster (what the fallback cost before it, for comparison).
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/peers/ours/StressScene.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/render/Renderer.h"

int main(int argc, char** argv) {
    double seconds = 10;
    long count = -1;
    std::string framesFile, spritePath;
    bool sdlTriangles = false;
    rt::EngineConfig cfg;
    cfg.title = "stress";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--seconds")
            seconds = std::atof(value().c_str());
        else if (a == "--count")
            count = std::atol(value().c_str());
        else if (a == "--frames")
            framesFile = value();
        else if (a == "--sprite")
            spritePath = value();
        else if (a == "--sdl-triangles")
            sdlTriangles = true;
        else if (a == "--offscreen")
            cfg.headless = true;
        else if (a == "--size")
            std::sscanf(value().c_str(), "%dx%d", &cfg.width, &cfg.height);
        else {
            std::fprintf(stderr,
                         "usage: bench_stress [--seconds S | --count N] [--frames FILE] "
                         "[--sprite PNG] [--offscreen] [--size WxH] [--sdl-triangles]\n");
            return 2;
        }
    }
    rt::Engine engine(cfg);
    if (!engine.HasRenderer()) {
        std::fprintf(stderr, "no renderer\n");
        return 3;
    }
    if (sdlTriangles) engine.GetRenderer()->SetSpanRaster(false);
    engine.RegisterScene("Stress", [&](rt::Node& root) {
        auto sprite = spritePath.empty() ? nullptr : engine.GetRenderer()->LoadTexture(spritePath);
        stress::BuildStressScene(root, sprite);
    });
    engine.LoadSceneNow("Stress");

    using Clock = std::chrono::steady_clock;
    std::vector<double> frames;
    frames.reserve(size_t(seconds * 200) + 16);
    Clock::time_point last = Clock::now(), firstAt{};
    bool first = true;
    while (true) {
        SDL_Event ev;
        bool quit = false;
        while (SDL_PollEvent(&ev))
            if (ev.type == SDL_QUIT) quit = true;
        if (quit) break;
        const Clock::time_point now = Clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // Counted runs step a fixed 1/90 s, so that they replay the same frames.
        engine.Step(float(first || count >= 0 ? 1.0 / 90 : std::min(dt, 0.1)));
        if (first) {
            std::puts("first-frame");
            std::fflush(stdout);
            first = false;
            firstAt = Clock::now();
            last = firstAt;
            continue;
        }
        frames.push_back(dt * 1e3);
        if (count >= 0 ? long(frames.size()) >= count
                       : std::chrono::duration<double>(Clock::now() - firstAt).count() >= seconds)
            break;
    }
    if (!framesFile.empty()) {
        std::ofstream out(framesFile);
        for (double f : frames) out << f << '\n';
    }
    std::printf("frames %zu\n", frames.size());
    return 0;
}
