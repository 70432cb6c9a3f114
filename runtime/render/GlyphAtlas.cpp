#include "runtime/render/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "runtime/render/Renderer.h"
#include "runtime/render/TextRenderer.h"

namespace rt {

GlyphAtlas::~GlyphAtlas() = default;

const Texture* GlyphAtlas::Page(int i) const {
    return i >= 0 && i < int(pages_.size()) ? pages_[size_t(i)].get() : nullptr;
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    pages_.clear();
    shelfX_ = shelfY_ = shelfH_ = 0;
    full_ = false;
}

void GlyphAtlas::BeginFrame() {
    // Quads of the frame being recorded point into the pages, so the atlas only starts over
    // between frames; new pages get new texture ids, so the frame is drawn afresh.
    if (full_ || fontGeneration_ != TextRenderer::FontGeneration()) Clear();
    fontGeneration_ = TextRenderer::FontGeneration();
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
    constexpr int kPad = 1;  // keeps linear filtering from bleeding a neighbour in
    if (w + kPad > kPageSize || h + kPad > kPageSize) return false;
    if (!pages_.empty() && shelfX_ + w + kPad > kPageSize) {
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (pages_.empty() || shelfY_ + h + kPad > kPageSize) {
        if (int(pages_.size()) >= kMaxPages) full_ = true;  // starts over after this frame
        auto t = renderer_.CreateTexture(kPageSize, kPageSize);
        if (!t) return false;
        pages_.push_back(std::move(t));
        shelfX_ = shelfY_ = shelfH_ = 0;
    }
    page = int(pages_.size()) - 1;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfH_ = std::max(shelfH_, h + kPad);
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Find(TTF_Font* font, uint32_t ch) {
    auto [it, added] = glyphs_.try_emplace(Key{font, ch});
    Glyph& g = it->second;
    if (!added || !font) return g;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, ch, SDL_Color{255, 255, 255, 255});
    if (!s) return g;
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
        // Only the inked part goes into the page.
        int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(argb->pixels) + size_t(y) * size_t(argb->pitch));
            for (int x = 0; x < argb->w; ++x)
                if (row[x] >> 24) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        }
        int page = -1, px = 0, py = 0;
        if (x1 >= x0 && Place(x1 - x0 + 1, y1 - y0 + 1, page, px, py)) {
            // The one-glyph surface starts at the pen, or left of it by a negative bearing.
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            TTF_GlyphMetrics32(font, ch, &minx, &maxx, &miny, &maxy, &advance);
            SDL_Rect dst{px, py, x1 - x0 + 1, y1 - y0 + 1};
            const auto* first = static_cast<const uint8_t*>(argb->pixels) +
                                size_t(y0) * size_t(argb->pitch) + size_t(x0) * 4;
            if (renderer_.UpdateTexture(*pages_[size_t(page)], dst, first, argb->pitch))
                g = Glyph{page, px, py, dst.w, dst.h, x0 + std::min(0, minx), y0};
        }
        SDL_UnlockSurface(argb);
        if (argb != s) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(s);
    return g;
}

}  // namespace rt
