#pragma once
// Scrolls a content node inside a viewport (the node carrying this component, usually with
// a Mask and a raycast graphic so that drags anywhere in it count). The content follows
// the finger on the enabled axes, keeps moving after release and slows down (inertia), and
// never leaves the viewport: content smaller than the viewport rests at its top (and left).
// Buttons in the content still click on a tap; a drag cancels their press.
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/input/PointerHandler.h"

namespace rt {

class Node;

class ScrollView : public Component, public PointerHandler {
  public:
    Node* content = nullptr;  // a child of the viewport
    bool vertical = true;
    bool horizontal = false;
    bool inertia = true;
    // Share of the velocity left after one second of free movement.
    float decelerationRate = 0.135f;

    void ScrollToTop();
    // 0..1 on each axis: x 0 shows the left edge, y 1 shows the top. An axis whose content
    // fits the viewport reads x 0, y 1.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    // Moves the content by a distance in canvas units (a mouse wheel, arrow keys).
    void ScrollBy(Vec2 canvasDelta);
    Vec2 Velocity() const { return velocity_; }  // viewport units per second
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    bool WantsDrag() const override { return true; }
    bool WantsPress() const override { return true; }
    void OnPointerDown(const PointerEvent&) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Bounds {
        Vec2 min, max;
    };
    Bounds ContentBounds() const;  // in the viewport's space
    // Moves the content by a delta in the viewport's space on the enabled axes.
    void MoveContent(Vec2 delta);
    // Puts the content back inside the viewport; returns the correction applied.
    Vec2 Clamp();
    bool dragging_ = false;
    Vec2 velocity_{};
    Vec2 lastPosition_{};
};

}  // namespace rt
