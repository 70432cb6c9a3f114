/*
 * Measures and draws a block of text in one of two ways: glyph by glyph from the renderer's atlas,
 * or as a single texture made from an SDL surface. Layout is done in pixels, with unit as pixels
 * per local unit, and results are divided by unit to return to local space. Draw compares a key of
 * its inputs with the last one and lays the block out anew on a change; best fit keeps a cache of
 * its own, used by PreferredHeight and Draw.
 */
#include "runtime/ui/Text.h"

#include <SDL.h>

#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/render/GlyphAtlas.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextRenderer.h"

namespace rt {

Text::Text(std::string t, float size, TextAnchor a)
    : fontSize(size), alignment(a), text_(std::move(t)) {
    raycastTarget = false;
}

void Text::SetText(std::string t) {
    text_ = std::move(t);
}

int Text::CharacterCount() const {
    return TextRenderer::CharacterCount(text_, rich);
}

namespace {
HAlign HorizontalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return HAlign::Center;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return HAlign::Right;
        default:
            return HAlign::Left;
    }
}
int VerticalOf(TextAnchor a) {  // 0 top, 1 middle, 2 bottom
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return 0;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 1;
        default:
            return 2;
    }
}
// Measuring happens at the screen's pixel size so that layout matches what is drawn.
float Unit() {
    Engine* e = Engine::Current();
    return e ? e->CanvasScale() : 1.0f;
}
}  // namespace

// Fills in the settings common to measuring and drawing. The size is the plain fontSize and no
// maxWidth is set, so callers with best fit or wrapping replace both.
TextParams Text::Params(float unit) const {
    TextParams p;
    p.text = text_;
    p.rich = rich;
    p.bold = bold;
    p.italic = italic;
    p.unit = unit;
    p.lineSpacing = lineSpacing;
    p.pixelSize = fontSize * unit;
    return p;
}

float Text::ResolvedFontSize() const {
    if (!bestFit) return fontSize;
    Vec2 box = node().Size();
    float unit = Unit();
    // Best fit measures many layouts: keep the answer until something it depends on changes.
    const FitKey key{box.x, box.y, fontSize, minSize, unit, lineSpacing, bold, italic, wrap, rich};
    if (key == fitKey_ && text_ == fitText_) return fitSize_;
    TextParams p = Params(unit);
    p.maxWidth = wrap ? box.x * unit : 0;
    // minSize is the answer when no larger size fits, and it is not measured: from 30 down to 20
    // the loop tries 30 to 21.
    float fit = minSize;
    // Largest size that fits, stepping down by one unit.
    for (float s = fontSize; s > minSize; s -= 1) {
        p.pixelSize = s * unit;
        Vec2 m = TextRenderer::Measure(p);
        // Half a pixel of slack keeps rounding from rejecting a size that fits.
        if (m.y <= box.y * unit + 0.5f && m.x <= box.x * unit + 0.5f) {
            fit = s;
            break;
        }
    }
    fitKey_ = key;
    fitText_ = text_;
    fitSize_ = fit;
    return fit;
}

float Text::PreferredHeight() const {
    float unit = Unit();
    TextParams p = Params(unit);
    p.pixelSize = ResolvedFontSize() * unit;
    p.maxWidth = wrap ? node().Size().x * unit : 0;
    return TextRenderer::Measure(p).y / unit;
}

// Takes Params as it stands: best fit and the node's width play no part.
float Text::PreferredWidth() const {
    float unit = Unit();
    return TextRenderer::Measure(Params(unit)).x / unit;
}

// Returns the block's lower-left corner, with y up: a rect from 0 to 100 and a block of 40 give y
// 60, 30 or 0 for top, middle and bottom. With wrap on, x stays at the left edge, as the layout is
// given the width and the horizontal alignment.
Vec2 Text::BlockOrigin(Rect r, Vec2 block, HAlign align) const {
    float x = r.x;
    if (!wrap) {
        if (align == HAlign::Center) x = r.x + (r.w - block.x) * 0.5f;
        if (align == HAlign::Right) x = r.x + r.w - block.x;
    }
    switch (VerticalOf(alignment)) {
        case 0:
            return {x, r.y + r.h - block.y};
        case 1:
            return {x, r.y + (r.h - block.y) * 0.5f};
        default:
            return {x, r.y};
    }
}

void Text::Draw(DrawContext& ctx) {
    if (text_.empty() || visibleCharacters == 0) return;
    Rect r = node().LocalRect();
    // Pixel scale of this node on screen, so glyphs are rasterised at their drawn size.
    Vec2 axisX = ctx.toScreen.ApplyVector({1, 0});
    // The lower bound keeps the divisions by unit below finite when the node is scaled to nothing.
    float unit = std::max(0.05f, axisX.Length());
    const float pixelSize = ResolvedFontSize() * unit;
    const float maxWidth = wrap ? r.w * unit : 0;
    const HAlign align = HorizontalOf(alignment);
    // Sizes are compared in tenths of a pixel, so 24.02 and 24.07 share a layout during a slow
    // zoom. Alpha is left out because it is applied when drawing, so a fade costs no new layout.
    const DrawKey key{int(pixelSize * 10),
                      int(maxWidth),
                      visibleCharacters,
                      int(align),
                      int(color.r * 255),
                      int(color.g * 255),
                      int(color.b * 255),
                      bold,
                      italic,
                      rich};
    // The block is laid out only when something it depends on changed.
    auto params = [&] {
        TextParams p = Params(unit);
        p.visibleChars = visibleCharacters;
        p.align = align;
        p.pixelSize = pixelSize;
        p.maxWidth = maxWidth;
        return p;
    };
    const bool changed = !drawnOnce_ || !(key == drawnKey_) || text_ != drawnText_;
    if (changed) {
        // The first draw is not counted as a change; a long enough run of unchanged draws sets the
        // count back to zero.
        if (drawnOnce_) ++changes_;
        steadyDraws_ = 0;
        drawnOnce_ = true;
        drawnKey_ = key;
        drawnText_ = text_;
    } else if (++steadyDraws_ > kSteadyDraws) {
        changes_ = 0;
    }
    if (UsesGlyphAtlas()) {
        // Each path drops the other's data, so after a switch the empty glyphs_ or cache_ forces a
        // rebuild even though the key is unchanged.
        cache_.reset();
        if (changed || glyphs_.empty())
            glyphBlock_ = TextRenderer::Place(params(), color.WithAlpha(1), glyphs_);
        GlyphAtlas& atlas = ctx.renderer.Glyphs();
        const Vec2 block = glyphBlock_ / unit;
        const Vec2 o = BlockOrigin(r, block, align);
        // The block's top-left on screen and one pixel of it along x and down. Upright and
        // unscaled, the block starts on a whole pixel, as its single texture would be drawn,
        // so that every glyph lands on whole pixels and none is stretched by rounding.
        Vec2 origin = ctx.toScreen.Apply({o.x, o.y + block.y});
        Vec2 ax = ctx.toScreen.ApplyVector({1 / unit, 0});
        Vec2 ay = ctx.toScreen.ApplyVector({0, -1 / unit});
        if (std::fabs(ax.x - 1) < 1e-3f && std::fabs(ax.y) < 1e-3f && std::fabs(ay.x) < 1e-3f &&
            std::fabs(ay.y - 1) < 1e-3f) {
            origin = {std::round(origin.x), std::round(origin.y)};
            ax = {1, 0};
            ay = {0, 1};
        }
        auto at = [&](int px, int py) {
            return Vec2{origin.x + ax.x * float(px) + ay.x * float(py),
                        origin.y + ax.y * float(px) + ay.y * float(py)};
        };
        const float inv = 1.0f / float(GlyphAtlas::kPageSize);
        for (const PlacedGlyph& pg : glyphs_) {
            const GlyphAtlas::Glyph& g = atlas.Find(pg.font, pg.ch);
            if (g.page < 0) continue;
            const int x0 = pg.x + g.left, y0 = pg.y + g.top;  // block pixels, y down
            // Corners run from lower left round to upper left, in the same order as uv.
            Vec2 screen[4] = {at(x0, y0 + g.h), at(x0 + g.w, y0 + g.h), at(x0 + g.w, y0),
                              at(x0, y0)};
            const float u0 = float(g.x) * inv, u1 = float(g.x + g.w) * inv;
            const float v0 = float(g.y) * inv, v1 = float(g.y + g.h) * inv;
            Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
            // Glyphs were laid out with an opaque base colour, so the text's own alpha and the
            // context's alpha are multiplied in here.
            ctx.renderer.DrawQuad(
                atlas.Page(g.page), screen, uv,
                {pg.color.r, pg.color.g, pg.color.b, pg.color.a * color.a * ctx.alpha});
        }
        return;
    }
    glyphs_.clear();
    if (changed || !cache_) {
        SDL_Surface* s = TextRenderer::Render(params(), color.WithAlpha(1));
        // A null surface leaves cache_ empty: this draw shows nothing and the next one tries
        // again.
        cache_ = s ? ctx.renderer.FromSurface(s) : nullptr;
        if (s) SDL_FreeSurface(s);
    }
    if (!cache_) return;
    const Vec2 block{cache_->Width() / unit, cache_->Height() / unit};
    const Vec2 o = BlockOrigin(r, block, align);
    const float x = o.x, y = o.y, w = block.x, h = block.y;
    Vec2 screen[4] = {ctx.toScreen.Apply({x, y}), ctx.toScreen.Apply({x + w, y}),
                      ctx.toScreen.Apply({x + w, y + h}), ctx.toScreen.Apply({x, y + h})};
    Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    // White, because the text's colour is already in the texture; alpha was kept out of it and is
    // applied here.
    Color c{1, 1, 1, color.a * ctx.alpha};
    ctx.renderer.DrawQuad(cache_.get(), screen, uv, c);
}

}  // namespace rt
