#pragma once
// A pooled monster of the UpDown game: crosses the screen along its two-point path, then
// hides and goes back to its first point so that the pool can use it again.
#include "runtime/core/Component.h"

class LiteMove_PathMove;

class GameUpDown_Monster : public rt::Component {
  public:
    LiteMove_PathMove* _Mover = nullptr;

    // Sends the monster from one point to the other at a speed (world units per second).
    void Launch(rt::Vec2 from, rt::Vec2 to, float speed);
    // The end of the path: hidden, at rest, back at the first point.
    void EndOfPath();
    bool Free() const;
    void LateUpdate() override;
};
