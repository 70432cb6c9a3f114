#pragma once
// Lays out and rasterises UTF-8 text with SDL2_ttf: word wrapping, line breaks, alignment
// and a small rich-text subset: <b>, <i>, <color=#RRGGBB[AA]> or a colour name, <size=N>.
// Plain text (from outside) is never parsed for tags.
#include <cstdint>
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

// One glyph of a laid-out block: its font and codepoint, the pen position on the line's top
// (pixels from the block's top-left, y down) and its colour (alpha: the run's own).
struct PlacedGlyph {
    TTF_Font* font;
    uint32_t ch;
    int x, y;
    Color color;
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
    // The same block as Render draws it, as glyphs (for a glyph atlas); returns the size in
    // pixels of the surface Render would make.
    static Vec2 Place(const TextParams& p, Color baseColor, std::vector<PlacedGlyph>& out);
    // Changes whenever the open fonts are closed (their handles may then be reused).
    static uint64_t FontGeneration();
    static void Shutdown();
    // The open font of that pixel size and style (opened on first use; null if it cannot be).
    static TTF_Font* Font(int pixelSize, bool bold, bool italic);
};

}  // namespace rt
