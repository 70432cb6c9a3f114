/*
 * Derives the world-to-pixel transform and the visible world rectangle from the camera's position,
 * halfHeight and screen size.
 */
#include "runtime/render/Camera.h"

namespace rt {

// The default 800-pixel height over 10 units gives 80 pixels per unit; y is negated because screen
// y runs down.
Affine Camera::WorldToScreen() const {
    float ppu = PixelsPerUnit();
    return Affine{
        ppu, 0, 0, -ppu, screen_.x * 0.5f - position.x * ppu, screen_.y * 0.5f + position.y * ppu};
}

Rect Camera::ViewRect() const {
    float halfW = halfHeight * screen_.x / screen_.y;
    return {position.x - halfW, position.y - halfHeight, 2 * halfW, 2 * halfHeight};
}

}  // namespace rt
