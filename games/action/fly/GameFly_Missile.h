#pragma once
// A turret's missile: in flight after its turret fires, and handed back to the turret (to be
// aimed and fired again) once it has left the screen.
#include "runtime/core/Component.h"

namespace rt {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace rt
class GameFly_Enemy;

class GameFly_Missile : public rt::Component {
  public:
    GameFly_Enemy* myDAD = nullptr;
    bool imActivated = false;
    rt::SpriteRenderer* myRender = nullptr;
    rt::Rigidbody2D* myBody = nullptr;

    void LateUpdate() override;
};
