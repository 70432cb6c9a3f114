/*
 * Turns pointer drags into content movement clamped to the viewport, and glides on after release.
 * Scrolling goes through MoveContent, which drops the disabled axes, and then Clamp. While
 * dragging, LateUpdate measures velocity_ from how far the content moved since lastPosition_;
 * after the drag it spends that velocity, and it clamps again to catch content that changed size.
 */
#include "runtime/ui/ScrollView.h"

#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"

namespace rt {

// Boxes the four transformed corners, so scaled or rotated content still gives an upright box.
// Callers check content for null first.
ScrollView::Bounds ScrollView::ContentBounds() const {
    Rect r = content->LocalRect();
    Affine m = content->LocalMatrix();
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}),
                 m.Apply({r.x, r.y + r.h})};
    Bounds b{c[0], c[0]};
    for (const Vec2& p : c) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

void ScrollView::MoveContent(Vec2 delta) {
    if (!content) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    content->SetAnchoredPosition(content->AnchoredPosition() + delta);
}

Vec2 ScrollView::Clamp() {
    if (!content) return {};
    Bounds b = ContentBounds();
    Rect v = node().LocalRect();
    Vec2 fix{};
    if (vertical) {
        float top = v.y + v.h;
        // Content that is shorter than the viewport, or has slid below its top edge, is aligned to
        // the top: viewport 0 to 400 and content top at 380 give fix.y = 20.
        if (b.max.y - b.min.y <= v.h || b.max.y < top)
            fix.y = top - b.max.y;
        else if (b.min.y > v.y)
            fix.y = v.y - b.min.y;
    }
    if (horizontal) {
        float right = v.x + v.w;
        if (b.max.x - b.min.x <= v.w || b.min.x > v.x)
            fix.x = v.x - b.min.x;
        else if (b.max.x < right)
            fix.x = right - b.max.x;
    }
    if (fix.x != 0 || fix.y != 0) content->SetAnchoredPosition(content->AnchoredPosition() + fix);
    return fix;
}

void ScrollView::ScrollToTop() {
    velocity_ = {};
    if (!content) return;
    Bounds b = ContentBounds();
    Rect v = node().LocalRect();
    MoveContent({v.x - b.min.x, v.y + v.h - b.max.y});
    Clamp();
}

Vec2 ScrollView::NormalizedPosition() const {
    if (!content) return {0, 1};
    Bounds b = ContentBounds();
    Rect v = node().LocalRect();
    float rangeX = (b.max.x - b.min.x) - v.w, rangeY = (b.max.y - b.min.y) - v.h;
    Vec2 p{0, 1};
    if (rangeX > 0) p.x = Clamp01((v.x - b.min.x) / rangeX);
    // Viewport 0 to 400 and content 1000 tall leave a range of 600: content bottom at -600 reads 1
    // (top), at 0 it reads 0.
    if (rangeY > 0) p.y = Clamp01((v.y - b.min.y) / rangeY);
    return p;
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    if (!content) return;
    velocity_ = {};
    Bounds b = ContentBounds();
    Rect v = node().LocalRect();
    float rangeX = (b.max.x - b.min.x) - v.w, rangeY = (b.max.y - b.min.y) - v.h;
    Vec2 d{};
    if (rangeX > 0) d.x = (v.x - Clamp01(p.x) * rangeX) - b.min.x;
    if (rangeY > 0) d.y = (v.y - Clamp01(p.y) * rangeY) - b.min.y;
    MoveContent(d);
    Clamp();
}

void ScrollView::ScrollBy(Vec2 canvasDelta) {
    // A distance has no origin, so the inverse's scale and rotation apply but not its translation.
    MoveContent(node().WorldMatrix().Inverse().ApplyVector(canvasDelta));
    Clamp();
}

void ScrollView::OnPointerDown(const PointerEvent&) {
    velocity_ = {};  // a touch stops a list that is still gliding
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
    if (!content || !ActiveAndEnabled()) return;
    dragging_ = true;
    velocity_ = {};
    lastPosition_ = content->AnchoredPosition();
    // The drag starts past a small threshold: catch up with the finger up to this event,
    // whose own delta arrives through OnDrag.
    ScrollBy(e.position - e.delta - e.pressPosition);
}

void ScrollView::OnDrag(const PointerEvent& e) {
    if (!dragging_ || !ActiveAndEnabled()) return;
    ScrollBy(e.delta);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollView::LateUpdate() {
    if (!content) return;
    float dt = engine().Clock().unscaledDeltaTime;
    if (dt <= 0) return;
    if (dragging_) {
        // Smoothed finger speed, so that the release keeps the recent motion.
        Vec2 now = (content->AnchoredPosition() - lastPosition_) / dt;
        // At 60 frames a second each frame blends in about a sixth of the new speed; the cap keeps
        // a long frame from overshooting.
        velocity_ = Vec2::Lerp(velocity_, now, std::min(1.0f, dt * 10));
    } else if (inertia && (velocity_.x != 0 || velocity_.y != 0)) {
        MoveContent(velocity_ * dt);
        // The power makes the slowdown independent of the frame rate: a rate of 0.25 leaves half
        // the velocity after 0.5 s.
        velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        if (velocity_.Length() < 1) velocity_ = {};
    } else {
        velocity_ = {};
    }
    Vec2 fix = Clamp();
    // An axis held at an edge loses its speed, or it would keep pushing against that edge.
    if (fix.x != 0) velocity_.x = 0;
    if (fix.y != 0) velocity_.y = 0;
    lastPosition_ = content->AnchoredPosition();
}

}  // namespace rt
