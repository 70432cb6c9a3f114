#pragma once
// Makes a node draggable with the pointer: forwards drag begin, drag and drag end (positions
// in canvas units) to callbacks, and moves the node with the pointer unless told not to.
// The node needs a raycast graphic (an Image) so that the pointer finds it.
#include <functional>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/input/PointerHandler.h"

namespace rt {

class Draggable : public Component, public PointerHandler {
  public:
    bool interactable = true;
    bool moveWithPointer = true;
    // Keep the distance between the finger and the node's pivot; off, the pivot jumps to
    // the finger.
    bool keepGrabOffset = true;
    bool bringToFront = false;  // last among its siblings while dragged, so drawn on top
    std::function<void(const PointerEvent&)> onBeginDrag, onDrag, onEndDrag;

    bool IsDragging() const { return dragging_; }
    // Where the node's pivot started the current (or last) drag, in canvas units.
    Vec2 StartPosition() const { return start_; }

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnDisable() override;

  private:
    void Follow(Vec2 pointer);
    bool dragging_ = false;
    Vec2 offset_{}, start_{};
};

}  // namespace rt
