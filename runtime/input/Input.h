#pragma once
// Pointer state per frame. Events arrive from SDL (mouse and fingers) or from the headless
// driver and tests; BeginFrame applies them in order, and the event system routes each one.
#include <vector>

#include "runtime/core/Math.h"

namespace rt {

enum class PointerPhase { Down, Move, Up };

struct PointerRawEvent {
    int id;
    PointerPhase phase;
    Vec2 pixel;
};

struct PointerState {
    int id = -1;
    bool down = false;  // went down this frame
    bool held = false;  // is down now
    bool up = false;    // went up this frame
    // A widget took this press (a button under it): the press is the widget's, never a tap
    // of the game below, however short it was.
    bool consumed = false;
    Vec2 pixel;
    Vec2 canvas;
};

class Input {
  public:
    // The mouse is pointer 0; touches use 1 + their finger index.
    void Push(int id, PointerPhase phase, Vec2 pixel) { queue_.push_back({id, phase, pixel}); }
    // Applies queued events; returns them for routing.
    std::vector<PointerRawEvent> BeginFrame();
    // The first pointer that is held or changed this frame (the mouse, or the first touch).
    const PointerState& Primary() const;
    const std::vector<PointerState>& Pointers() const { return pointers_; }
    // A press that went down this frame and that no widget took.
    bool GetPointerDown() const { return Primary().down && !Primary().consumed; }
    bool GetPointer() const { return Primary().held; }
    bool GetPointerUp() const { return Primary().up; }
    Vec2 PointerCanvas() const { return Primary().canvas; }
    Vec2 PointerPixel() const { return Primary().pixel; }
    int HeldCount() const;
    // Marks the current press of a pointer as taken by a widget (the event system does).
    void Consume(int id);
    // Keys (SDL key codes) that went down this frame; the back key closes dialogs.
    void PushKey(int key) { keysQueued_.push_back(key); }
    bool KeyDown(int key) const;
    // Escape on the desktop or the phone's back button went down this frame.
    bool BackPressed() const;

  private:
    PointerState& StateOf(int id);
    std::vector<PointerRawEvent> queue_;
    std::vector<PointerState> pointers_;
    std::vector<int> keysQueued_, keys_;
    int primaryId_ = -1;
};

}  // namespace rt
