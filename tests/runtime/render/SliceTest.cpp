// A nine-slice image draws what the whole picture at its size would: a small rounded texture
// with fixed corners gives the same panel as a full-size rounded texture, at any size, at the
// window's scale, partly filled, and smaller than its two corners.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "runtime/core/Node.h"
#include "runtime/render/Graphic.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "tests/runtime/render/RenderFixture.h"

namespace {

// A white w x h rectangle with anti-aliased corners of radius r.
std::shared_ptr<rt::Texture> Rounded(rt::Renderer& ren, int w, int h, int r) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float cx = std::clamp(px, float(r), float(w - r));
            float cy = std::clamp(py, float(r), float(h - r));
            float cover = std::clamp(r - std::hypot(px - cx, py - cy) + 0.5f, 0.0f, 1.0f);
            row[x] = (Uint32(std::lround(cover * 255)) << 24) | 0xFFFFFF;
        }
    }
    SDL_UnlockSurface(s);
    auto t = ren.FromSurface(s);
    SDL_FreeSurface(s);
    return t;
}

// The red channel of every pixel of the frame (white drawn on black).
std::vector<int> Frame(rt::Renderer& r) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, r.Width(), r.Height(), 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_TRUE(r.ReadPixels(s));
    std::vector<int> out;
    out.reserve(size_t(s->w) * s->h);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) out.push_back(int((row[x] >> 16) & 0xFF));
    }
    SDL_FreeSurface(s);
    return out;
}

struct Case {
    float w, h;  // the image's rect, canvas units
    int radius;  // of the whole picture it must look like
    rt::FillMethod fill;
    float amount;
};

}  // namespace

TEST_F(RenderTest, ANineSliceDrawsLikeTheWholePictureAtItsSize) {
    rt::Renderer& r = *engine->GetRenderer();
    rt::Node& canvas = rt::MakeCanvas(Root(), "Canvas");
    rt::Node& n = canvas.AddUIChild("Panel");
    auto& img = n.Add<rt::Image>();
    const int kRadius = 24;
    rt::Sprite sliced = rt::Sprite::Whole(Rounded(r, 2 * kRadius + 2, 2 * kRadius + 2, kRadius));
    sliced.border = {kRadius, kRadius, kRadius, kRadius};
    ASSERT_TRUE(sliced.Sliced());

    const Case cases[] = {
        {212, 206, kRadius, rt::FillMethod::None, 1},
        {420, 96, kRadius, rt::FillMethod::None, 1},
        {301.5f, 77.25f, kRadius, rt::FillMethod::None, 1},
        {400, 60, kRadius, rt::FillMethod::Horizontal, 0.35f},
        {120, 300, kRadius, rt::FillMethod::Vertical, 0.8f},
        // Smaller than two corners: the corners shrink alike and stay round.
        {30, 30, 15, rt::FillMethod::None, 1},
    };
    // At the window's canvas scale and at one pixel a unit.
    const rt::Affine scales[] = {
        engine->CanvasToScreen(),
        rt::Affine::Translate({0, float(r.Height())}) * rt::Affine::Scale({1, -1})};
    for (const rt::Affine& toScreen : scales)
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " fill " << int(c.fill)
                                              << " scale " << toScreen.a);
            n.Place({0, 0}, {225.3f, 400.6f}, {c.w, c.h});
            img.fillMethod = c.fill;
            img.fillAmount = c.amount;
            rt::DrawContext ctx{r, toScreen * n.LocalMatrix(), 1};

            img.SetSprite(rt::Sprite::Whole(Rounded(r, int(c.w), int(c.h), c.radius)));
            r.BeginFrame(rt::Color{0, 0, 0, 1});
            img.Draw(ctx);
            std::vector<int> whole = Frame(r);

            img.SetSprite(sliced);
            r.BeginFrame(rt::Color{0, 0, 0, 1});
            img.Draw(ctx);
            std::vector<int> nine = Frame(r);
            // The same area is covered. The software rasteriser samples the nearest texel, so
            // along a curved edge a pixel may take its neighbour's texel: a few dozen pixels
            // in all, where a corner cut, stretched or turned the wrong way is hundreds.
            long wholeSum = 0, nineSum = 0;
            int apart = 0;
            for (size_t i = 0; i < whole.size(); ++i) {
                wholeSum += whole[i];
                nineSum += nine[i];
                apart += std::abs(whole[i] - nine[i]) > 128;
            }
            EXPECT_GT(wholeSum, 0);
            EXPECT_NEAR(double(nineSum), double(wholeSum), 0.03 * double(wholeSum));
            EXPECT_LE(apart, 48);
        }
}

TEST_F(RenderTest, ANineSliceKeepsItsRectWhenTheAspectIsPreserved) {
    rt::Node& canvas = rt::MakeCanvas(Root(), "Canvas");
    rt::Node& n = canvas.AddUIChild("Panel");
    n.Place({0, 0}, {300, 300}, {400, 100});
    auto& img = n.Add<rt::Image>();
    rt::Sprite s = rt::Sprite::Whole(Rounded(*engine->GetRenderer(), 18, 18, 8));
    s.border = {8, 8, 8, 8};
    img.SetSprite(s);
    img.preserveAspect = true;
    EXPECT_EQ(img.DrawRect(), n.LocalRect());
}
