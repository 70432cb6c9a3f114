#pragma once
// Moves an ordinary object along local positions at a constant speed, round and round,
// after all updates of the frame.
#include <vector>

#include "runtime/core/Component.h"

class LiteMove_PathMove : public rt::Component {
  public:
    bool _ENABLE = true;
    float _SPEED = 0.5f;  // world units per second
    std::vector<rt::Vec2> _PathPoint;
    int pCOUNT = 0;

    void ChangeMyStatus(bool nStatus) { _ENABLE = nStatus; }
    void ResetToFirstPoint();
    // The same points in reverse order, starting again from the (new) first.
    void ReverseMyPoint();
    void LateUpdate() override;
};
