// What the draw path saves must not change what is drawn: polygons batched by texture draw
// the same pixels as one call each, polygons off the target are dropped but those that reach
// into it are drawn, and a label that keeps changing (drawn glyph by glyph from the atlas)
// looks like the same label drawn from its own texture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Node.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/render/TextRenderer.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Text.h"
#include "tests/runtime/render/RenderFixture.h"

namespace {

// A 32 x 32 picture with a soft-edged ring and a corner mark, so that turns and flips show.
std::shared_ptr<rt::Texture> Badge(rt::Renderer& r, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_LockSurface(s);
    for (int y = 0; y < 32; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < 32; ++x) {
            float d = std::hypot(x - 15.5f, y - 15.5f);
            float a = std::clamp(1.0f - std::fabs(d - 11) / 4, 0.0f, 1.0f);
            if (x < 6 && y < 6) a = 1;
            row[x] = (Uint32(a * 255) << 24) | (Uint32(40 + 6 * x) << 16) |
                     (Uint32(200 - 5 * y) << 8) | 0x60;
        }
    }
    SDL_UnlockSurface(s);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, format, 0);
    SDL_FreeSurface(s);
    auto t = r.FromSurface(converted);
    SDL_FreeSurface(converted);
    return t;
}

std::vector<uint32_t> Pixels(rt::Renderer& r) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, r.Width(), r.Height(), 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_TRUE(r.ReadPixels(s));
    std::vector<uint32_t> out(size_t(s->w) * size_t(s->h));
    for (int y = 0; y < s->h; ++y)
        std::copy_n(
            reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch),
            s->w, out.begin() + ptrdiff_t(y) * s->w);
    SDL_FreeSurface(s);
    return out;
}

int ChannelDiff(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift = 0; shift < 32; shift += 8)
        d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return d;
}

}  // namespace

TEST_F(RenderTest, SpritesBatchedByTextureDrawTheSamePixelsAsOneCallEach) {
    rt::Renderer& r = *engine->GetRenderer();
    auto a = Badge(r), b = Badge(r);  // the same picture twice: b breaks every batch of a
    std::vector<rt::SpriteRenderer*> sprites;
    for (int i = 0; i < 300; ++i) {
        rt::Node& n = Root().AddChild("S" + std::to_string(i));
        auto& s = n.Add<rt::SpriteRenderer>();
        s.color = {1, 0.6f + 0.001f * float(i), 0.8f, 0.5f + 0.0015f * float(i)};
        n.SetLocalPosition({std::sin(float(i) * 0.7f) * 2.4f, std::cos(float(i) * 0.37f) * 4.6f});
        n.SetLocalRotation(float(i) * 13.0f);
        n.SetLocalScale(0.5f + 0.01f * float(i % 50));
        sprites.push_back(&s);
    }
    auto draw = [&](bool alternate) {
        for (size_t i = 0; i < sprites.size(); ++i)
            sprites[i]->sprite = rt::Sprite::Whole(alternate && i % 2 ? b : a, 32);
        Frames(1);
        return Pixels(r);
    };
    const std::vector<uint32_t> separate = draw(true);
    EXPECT_GE(r.Batches(), 300);
    const std::vector<uint32_t> batched = draw(false);
    EXPECT_EQ(r.Batches(), 1);
    EXPECT_EQ(r.DrawCalls(), 300);
    ASSERT_EQ(separate.size(), batched.size());
    size_t differing = 0;
    for (size_t i = 0; i < batched.size(); ++i) differing += batched[i] != separate[i];
    EXPECT_EQ(differing, 0u);
}

TEST_F(RenderTest, OnlySpritesWhollyOffTheScreenAreDropped) {
    rt::Renderer& r = *engine->GetRenderer();
    auto white = r.White();
    const rt::Vec2 corner = engine->GetCamera().ScreenToWorldPoint({0, 0});  // upper-left
    const float hw = -corner.x, hh = corner.y;
    // A 1 x 1 unit square centred on each edge (half of it inside), and one wholly outside.
    for (float out : {0.0f, 2.0f})
        for (rt::Vec2 at : {rt::Vec2{-hw - out, 0}, rt::Vec2{hw + out, 0}, rt::Vec2{0, hh + out},
                            rt::Vec2{0, -hh - out}}) {
            rt::Node& n = Root().AddChild("E");
            auto& s = n.Add<rt::SpriteRenderer>();
            s.sprite = rt::Sprite::Whole(white, 4);
            s.color = {1, 0, 0, 1};
            n.SetLocalPosition(at);
        }
    Frames(1);
    EXPECT_EQ(r.DrawCalls(), 4);
    const int w = r.Width(), h = r.Height();
    const std::vector<uint32_t> px = Pixels(r);
    auto red = [&](int x, int y) {
        return ((px[size_t(y) * size_t(w) + size_t(x)] >> 16) & 0xFF) > 200;
    };
    EXPECT_TRUE(red(0, h / 2));
    EXPECT_TRUE(red(w - 1, h / 2));
    EXPECT_TRUE(red(w / 2, 0));
    EXPECT_TRUE(red(w / 2, h - 1));
}

namespace {
struct LabelCase {
    const char* name;
    const char* text;
    rt::TextAnchor anchor;
    bool wrap;
    rt::Color color;
};
const LabelCase kLabels[] = {
    {"digits", "Score: 1234567890", rt::TextAnchor::MiddleCenter, false, {1, 1, 1, 1}},
    {"english",
     "Tap the notes before they fall, Wave 12",
     rt::TextAnchor::UpperLeft,
     true,
     {1, 0.9f, 0.2f, 1}},
    {"russian", "Нажмите, чтобы начать игру", rt::TextAnchor::MiddleRight, false, {1, 1, 1, 1}},
    {"vietnamese",
     "Chạm để bắt đầu trò chơi mới nhất",
     rt::TextAnchor::LowerCenter,
     true,
     {0.9f, 1, 1, 1}},
    {"rich",
     "<b>Best</b> <color=#FF8040>42</color> <i>of</i> 50",
     rt::TextAnchor::MiddleLeft,
     false,
     {1, 1, 1, 0.8f}},
};
}  // namespace

TEST_F(RenderTest, AChangingLabelLooksLikeTheSameLabelStandingStill) {
    if (!rt::TextRenderer::FontsAvailable()) GTEST_SKIP() << "no font";
    rt::Renderer& r = *engine->GetRenderer();
    rt::Node& canvas = rt::MakeCanvas(Root(), "Canvas");
    rt::Node& n = canvas.AddUIChild("Label");
    n.Place({0.5f, 0.5f}, {3.3f, 0}, {560, 300});
    auto& label = n.Add<rt::Text>();
    label.fontSize = 40;
    for (const LabelCase& c : kLabels) {
        SCOPED_TRACE(c.name);
        label.alignment = c.anchor;
        label.wrap = c.wrap;
        label.color = c.color;
        // Standing still: drawn from the texture of the whole block.
        label.SetText(c.text);
        Frames(rt::Text::kSteadyDraws + 2);
        ASSERT_FALSE(label.UsesGlyphAtlas());
        const std::vector<uint32_t> still = Pixels(r);
        // Changing every frame, then showing the same text once more: from the atlas.
        for (int i = 0; i < 4; ++i) {
            label.SetText(std::string(c.text) + std::to_string(i));
            Frames(1);
        }
        label.SetText(c.text);
        Frames(1);
        ASSERT_TRUE(label.UsesGlyphAtlas());
        const std::vector<uint32_t> changing = Pixels(r);
        const uint32_t background = still[0];
        const int w = r.Width(), h = r.Height();
        // A pixel matches when the other frame has a close one within a pixel of it: a glyph
        // may sit a pixel apart where the font's fractional advances round the other way, but
        // a glyph missing, doubled, out of its line or in another colour does not match.
        auto unmatched = [&](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
            size_t n = 0;
            for (int y = 1; y + 1 < h; ++y)
                for (int x = 1; x + 1 < w; ++x) {
                    const uint32_t p = a[size_t(y) * size_t(w) + size_t(x)];
                    int best = 255;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            best = std::min(
                                best,
                                ChannelDiff(p, b[size_t(y + dy) * size_t(w) + size_t(x + dx)]));
                    n += best > 64;
                }
            return n;
        };
        size_t ink = 0;
        for (size_t i = 0; i < still.size(); ++i)
            ink += still[i] != background || changing[i] != background;
        const size_t off = std::max(unmatched(still, changing), unmatched(changing, still));
        EXPECT_GT(ink, 500u);
        EXPECT_LT(double(off), 0.05 * double(ink)) << off << " of " << ink;
    }
}

TEST_F(RenderTest, ALabelThatStopsChangingIsDrawnFromOneTextureAgain) {
    if (!rt::TextRenderer::FontsAvailable()) GTEST_SKIP() << "no font";
    rt::Node& canvas = rt::MakeCanvas(Root(), "Canvas");
    rt::Node& n = canvas.AddUIChild("Clock");
    n.Place({0.5f, 0.5f}, {0, 0}, {300, 80});
    auto& label = n.Add<rt::Text>("0", 40);
    Frames(1);
    EXPECT_FALSE(label.UsesGlyphAtlas());
    for (int i = 1; i <= 10; ++i) {
        label.SetText(std::to_string(i));
        Frames(1);
    }
    EXPECT_TRUE(label.UsesGlyphAtlas());
    // One batch for the glyphs of the label.
    EXPECT_EQ(engine->GetRenderer()->Batches(), 1);
    Frames(rt::Text::kSteadyDraws + 1);
    EXPECT_FALSE(label.UsesGlyphAtlas());
    // A change now and then is one new texture, not the atlas.
    label.SetText("11");
    Frames(1);
    EXPECT_FALSE(label.UsesGlyphAtlas());
}

TEST_F(RenderTest, TheSpanRasterDrawsTurnedAndClippedPolygonsAsSdlDoes) {
    rt::Renderer& r = *engine->GetRenderer();
    auto badge = Badge(r), white = r.White();
    // An opaque picture without alpha channel (as a photo is), 24 x 40.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 40, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 24; ++x) {
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 3;
            p[0] = Uint8(10 * x), p[1] = Uint8(6 * y), p[2] = Uint8(255 - 5 * x);
        }
    auto photo = r.FromSurface(s);
    SDL_FreeSurface(s);
    // The badge again with its channels in the other order (as pictures load from PNG files).
    auto swapped = Badge(r, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_TRUE(badge && photo && swapped);
    const rt::Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const rt::Vec2 flipped[4] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    auto frame = [&] {
        r.BeginFrame({0.1f, 0.2f, 0.3f, 1});
        for (int i = 0; i < 240; ++i) {
            const float a = float(i) * 0.37f, size = 10 + float(i % 9) * 9;
            // Spread over the target and beyond its edges, every turn, both windings.
            const rt::Vec2 c{float((i * 53) % 520) - 35, float((i * 97) % 880) - 40};
            const float sx = (i % 5 == 0 ? -1.0f : 1.0f) * size, sy = size * 0.8f;
            rt::Vec2 q[4];
            const rt::Vec2 corners[4] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
            for (int k = 0; k < 4; ++k)
                q[k] = {c.x + corners[k].x * sx * std::cos(a) - corners[k].y * sy * std::sin(a),
                        c.y + corners[k].x * sx * std::sin(a) + corners[k].y * sy * std::cos(a)};
            const rt::Color color{i % 3 ? 1.0f : 0.7f, i % 4 ? 1.0f : 0.4f, 1,
                                  i % 2 ? 1.0f : 0.55f};
            const bool clip = i % 7 == 0;
            if (clip) {
                const rt::Vec2 mask[4] = {{c.x - size * 0.6f, c.y + size * 0.4f},
                                          {c.x + size * 0.5f, c.y + size * 0.6f},
                                          {c.x + size * 0.4f, c.y - size * 0.5f},
                                          {c.x - size * 0.5f, c.y - size * 0.6f}};
                r.PushClip(mask);
            }
            const rt::Texture* t = i % 6 == 0   ? white.get()
                                   : i % 4 == 1 ? photo.get()
                                   : i % 3 == 2 ? swapped.get()
                                                : badge.get();
            r.DrawQuad(t, q, i % 8 == 3 ? flipped : uv, color);
            if (clip) r.PopClip();
            if (i % 10 == 4) {
                // A hexagon with level top and bottom edges: the fill rule's other case.
                std::vector<rt::DrawVertex> hex;
                for (int k = 0; k < 6; ++k) {
                    const float t = float(k) * 1.0471976f;
                    hex.push_back({{c.x + size * std::cos(t), c.y + size * 0.87f * std::sin(t)},
                                   {0.5f + 0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)}});
                }
                r.DrawPolygon(badge.get(), hex, color);
            }
        }
        // A long run on one texture, which the raster shares out among threads.
        for (int i = 0; i < 200; ++i) {
            const float a = float(i) * 0.21f, size = 12 + float(i % 5) * 7;
            const rt::Vec2 c{float((i * 71) % 470) - 10, float((i * 37) % 820) - 10};
            rt::Vec2 q[4];
            const rt::Vec2 corners[4] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
            for (int k = 0; k < 4; ++k)
                q[k] = {c.x + size * (corners[k].x * std::cos(a) - corners[k].y * std::sin(a)),
                        c.y + size * (corners[k].x * std::sin(a) + corners[k].y * std::cos(a))};
            r.DrawQuad(swapped.get(), q, uv, {1, 1, 1, i % 3 ? 1.0f : 0.6f});
        }
        r.Present();
        return Pixels(r);
    };
    r.SetSpanRaster(false);
    const std::vector<uint32_t> sdl = frame();
    r.SetSpanRaster(true);
    const std::vector<uint32_t> spans = frame();
    ASSERT_EQ(sdl.size(), spans.size());
    size_t differing = 0, drawn = 0;
    for (size_t i = 0; i < sdl.size(); ++i) {
        differing += sdl[i] != spans[i];
        drawn += sdl[i] != sdl[0];
    }
    EXPECT_GT(drawn, sdl.size() / 4);
    EXPECT_EQ(differing, 0u);
}
