/*
 * Approximates the ellipse by a polygon with its points on the rim, moved to screen space and
 * filled with one colour.
 */
#include "runtime/platform/Disc.h"

#include <cmath>
#include <vector>

#include "runtime/core/Node.h"
#include "runtime/render/Renderer.h"

namespace rt {

void Disc::Draw(DrawContext& ctx) {
    Rect r = node().LocalRect();
    Color c = color;
    c.a *= ctx.alpha;
    if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
    Vec2 centre = r.Center();
    std::vector<DrawVertex> fan;
    fan.reserve(size_t(segments));
    for (int i = 0; i < segments; ++i) {
        // With 48 segments the step is 7.5 degrees; i stops short of the full turn, so no point
        // repeats.
        float a = 2 * kPi * float(i) / float(segments);
        Vec2 p{centre.x + 0.5f * r.w * std::cos(a), centre.y + 0.5f * r.h * std::sin(a)};
        fan.push_back({ctx.toScreen.Apply(p), {0.5f, 0.5f}});
    }
    ctx.renderer.DrawPolygon(nullptr, fan, c);
}

}  // namespace rt
