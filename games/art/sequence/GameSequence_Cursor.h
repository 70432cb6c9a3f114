#pragma once
// The play cursor of the sequence board: a line across the lanes with a knob on top. Dragging
// it pauses the board and moves it along the timeline.
#include <functional>
#include "runtime/core/Component.h"
#include "runtime/input/PointerHandler.h"

class GameSequence_Cursor : public rt::Component, public rt::PointerHandler {
  public:
    // The cursor's board x now, and the report of a drag to board x (begin: the drag starts).
    std::function<float()> currentX;
    std::function<void(float x, bool begin)> onDragged;

    // Moves the cursor to board x (from the board's left edge).
    void ToNewAnchorPostion(float nX);

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const rt::PointerEvent& e) override;
    void OnDrag(const rt::PointerEvent& e) override;

  private:
    float grabX_ = 0;
};
