#pragma once
// Pointer events routed to widgets. A component that handles pointers derives from
// PointerHandler as well as Component and says which events it wants.
#include "runtime/core/Math.h"

namespace rt {

class Node;

struct PointerEvent {
    int pointerId = 0;
    Vec2 position;       // canvas units
    Vec2 delta;          // since the last event of this pointer (canvas units)
    Vec2 pressPosition;  // where the pointer went down
    Node* pressTarget = nullptr;
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual bool WantsClick() const { return false; }
    virtual bool WantsDrag() const { return false; }
    virtual bool WantsPress() const { return false; }  // down / up without a click
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace rt
