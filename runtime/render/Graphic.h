#pragma once
// Base of everything drawn: a colour, whether it catches pointer rays, and Draw.
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {

class Renderer;

struct DrawContext {
    Renderer& renderer;
    Affine toScreen;  // node space -> screen pixels
    float alpha = 1;  // product of the enclosing fade groups
};

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    int sortingOrder = 0;  // world graphics only: higher draws later

    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    void SetAlpha(float a) { color.a = a; }
    virtual void Draw(DrawContext& ctx) = 0;
};

}  // namespace rt
