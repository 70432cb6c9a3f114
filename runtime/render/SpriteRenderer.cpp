/*
 * Places a sprite's quad around its pivot in the node's own space. WorldBounds puts the four
 * corners through the node's world matrix for the visibility test, while Draw puts the same
 * corners through the context's screen matrix and pairs them with texture coordinates for
 * DrawQuad. Without a valid sprite both use size and a centred pivot.
 */
#include "runtime/render/SpriteRenderer.h"

#include <algorithm>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderer.h"

namespace rt {

Vec2 SpriteRenderer::LocalSize() const {
    if (!sprite.Valid()) return size;
    // 200 pixels at 100 pixels per unit give 2 units.
    return sprite.PixelSize() / sprite.pixelsPerUnit;
}

Rect SpriteRenderer::WorldBounds() const {
    Vec2 s = LocalSize();
    Vec2 pv = sprite.Valid() ? sprite.pivot : Vec2{0.5f, 0.5f};
    Affine m = node().WorldMatrix();
    Vec2 c[4] = {m.Apply({-pv.x * s.x, -pv.y * s.y}), m.Apply({(1 - pv.x) * s.x, -pv.y * s.y}),
                 m.Apply({(1 - pv.x) * s.x, (1 - pv.y) * s.y}),
                 m.Apply({-pv.x * s.x, (1 - pv.y) * s.y})};
    // An upright box has to cover a rotated quad, so the bounds can be larger than the quad.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool SpriteRenderer::IsVisible() const {
    if (!ActiveAndEnabled()) return false;
    return WorldBounds().Overlaps(engine().GetCamera().ViewRect());
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    Vec2 s = LocalSize();
    Vec2 pv = sprite.Valid() ? sprite.pivot : Vec2{0.5f, 0.5f};
    Vec2 local[4] = {{-pv.x * s.x, -pv.y * s.y},
                     {(1 - pv.x) * s.x, -pv.y * s.y},
                     {(1 - pv.x) * s.x, (1 - pv.y) * s.y},
                     {-pv.x * s.x, (1 - pv.y) * s.y}};
    Vec2 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = ctx.toScreen.Apply(local[i]);
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sprite.Valid()) {
        float tw = float(sprite.texture->Width()), th = float(sprite.texture->Height());
        u0 = sprite.pixels.x / tw;
        u1 = (sprite.pixels.x + sprite.pixels.w) / tw;
        v0 = sprite.pixels.y / th;  // top
        v1 = (sprite.pixels.y + sprite.pixels.h) / th;
    }
    // Swapping coordinates mirrors the picture inside an unchanged quad, so a flip moves neither
    // pivot nor bounds.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Corners start at the lower left and v grows downward, so the bottom pair takes v1.
    Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    Color c = color;
    c.a *= ctx.alpha;
    ctx.renderer.DrawQuad(sprite.Valid() ? sprite.texture.get() : nullptr, screen, uv, c);
}

}  // namespace rt
