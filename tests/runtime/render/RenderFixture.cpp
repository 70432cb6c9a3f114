/*
 * Reads back one drawn pixel by saving a screenshot to a temporary PNG and loading it again.
 */
#include "tests/runtime/render/RenderFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <filesystem>
#include <string>

rt::Color RenderTest::PixelAt(int x, int y) {
    // One probe file per process: tests run in parallel.
    auto path = std::filesystem::temp_directory_path() /
                ("vyr_render_probe_" + std::to_string(::getpid()) + ".png");
    if (!engine->Screenshot(path.string())) return rt::Color::Clear();
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return rt::Color::Clear();
    // On little-endian machines ABGR8888 lies in memory as R, G, B, A, which the byte indices
    // below rely on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    auto* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
    rt::Color c{px[0] / 255.f, px[1] / 255.f, px[2] / 255.f, px[3] / 255.f};
    SDL_FreeSurface(s);
    std::filesystem::remove(path);
    return c;
}
