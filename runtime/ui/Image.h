#pragma once
// A picture (or a plain colour) drawn into its node's rect, optionally partly filled.
#include "runtime/render/Graphic.h"
#include "runtime/render/Texture.h"

namespace rt {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  public:
    Sprite sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    // Horizontal: false fills from the left; Vertical: from the bottom. Radial: clockwise
    // from the top when fillClockwise.
    bool fillFromEnd = false;
    bool fillClockwise = true;
    bool preserveAspect = false;

    Image() = default;
    explicit Image(Color c) { color = c; }

    void SetSprite(Sprite s) { sprite = std::move(s); }
    void SetFillAmount(float f) { fillAmount = Clamp01(f); }
    float FillAmount() const { return fillAmount; }
    void Draw(DrawContext& ctx) override;
    // The rect actually covered (smaller than the node's rect when preserving the aspect).
    Rect DrawRect() const;
};

}  // namespace rt
