#pragma once
// The orthographic world camera: 10 units tall, centred on its position.
#include "runtime/core/Math.h"

namespace rt {

class Camera {
  public:
    Vec2 position{0, 0};
    float halfHeight = 5;  // orthographic size
    Color background{0.08f, 0.08f, 0.12f, 1};

    void SetScreen(Vec2 pixels) { screen_ = pixels; }
    Vec2 Screen() const { return screen_; }
    float PixelsPerUnit() const { return screen_.y / (2 * halfHeight); }
    // World units -> screen pixels (y down).
    Affine WorldToScreen() const;
    Vec2 WorldToScreenPoint(Vec2 world) const { return WorldToScreen().Apply(world); }
    Vec2 ScreenToWorldPoint(Vec2 pixels) const { return WorldToScreen().Inverse().Apply(pixels); }
    // The part of the world the camera sees.
    Rect ViewRect() const;

  private:
    Vec2 screen_{450, 800};
};

}  // namespace rt
