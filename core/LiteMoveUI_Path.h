#pragma once
// Moves a user-interface rect along anchored positions at a constant speed, after all
// updates of the frame. Arriving at a point and heading for the next take separate frames.
#include <vector>

#include "core/MyEvent.h"
#include "runtime/core/Component.h"

class LiteMoveUI_Path : public rt::Component {
  public:
    bool _ENABLE = true;
    float _SPEED = 320;  // canvas units per second
    std::vector<rt::Vec2> _PathPoint;
    int pCOUNT = 0;  // the point being approached
    bool _LoopMove = false;
    MyEvent _EVEndPosition;  // once per pass over the last point

    void ChangeMyStatus(bool nStatus) { _ENABLE = nStatus; }
    // After a non-looping path ended pCOUNT lies past the last point: reset before enabling.
    void ResetToFirstPoint();
    void LateUpdate() override;
};
