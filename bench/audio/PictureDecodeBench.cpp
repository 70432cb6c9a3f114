// Decoding downloaded photos, beside the song decoding: the other media the games fetch.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "runtime/core/Engine.h"
#include "runtime/render/PictureDecoder.h"
#include "runtime/render/PictureTask.h"
#include "runtime/render/Renderer.h"

using namespace rt;

namespace {

// A 1080 x 1920 photo-like JPEG (smooth gradients with grain), as the gallery serves.
std::vector<unsigned char> Photo() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ABGR8888);
    uint32_t noise = 7;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            noise = noise * 1664525u + 1013904223u;
            int n = int(noise >> 27);
            row[4 * x] = Uint8((x * 255 / s->w + n) & 255);
            row[4 * x + 1] = Uint8((y * 255 / s->h + n) & 255);
            row[4 * x + 2] = Uint8(((x + y) * 127 / s->h + n) & 255);
            row[4 * x + 3] = 255;
        }
    }
    std::vector<unsigned char> bytes(8 << 20);
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), int(bytes.size()));
    IMG_SaveJPG_RW(s, rw, 0, 85);
    bytes.resize(size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return bytes;
}

std::unique_ptr<Engine> OffscreenEngine() {
    EngineConfig cfg;
    cfg.headless = true;
    cfg.rasterize = true;
    auto e = std::make_unique<Engine>(cfg);
    e->RegisterScene("Empty", [](Node&) {});
    e->LoadSceneNow("Empty");
    return e;
}

}  // namespace

// Everything on the calling thread: what a frame would pay without the worker.
static void BM_Photo1080x1920DecodeNow(benchmark::State& state) {
    auto engine = OffscreenEngine();
    auto bytes = Photo();
    for (auto _ : state) {
        auto t = PictureDecoder::DecodeNow(bytes.data(), bytes.size());
        if (!t) state.SkipWithError("the photo did not decode");
        benchmark::DoNotOptimize(t);
    }
    state.counters["jpeg_kB"] = double(bytes.size()) / 1024;
}
BENCHMARK(BM_Photo1080x1920DecodeNow)->Unit(benchmark::kMillisecond);

// The main thread's share: turning the decoded surface into a texture.
static void BM_Photo1080x1920Upload(benchmark::State& state) {
    auto engine = OffscreenEngine();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    for (auto _ : state) benchmark::DoNotOptimize(engine->GetRenderer()->FromSurface(s));
    SDL_FreeSurface(s);
}
BENCHMARK(BM_Photo1080x1920Upload)->Unit(benchmark::kMillisecond);

// The asynchronous path as a scene sees it: frames run while the worker decodes; reports
// the longest frame during the wait and how many frames the photo took.
static void BM_Photo1080x1920Async(benchmark::State& state) {
    auto engine = OffscreenEngine();
    auto bytes = Photo();
    double longest = 0, frames = 0;
    for (auto _ : state) {
        auto task = PictureDecoder::Decode(bytes, "photo");
        while (!task->IsCompleted()) {
            auto t0 = std::chrono::steady_clock::now();
            engine->Step(1.0f / 90);
            std::chrono::duration<double, std::milli> d = std::chrono::steady_clock::now() - t0;
            longest = std::max(longest, d.count());
            ++frames;
            if (!task->IsCompleted()) SDL_Delay(1);
        }
        if (!task->IsSucceeded()) state.SkipWithError("the photo did not decode");
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames_per_photo"] = frames / double(state.iterations());
}
BENCHMARK(BM_Photo1080x1920Async)->Unit(benchmark::kMillisecond);
