/*
 * Turns a line of UTF-8 text into a coverage mask with SDL_ttf and stamps that mask onto a canvas,
 * the shadow before the text. Configure stores the font paths for the whole process without taking
 * the lock, so it has to finish before threads measure or draw. A thread opens its fonts on first
 * use, shares them between Width and Draw, and closes them through ReleaseThisThread. Draw takes
 * the lock through Width and Rasterise in turn and must not hold it itself, because std::mutex is
 * not recursive.
 */
#include "tools/make-content/TextPainter.h"

#include <SDL_ttf.h>

#include <cmath>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace makecontent {

namespace {

std::mutex& FontLock() {
    static std::mutex lock;
    return lock;
}

std::filesystem::path gRegular, gBold;

struct ThreadFonts {
    TTF_Font* regular = nullptr;
    TTF_Font* bold = nullptr;

    // The caller holds FontLock. There is one handle per weight, resized on each call, so the
    // returned font keeps its size only until the next request for that weight. A font already
    // open stays in use even if Configure changes the path.
    TTF_Font* Get(bool wantBold, int size) {
        TTF_Font*& font = wantBold ? bold : regular;
        if (!font) {
            const auto& path = wantBold && !gBold.empty() ? gBold : gRegular;
            font = TTF_OpenFont(path.string().c_str(), size);
            if (!font)
                throw std::runtime_error("cannot open font " + path.string() + ": " +
                                         TTF_GetError());
            // Without a bold file the regular one is opened a second time and emboldened; the
            // separate handle keeps the style off regular text.
            if (wantBold && gBold.empty()) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        }
        TTF_SetFontSize(font, size);
        return font;
    }
    void Close() {
        if (regular) TTF_CloseFont(regular);
        if (bold) TTF_CloseFont(bold);
        regular = bold = nullptr;
    }
};

thread_local ThreadFonts tFonts;

// Coverage mask of one line of text; empty for empty text.
std::vector<float> Rasterise(const std::string& text, int size, bool bold, int& w, int& h) {
    const std::lock_guard<std::mutex> guard(FontLock());
    w = h = 0;
    if (text.empty()) return {};
    TTF_Font* font = tFonts.Get(bold, size);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface)
        throw std::runtime_error(std::string("TTF_RenderUTF8_Blended: ") + TTF_GetError());
    w = surface->w;
    h = surface->h;
    std::vector<float> mask(static_cast<size_t>(w) * h);
    SDL_LockSurface(surface);
    for (int y = 0; y < h; ++y) {
        // Rows are pitch bytes apart, which can exceed four times the width, so the step is made
        // in bytes before the cast to 32-bit pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x) {
            uint8_t r, g, b, a;
            SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
            mask[static_cast<size_t>(y) * w + x] = a / 255.0f;
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return mask;
}

}  // namespace

void TextPainter::Configure(const std::filesystem::path& regularFont) {
    if (!std::filesystem::exists(regularFont))
        throw std::runtime_error("font not found: " + regularFont.string());
    gRegular = regularFont;
    // The bold cut beside the regular one, when the font family ships it.
    auto bold = regularFont;
    // Sans.ttf looks for Sans-Bold.ttf in the same directory.
    bold.replace_filename(regularFont.stem().string() + "-Bold" + regularFont.extension().string());
    gBold = std::filesystem::exists(bold) ? bold : std::filesystem::path();
}

void TextPainter::ReleaseThisThread() {
    const std::lock_guard<std::mutex> guard(FontLock());
    tFonts.Close();
}

float TextPainter::Width(const std::string& utf8, int size, bool bold) {
    const std::lock_guard<std::mutex> guard(FontLock());
    int w = 0, h = 0;
    if (utf8.empty()) return 0;
    TTF_SizeUTF8(tFonts.Get(bold, size), utf8.c_str(), &w, &h);
    return static_cast<float>(w);
}

float TextPainter::Draw(Canvas& canvas, const std::string& utf8, float x, float y,
                        const TextStyle& style) {
    int size = style.size;
    // Integer steps of nine tenths: 64, 57, 51, 45 and so on. Shrinking ends at 8, so a very long
    // text can still come out wider than maxWidth.
    if (style.maxWidth > 0) {
        while (size > 8 && Width(utf8, size, style.bold) > style.maxWidth) size = size * 9 / 10;
    }
    int w = 0, h = 0;
    const auto mask = Rasterise(utf8, size, style.bold, w, h);
    if (w == 0) return 0;
    float left = x;
    if (style.align == TextStyle::Align::Centre) left = x - w * 0.5f;
    if (style.align == TextStyle::Align::Right) left = x - static_cast<float>(w);
    const int ix = static_cast<int>(std::lround(left));
    const int iy = static_cast<int>(std::lround(y));
    if (style.shadow.a > 0) {
        const int o = static_cast<int>(std::lround(style.shadowOffset));
        canvas.Stamp(mask, w, h, ix + o, iy + o, style.shadow);
    }
    canvas.Stamp(mask, w, h, ix, iy, style.colour);
    return static_cast<float>(w);
}

}  // namespace makecontent
