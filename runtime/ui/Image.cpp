#include "runtime/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "runtime/core/Node.h"
#include "runtime/render/Renderer.h"

namespace rt {

namespace {

// The four stops of a nine-slice along one axis: local positions and texture coordinates.
struct SliceAxis {
    float pos[4];
    float tex[4];
    // The texture coordinate of a local position (piecewise linear between the stops).
    float TexAt(float p) const {
        int i = p <= pos[1] ? 0 : p <= pos[2] ? 1 : 2;
        float span = pos[i + 1] - pos[i];
        float t = span > 0 ? Clamp01((p - pos[i]) / span) : 0;
        return Lerp(tex[i], tex[i + 1], t);
    }
};

}  // namespace

Rect Image::DrawRect() const {
    Rect r = node().LocalRect();
    // A nine-slice stretches to its rect: its texture's aspect says nothing of its shape.
    if (!preserveAspect || !sprite.Valid() || sprite.Sliced() || sprite.pixels.w <= 0 ||
        sprite.pixels.h <= 0)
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
    // A nine-slice: the borders keep one local unit a pixel, all scaled down alike when the
    // rect is smaller than two borders (so rounded corners stay round).
    const bool sliced = tex && sprite.Sliced();
    SliceAxis sx{}, sy{};
    if (sliced) {
        const SpriteBorder& b = sprite.border;
        float k = 1;
        if (b.left + b.right > r.w) k = std::min(k, r.w / (b.left + b.right));
        if (b.bottom + b.top > r.h) k = std::min(k, r.h / (b.bottom + b.top));
        k = std::max(k, 0.0f);
        float tw = float(tex->Width()), th = float(tex->Height());
        const Rect& px = sprite.pixels;
        sx = {{r.x, r.x + b.left * k, r.x + r.w - b.right * k, r.x + r.w},
              {u0, (px.x + b.left) / tw, (px.x + px.w - b.right) / tw, u1}};
        sy = {{r.y, r.y + b.bottom * k, r.y + r.h - b.top * k, r.y + r.h},
              {vBottom, (px.y + px.h - b.bottom) / th, (px.y + b.top) / th, vTop}};
    }
    // Local point (fraction fx, fy of the rect) -> vertex.
    auto vert = [&](float fx, float fy) {
        Vec2 p{r.x + fx * r.w, r.y + fy * r.h};
        Vec2 uv = sliced ? Vec2{sx.TexAt(p.x), sy.TexAt(p.y)}
                         : Vec2{Lerp(u0, u1, fx), Lerp(vBottom, vTop, fy)};
        return DrawVertex{ctx.toScreen.Apply(p), uv};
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
    if (!sliced) {
        const DrawVertex quad[4] = {vert(x0, y0), vert(x1, y0), vert(x1, y1), vert(x0, y1)};
        ctx.renderer.DrawPolygon(tex, quad, 4, c);
        return;
    }
    // Nine cells, each cut to the filled part of the rect.
    const float left = r.x + x0 * r.w, right = r.x + x1 * r.w;
    const float bottom = r.y + y0 * r.h, top = r.y + y1 * r.h;
    for (int j = 0; j < 3; ++j) {
        float ya = std::max(sy.pos[j], bottom), yb = std::min(sy.pos[j + 1], top);
        if (yb - ya <= 1e-4f) continue;
        for (int i = 0; i < 3; ++i) {
            float xa = std::max(sx.pos[i], left), xb = std::min(sx.pos[i + 1], right);
            if (xb - xa <= 1e-4f) continue;
            auto at = [&](float x, float y) {
                return DrawVertex{ctx.toScreen.Apply({x, y}), {sx.TexAt(x), sy.TexAt(y)}};
            };
            const DrawVertex cell[4] = {at(xa, ya), at(xb, ya), at(xb, yb), at(xa, yb)};
            ctx.renderer.DrawPolygon(tex, cell, 4, c);
        }
    }
}

}  // namespace rt
