/*
 * Keeps a short history of the node's positions and turns it into screen quads. LateUpdate drops
 * expired points and records new ones; Draw copies that history to a scratch list, adds the node's
 * present position as a fresh point, and paints either a square per point or a quad per segment.
 * Width and colour both follow a point's age, from 0 when new to 1 when it expires.
 */
#include "runtime/render/Trail.h"

#include <vector>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderer.h"

namespace rt {

void Trail::Clear() {
    points_.clear();
}

// Points are stored oldest first, so the loop can stop at the first one still young enough.
void Trail::Forget(double now) {
    while (!points_.empty() && now - points_.front().time >= time) points_.pop_front();
}

void Trail::LateUpdate() {
    const double now = engine().Clock().time;
    Forget(now);
    // Expiry runs before this test, so a trail that stops emitting still empties.
    if (!emitting) return;
    Vec2 p = node().Position();
    if (points_.empty() || (p - points_.back().pos).LengthSq() >= minDistance * minDistance)
        points_.push_back({p, now});
}

void Trail::Draw(DrawContext& ctx) {
    const double now = engine().Clock().time;
    std::vector<Point>& pts = drawn_;
    pts.assign(points_.begin(), points_.end());
    Vec2 head = node().Position();
    if (pts.empty() || pts.back().pos != head) pts.push_back({head, now});
    // One point has no segment to draw as a ribbon, but it still makes a dot.
    if (pts.size() < 2 && !dots) return;
    // The points are in world (or canvas) space, not in the node's own space.
    const Affine toScreen =
        node().IsUI() ? engine().CanvasToScreen() : engine().GetCamera().WorldToScreen();
    auto ageOf = [&](const Point& p) { return time > 0 ? Clamp01(float(now - p.time) / time) : 1; };
    auto colorAt = [&](float age) {
        Color c = Color::Lerp(startColor, endColor, age);
        return Color{c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a * ctx.alpha};
    };
    if (dots) {
        const Texture* tex = dotSprite.Valid() ? dotSprite.texture.get() : nullptr;
        Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (const Point& p : pts) {
            float age = ageOf(p);
            float h = 0.5f * Lerp(startWidth, endWidth, age);
            Vec2 q[4] = {toScreen.Apply(p.pos + Vec2{-h, -h}), toScreen.Apply(p.pos + Vec2{h, -h}),
                         toScreen.Apply(p.pos + Vec2{h, h}), toScreen.Apply(p.pos + Vec2{-h, h})};
            ctx.renderer.DrawQuad(tex, q, uv, colorAt(age));
        }
        return;
    }
    // Each point's side offset follows the mean direction of its two segments, so that
    // neighbouring quads share their edges.
    const size_t n = pts.size();
    std::vector<Vec2>& side = side_;
    side.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // The first and last points stand in for their missing neighbour, so the ends follow their
        // one segment.
        Vec2 a = pts[i > 0 ? i - 1 : 0].pos, b = pts[i + 1 < n ? i + 1 : n - 1].pos;
        Vec2 d = (b - a).Normalized();
        float half = 0.5f * Lerp(startWidth, endWidth, ageOf(pts[i]));
        // The direction turned a quarter: (1, 0) with half 0.1 gives (0, 0.1).
        side[i] = Vec2{-d.y, d.x} * half;
    }
    Vec2 uv[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    for (size_t i = 0; i + 1 < n; ++i) {
        if (pts[i].pos == pts[i + 1].pos) continue;
        Vec2 q[4] = {
            toScreen.Apply(pts[i].pos - side[i]), toScreen.Apply(pts[i + 1].pos - side[i + 1]),
            toScreen.Apply(pts[i + 1].pos + side[i + 1]), toScreen.Apply(pts[i].pos + side[i])};
        // A quad has one colour, taken at the mean age of its ends: 0.25 and 0.75 give 0.5.
        float age = 0.5f * (ageOf(pts[i]) + ageOf(pts[i + 1]));
        ctx.renderer.DrawQuad(nullptr, q, uv, colorAt(age));
    }
}

}  // namespace rt
