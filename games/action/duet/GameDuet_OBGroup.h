#pragma once
// One pooled group of obstacles of the Duet course. It starts its motion when it comes within
// 4 units above the camera and goes back to the top of the course once it has moved and
// fallen 6 units below the camera.
#include <vector>

#include "core/MyEvent.h"
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

class GameDuet_Control;

class GameDuet_OBGroup : public rt::Component {
  public:
    static constexpr float kStartMovingAbove = 4;
    static constexpr float kRecycleBelow = -6;

    GameDuet_Control* _CONTROL = nullptr;
    std::vector<rt::Node*> _AllMyObstacles;
    std::vector<rt::Color> _CLPool;
    bool imMoving = false;
    float cDistance = 0;
    MyEvent _EVCallTheMoveOn, _EVCallTheMoveOff, _EVVarious;

    // Names every descendant "Container", except the parts with a body: those are named
    // "OBSTACLE" (what the characters' relays match) and listed.
    void AddObsChildToList();
    // New colour, at rest, a new variation of the layout.
    void RenewMe();
    void LateUpdate() override;
};
