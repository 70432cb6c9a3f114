#pragma once
// One pooled pad of the Drop column: shows one of its looks, and goes back to the bottom of
// the column once it has left the view above the camera.
#include <vector>

#include "runtime/core/Component.h"

class GameDrop_Control;

class GameDrop_Pad : public rt::Component {
  public:
    GameDrop_Control* _CONTROL = nullptr;
    std::vector<rt::Node*> _MyPads;  // the alternative looks, one shown at a time
    float cDistance = 0;

    // Shows one look at random.
    void RenewMe();
    void LateUpdate() override;
};
