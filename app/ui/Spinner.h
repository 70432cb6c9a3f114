#pragma once
// Turns its node at a steady speed in real time. A component rather than a tween, so that a
// game stopping all tweens (or pausing the clock) never freezes a loading indicator.
#include "runtime/core/Component.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"

class Spinner : public rt::Component {
  public:
    float degreesPerSecond = -320;
    void Update() override {
        node().SetLocalRotation(node().LocalRotation() +
                                degreesPerSecond * rt::Time().unscaledDeltaTime);
    }
};
