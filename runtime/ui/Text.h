#pragma once
// A text label in its node's rect: alignment, wrapping, best-fit shrinking, rich text
// (off with plain mode, for text that comes from outside) and a visible-character limit
// used by the typewriter tween.
#include <memory>
#include <string>
#include <vector>

#include "runtime/render/Graphic.h"
#include "runtime/render/TextRenderer.h"

namespace rt {

class Texture;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }
    explicit Text(std::string t, float size = 36, TextAnchor a = TextAnchor::MiddleCenter);

    const std::string& GetText() const { return text_; }
    void SetText(std::string t);
    float fontSize = 36;  // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool rich = true;  // false: tags are shown as they are
    bool bold = false, italic = false;
    bool bestFit = false;
    float minSize = 10;
    float lineSpacing = 1;
    int visibleCharacters = -1;  // -1 shows all

    int CharacterCount() const;
    // Height the text needs at the current width (canvas units).
    float PreferredHeight() const;
    float PreferredWidth() const;
    // Font size used after best fit (canvas units).
    float ResolvedFontSize() const;
    void Draw(DrawContext& ctx) override;

    // Drawn from one texture of the whole block, rasterised when the text changes; a label
    // that keeps changing (a clock, a counter, a typewriter) is drawn glyph by glyph from the
    // renderer's glyph atlas instead, and goes back to one texture once it stays the same.
    bool UsesGlyphAtlas() const { return changes_ >= kChangesForAtlas; }
    static constexpr int kChangesForAtlas = 3;  // changes, each within kSteadyDraws of the last
    static constexpr int kSteadyDraws = 90;     // draws unchanged that count as steady again

  private:
    TextParams Params(float unit) const;
    // Lower-left corner (local units) of a block of that size placed in r as aligned.
    Vec2 BlockOrigin(Rect r, Vec2 blockUnits, HAlign align) const;
    std::string text_;
    // What the best fit was found for: the text and the settings it depends on.
    struct FitKey {
        float w, h, fontSize, minSize, unit, lineSpacing;
        bool bold, italic, wrap, rich;
        bool operator==(const FitKey&) const = default;
    };
    mutable FitKey fitKey_{};
    mutable std::string fitText_;
    mutable float fitSize_ = 0;
    // What the block was last laid out for: the text and the settings it was drawn with.
    struct DrawKey {
        int pixelSize10, maxWidth, visible, align, r, g, b;
        bool bold, italic, rich;
        bool operator==(const DrawKey&) const = default;
    };
    std::shared_ptr<Texture> cache_;
    std::string drawnText_;
    DrawKey drawnKey_{};
    bool drawnOnce_ = false;
    int changes_ = 0, steadyDraws_ = 0;
    std::vector<PlacedGlyph> glyphs_;  // the block as glyphs, when drawn from the atlas
    Vec2 glyphBlock_;                  // its size in pixels
};

}  // namespace rt
