#pragma once
// Drives the runtime's main camera from a scene node, so that tweens and shakes can move the
// camera like any object.
#include "runtime/core/Component.h"

class ActionCamera : public rt::Component {
  public:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();
};
