#pragma once
// Lays out and rasterises UTF-8 text with SDL2_ttf: word wrapping, line breaks, alignment
// and a small rich-text subset: <b>, <i>, <color=#RRGGBB[AA]> or a colour name, <size=N>.
// Plain text (from outside) is never parsed for tags.
#include <string>
#include <vector>

#include "runtime/core/Math.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace rt {

enum class HAlign { Left, Center, Right };

struct TextRun {
    std::string text;  // UTF-8 without tags
    bool bold = false, italic = false;
    bool hasColor = false;
    Color color;
    float sizeScale = 1;  // <size=N> relative to the base size
};

struct TextParams {
    std::string text;
    bool rich = true;
    float pixelSize = 24;
    float unit = 1;      // pixels per size unit of <size=N>
    float maxWidth = 0;  // pixels; 0 or less: no wrapping
    float lineSpacing = 1;
    int visibleChars = -1;  // -1: all
    HAlign align = HAlign::Left;
    bool bold = false, italic = false;
};

class TextRenderer {
  public:
    static void SetFontPath(const std::string& regularPath);
    static bool FontsAvailable();
    // Splits rich text into runs; unknown tags stay as text.
    static std::vector<TextRun> Parse(const std::string& text, bool rich);
    // Count of visible characters (code points, tags excluded).
    static int CharacterCount(const std::string& text, bool rich);
    // Size in pixels of the laid-out block.
    static Vec2 Measure(const TextParams& p);
    // White-on-transparent (coloured where tags say so) surface of the block; caller frees.
    static SDL_Surface* Render(const TextParams& p, Color baseColor);
    static void Shutdown();

  private:
    static TTF_Font* Font(int pixelSize, bool bold, bool italic);
};

}  // namespace rt
