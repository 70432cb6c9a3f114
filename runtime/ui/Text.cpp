#include "runtime/ui/Text.h"

#include <SDL.h>

#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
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
    std::string key = text_ + '\x1f' + std::to_string(box.x) + ',' + std::to_string(box.y) + ',' +
                      std::to_string(fontSize) + ',' + std::to_string(minSize) + ',' +
                      std::to_string(unit) + ',' + std::to_string(lineSpacing) +
                      std::to_string(bold) + std::to_string(italic) + std::to_string(wrap) +
                      std::to_string(rich);
    if (key == fitKey_) return fitSize_;
    TextParams p = Params(unit);
    p.maxWidth = wrap ? box.x * unit : 0;
    float fit = minSize;
    // Largest size that fits, stepping down by one unit.
    for (float s = fontSize; s > minSize; s -= 1) {
        p.pixelSize = s * unit;
        Vec2 m = TextRenderer::Measure(p);
        if (m.y <= box.y * unit + 0.5f && m.x <= box.x * unit + 0.5f) {
            fit = s;
            break;
        }
    }
    fitKey_ = key;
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

float Text::PreferredWidth() const {
    float unit = Unit();
    return TextRenderer::Measure(Params(unit)).x / unit;
}

void Text::Draw(DrawContext& ctx) {
    if (text_.empty() || visibleCharacters == 0) return;
    Rect r = node().LocalRect();
    // Pixel scale of this node on screen, so glyphs are rasterised at their drawn size.
    Vec2 axisX = ctx.toScreen.ApplyVector({1, 0});
    float unit = std::max(0.05f, axisX.Length());
    TextParams p = Params(unit);
    p.visibleChars = visibleCharacters;
    p.align = HorizontalOf(alignment);
    p.pixelSize = ResolvedFontSize() * unit;
    p.maxWidth = wrap ? r.w * unit : 0;
    std::string key = text_ + '\x1f' + std::to_string(int(p.pixelSize * 10)) + '\x1f' +
                      std::to_string(int(p.maxWidth)) + '\x1f' + std::to_string(visibleCharacters) +
                      '\x1f' + std::to_string(int(p.align)) + std::to_string(bold) +
                      std::to_string(italic) + std::to_string(rich) + '\x1f' +
                      std::to_string(int(color.r * 255)) + ',' +
                      std::to_string(int(color.g * 255)) + ',' + std::to_string(int(color.b * 255));
    if (key != cacheKey_ || !cache_) {
        SDL_Surface* s = TextRenderer::Render(p, color.WithAlpha(1));
        cache_ = s ? ctx.renderer.FromSurface(s) : nullptr;
        if (s) SDL_FreeSurface(s);
        cacheKey_ = key;
    }
    if (!cache_) return;
    float w = cache_->Width() / unit, h = cache_->Height() / unit;
    float x = r.x;
    if (!wrap) {
        if (p.align == HAlign::Center) x = r.x + (r.w - w) * 0.5f;
        if (p.align == HAlign::Right) x = r.x + r.w - w;
    }
    float y;  // lower edge of the block
    switch (VerticalOf(alignment)) {
        case 0:
            y = r.y + r.h - h;
            break;
        case 1:
            y = r.y + (r.h - h) * 0.5f;
            break;
        default:
            y = r.y;
            break;
    }
    Vec2 screen[4] = {ctx.toScreen.Apply({x, y}), ctx.toScreen.Apply({x + w, y}),
                      ctx.toScreen.Apply({x + w, y + h}), ctx.toScreen.Apply({x, y + h})};
    Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    Color c{1, 1, 1, color.a * ctx.alpha};
    ctx.renderer.DrawQuad(cache_.get(), screen, uv, c);
}

}  // namespace rt
