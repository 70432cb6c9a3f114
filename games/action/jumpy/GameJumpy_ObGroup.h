#pragma once
// One pooled obstacle group of the Jumpy column. Its sliders and spinners start when the group
// comes within 5 units above the camera centre; once it has moved and is 6 units below the
// centre it goes back to the top of the column, renewed.
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

class GameJumpy_Control;
class LiteMove_PathMove;
class LiteMove_RotateFull;

class GameJumpy_ObGroup : public rt::Component {
  public:
    static constexpr float kStartMovingAbove = 5;
    static constexpr float kRecycleBelow = -6;

    GameJumpy_Control* _CONTROL = nullptr;
    std::vector<rt::Color> _CLPool;
    bool imMoving = false;
    std::vector<rt::Node*> _AllMyObstacles;
    std::vector<LiteMove_PathMove*> _AllLiteMove;
    std::vector<LiteMove_RotateFull*> _AllLiteRotate;
    float cDistance = 0;

    // Walks the group depth first: every descendant is named "Container", except the parts
    // with a body, which are named "OBSTACLE" (what the member's relay matches) and listed;
    // the sliders and spinners met on the way are listed too.
    void AddObsChildToList(rt::Node& theParent);
    // A new colour, at rest, every slider and spinner reversed, so that consecutive uses of
    // the group alternate their directions.
    void RenewMe();
    // Switches every slider and spinner of the group on or off.
    void LetCallTheMove(bool on);
    void LateUpdate() override;
};
