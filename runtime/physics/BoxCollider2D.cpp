/*
 * Converts a box's size and offset into a body-frame centre, half extents and angle.
 */
#include "runtime/physics/BoxCollider2D.h"

#include <cmath>

namespace rt {

ColliderShape BoxCollider2D::Describe(const Affine& toBody) const {
    Vec2 s = size, c{0, 0};
    // One non-positive side discards both: {3, 0} takes the automatic size.
    if (s.x <= 0 || s.y <= 0) AutoBounds(s, c);
    Vec2 ax = toBody.ApplyVector({1, 0}), ay = toBody.ApplyVector({0, 1});
    ColliderShape shape;
    shape.center = toBody.Apply(c + offset);
    shape.half = {0.5f * s.x * ax.Length(), 0.5f * s.y * ay.Length()};
    shape.angle = std::atan2(ax.y, ax.x);
    return shape;
}

}  // namespace rt
