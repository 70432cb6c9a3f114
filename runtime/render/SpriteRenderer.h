#pragma once
// A sprite in the world, sized by its pixels and pixels-per-unit, scaled by the node.
#include "runtime/render/Graphic.h"
#include "runtime/render/Texture.h"

namespace rt {

class SpriteRenderer : public Graphic {
  public:
    Sprite sprite;
    Vec2 size{1, 1};  // world units when the sprite has no texture
    bool flipX = false, flipY = false;

    SpriteRenderer() { raycastTarget = false; }
    // Size in the node's own space (world units before the node's scale).
    Vec2 LocalSize() const;
    // World-space bounds of the drawn quad.
    Rect WorldBounds() const;
    // True when the bounds meet the camera's view.
    bool IsVisible() const;
    void Draw(DrawContext& ctx) override;
};

}  // namespace rt
