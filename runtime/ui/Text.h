#pragma once
// A text label in its node's rect: alignment, wrapping, best-fit shrinking, rich text
// (off with plain mode, for text that comes from outside) and a visible-character limit
// used by the typewriter tween.
#include <memory>
#include <string>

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

  private:
    TextParams Params(float unit) const;
    std::string text_;
    mutable std::string fitKey_;
    mutable float fitSize_ = 0;
    std::shared_ptr<Texture> cache_;
    std::string cacheKey_;
};

}  // namespace rt
