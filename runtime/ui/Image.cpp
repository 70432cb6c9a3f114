#include "runtime/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "runtime/core/Node.h"
#include "runtime/render/Renderer.h"

namespace rt {

Rect Image::DrawRect() const {
    Rect r = node().LocalRect();
    if (!preserveAspect || !sprite.Valid() || sprite.pixels.w <= 0 || sprite.pixels.h <= 0)
        return r;
    float aspect = sprite.pixels.w / sprite.pixels.h;
    if (r.w / r.h > aspect) {
        float w = r.h * aspect;
        return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
    }
    float h = r.w / aspect;
    return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

void Image::Draw(DrawContext& ctx) {
    Rect r = DrawRect();
    float u0 = 0, vTop = 0, u1 = 1, vBottom = 1;
    const Texture* tex = nullptr;
    if (sprite.Valid()) {
        tex = sprite.texture.get();
        float tw = float(tex->Width()), th = float(tex->Height());
        u0 = sprite.pixels.x / tw;
        u1 = (sprite.pixels.x + sprite.pixels.w) / tw;
        vTop = sprite.pixels.y / th;
        vBottom = (sprite.pixels.y + sprite.pixels.h) / th;
    }
    Color c = color;
    c.a *= ctx.alpha;
    // Local point (fraction fx, fy of the rect) -> vertex.
    auto vert = [&](float fx, float fy) {
        Vec2 p{r.x + fx * r.w, r.y + fy * r.h};
        return DrawVertex{ctx.toScreen.Apply(p), {Lerp(u0, u1, fx), Lerp(vBottom, vTop, fy)}};
    };
    float f = fillMethod == FillMethod::None ? 1 : Clamp01(fillAmount);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Radial360 && f < 1) {
        // A fan from the centre, starting at the top and sweeping by f of a turn.
        // At most 64 steps: the fan fits on the stack, and a spinner costs no allocation.
        const int steps = std::clamp(int(std::ceil(f * 64)), 2, 64);
        std::array<DrawVertex, 66> fan;
        size_t count = 0;
        fan[count++] = vert(0.5f, 0.5f);
        for (int i = 0; i <= steps; ++i) {
            float a = (fillClockwise ? -1.0f : 1.0f) * 2 * kPi * f * float(i) / float(steps);
            float dx = std::sin(-a), dy = std::cos(a);
            // Project the direction onto the rect's border (square in fraction space).
            float m = std::max(std::fabs(dx), std::fabs(dy));
            fan[count++] = vert(0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m);
        }
        // Draw as triangles so that a sweep over half a turn stays correct (not convex).
        for (size_t i = 1; i + 1 < count; ++i) {
            const DrawVertex tri[3] = {fan[0], fan[i], fan[i + 1]};
            ctx.renderer.DrawPolygon(tex, tri, 3, c);
        }
        return;
    }
    float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    if (fillMethod == FillMethod::Horizontal) {
        if (fillFromEnd)
            x0 = 1 - f;
        else
            x1 = f;
    } else if (fillMethod == FillMethod::Vertical) {
        if (fillFromEnd)
            y0 = 1 - f;
        else
            y1 = f;
    }
    const DrawVertex quad[4] = {vert(x0, y0), vert(x1, y0), vert(x1, y1), vert(x0, y1)};
    ctx.renderer.DrawPolygon(tex, quad, 4, c);
}

}  // namespace rt
