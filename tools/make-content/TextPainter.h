#pragma once

#include <filesystem>
#include <string>

#include "tools/make-content/Canvas.h"

namespace makecontent {

struct TextStyle {
    enum class Align { Left, Centre, Right };
    int size = 32;  // pixels
    Colour colour{1, 1, 1, 1};
    bool bold = false;
    Align align = Align::Centre;
    float maxWidth = 0;         // > 0: the size shrinks until the text fits
    Colour shadow{0, 0, 0, 0};  // drawn first, offset down-right, when its alpha > 0
    float shadowOffset = 2;
};

// Captions through SDL_ttf. Every worker thread opens its own fonts; FreeType shares one
// library between them, so opening, closing and rasterising go through one lock.
class TextPainter {
  public:
    static void Configure(const std::filesystem::path& regularFont);
    static void ReleaseThisThread();

    // Draws one line with its top at y; x is the left edge, centre or right edge by alignment.
    // Returns the width drawn.
    static float Draw(Canvas& canvas, const std::string& utf8, float x, float y,
                      const TextStyle& style);
    static float Width(const std::string& utf8, int size, bool bold);
};

}  // namespace makecontent
