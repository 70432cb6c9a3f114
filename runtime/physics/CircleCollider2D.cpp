/*
 * Describes a circle in the body's frame, falling back to the automatic bounds for its radius.
 */
#include "runtime/physics/CircleCollider2D.h"

#include <algorithm>

namespace rt {

ColliderShape CircleCollider2D::Describe(const Affine& toBody) const {
    Vec2 c{0, 0};
    float r = radius;
    if (r <= 0) {
        Vec2 s;
        AutoBounds(s, c);
        r = 0.5f * std::max(s.x, s.y);
    }
    ColliderShape shape;
    shape.circle = true;
    shape.center = toBody.Apply(c + offset);
    // A circle cannot stretch, so the larger axis wins: radius 0.5 under scale (2, 3) becomes 1.5.
    float scale =
        std::max(toBody.ApplyVector({1, 0}).Length(), toBody.ApplyVector({0, 1}).Length());
    shape.radius = r * scale;
    return shape;
}

}  // namespace rt
