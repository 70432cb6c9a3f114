// Shapes drawn through the shared draw path keep their extents on every side: a disc drawn at
// a centre reaches as far right and down as it reaches left and up, at any scale and at
// fractional positions, offscreen and (when a display is present) in a window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "runtime/core/Node.h"
#include "runtime/render/Graphic.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "tests/runtime/render/RenderFixture.h"

namespace {

// A white disc with an anti-aliased edge filling a size x size texture.
std::shared_ptr<rt::Texture> Disc(rt::Renderer& r, int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_LockSurface(s);
    const float c = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            float cover = std::clamp(c - d + 0.5f, 0.0f, 1.0f);
            row[x] = (Uint32(std::lround(cover * 255)) << 24) | 0xFFFFFF;
        }
    }
    SDL_UnlockSurface(s);
    auto t = r.FromSurface(s);
    SDL_FreeSurface(s);
    return t;
}

// How far the lit pixels (more than half white) reach from a centre, in pixels.
struct Reach {
    float left = 0, right = 0, top = 0, bottom = 0;
};

Reach ReachFrom(rt::Renderer& r, float cx, float cy) {
    int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, r.Width(), r.Height(), 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_TRUE(r.ReadPixels(s));
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        int rowMin = 1 << 20, rowMax = -1;
        for (int x = 0; x < s->w; ++x) {
            if (((row[x] >> 16) & 0xFF) < 128) continue;
            rowMin = std::min(rowMin, x);
            rowMax = std::max(rowMax, x);
        }
        if (rowMax < 0) continue;
        minX = std::min(minX, rowMin);
        maxX = std::max(maxX, rowMax);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    SDL_FreeSurface(s);
    return {cx - minX, maxX + 1 - cx, cy - minY, maxY + 1 - cy};
}

struct Placement {
    float cx, cy, diameter;  // screen pixels
};

// Centres on and off the pixel grid; diameters smaller and larger than the texture.
const Placement kPlacements[] = {
    {100, 100, 60},         {200.5f, 300.25f, 60},   {225, 400, 150},         {301.3f, 611.7f, 150},
    {125, 612.5f, 48.125f}, {333.3f, 500.8f, 37.5f}, {64.4f, 200.6f, 93.75f},
};

void ExpectWhole(const Reach& e, float diameter) {
    EXPECT_NEAR(e.left, e.right, 1.0f);
    EXPECT_NEAR(e.top, e.bottom, 1.0f);
    EXPECT_NEAR(e.left + e.right, diameter, 1.5f);
    EXPECT_NEAR(e.top + e.bottom, diameter, 1.5f);
}

// Draws the disc as a quad at each placement on the given renderer and checks its reach.
void CheckQuads(rt::Renderer& r) {
    auto tex = Disc(r, 96);
    ASSERT_TRUE(tex);
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(::testing::Message() << p.cx << "," << p.cy << " d" << p.diameter);
        r.BeginFrame(rt::Color{0, 0, 0, 1});
        const float h = p.diameter / 2;
        // Lower-left, lower-right, upper-right, upper-left, as every graphic hands them over.
        const rt::Vec2 quad[4] = {
            {p.cx - h, p.cy + h}, {p.cx + h, p.cy + h}, {p.cx + h, p.cy - h}, {p.cx - h, p.cy - h}};
        const rt::Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        r.DrawQuad(tex.get(), quad, uv, rt::Color::White());
        ExpectWhole(ReachFrom(r, p.cx, p.cy), p.diameter);
    }
}

}  // namespace

TEST_F(RenderTest, ACircleSpriteIsDrawnWholeOnEverySide) {
    CheckQuads(*engine->GetRenderer());
}

// An interface image goes through its own vertex path (rect, pivot, canvas scale).
TEST_F(RenderTest, ACircleImageIsDrawnWholeOnEverySide) {
    rt::Renderer& r = *engine->GetRenderer();
    rt::Node& canvas = rt::MakeCanvas(Root(), "Canvas");
    rt::Node& n = canvas.AddUIChild("Dot");
    auto& img = n.Add<rt::Image>();
    img.SetSprite(rt::Sprite::Whole(Disc(r, 96)));
    const float s = engine->CanvasScale();
    for (float size : {96.0f, 240.0f, 77.0f})
        for (rt::Vec2 at : {rt::Vec2{200, 300}, rt::Vec2{333.3f, 777.7f}, rt::Vec2{301, 203}}) {
            SCOPED_TRACE(::testing::Message() << at.x << "," << at.y << " size " << size);
            n.Place({0, 0}, at, {size, size});
            r.BeginFrame(rt::Color{0, 0, 0, 1});
            rt::DrawContext ctx{r, engine->CanvasToScreen() * n.LocalMatrix(), 1};
            img.Draw(ctx);
            ExpectWhole(ReachFrom(r, at.x * s, engine->ScreenSize().y - at.y * s), size * s);
        }
}

// The window back end (GL or its software fallback) rasterises on its own: same check there.
TEST(WindowRender, ACircleSpriteIsDrawnWholeOnEverySide) {
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    std::string error;
    auto r = rt::Renderer::CreateWindow("shape test", 450, 800, &error);
    if (!r) GTEST_SKIP() << error;
    CheckQuads(*r);
}
