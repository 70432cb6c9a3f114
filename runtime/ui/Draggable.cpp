#include "runtime/ui/Draggable.h"

#include "runtime/core/Node.h"

namespace rt {

void Draggable::Follow(Vec2 pointer) {
    if (moveWithPointer) node().SetPosition(pointer + offset_);
}

void Draggable::OnBeginDrag(const PointerEvent& e) {
    if (!interactable || !ActiveAndEnabled()) return;
    dragging_ = true;
    start_ = node().Position();
    offset_ = keepGrabOffset ? start_ - e.pressPosition : Vec2{};
    if (bringToFront) node().SetAsLastSibling();
    Follow(e.position);  // the drag starts past a small threshold: catch up
    if (onBeginDrag) onBeginDrag(e);
}

void Draggable::OnDrag(const PointerEvent& e) {
    if (!dragging_ || !ActiveAndEnabled()) return;
    Follow(e.position);
    if (onDrag) onDrag(e);
}

void Draggable::OnEndDrag(const PointerEvent& e) {
    if (!dragging_) return;
    dragging_ = false;
    if (ActiveAndEnabled()) Follow(e.position);
    if (onEndDrag) onEndDrag(e);
}

void Draggable::OnDisable() {
    // Hidden mid-drag: the gesture is over for this node (no end callback on a hidden node).
    dragging_ = false;
}

}  // namespace rt
