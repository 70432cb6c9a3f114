#pragma once
// One pooled planet of the Planet column: live (a pointer, spins while the member rides it)
// or a skull; some patrol sideways. Below the screen it goes back on top of the column.
#include "runtime/core/Component.h"

namespace rt {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace rt
class GamePlanet_Control;
class LiteMove_PathMove;
class MyTRIGGER2D;

class GamePlanet_Planet : public rt::Component {
  public:
    GamePlanet_Control* _CONTROL = nullptr;
    rt::SpriteRenderer* _MyBody = nullptr;
    rt::SpriteRenderer* _MyArrow = nullptr;
    rt::Node* _MySkull = nullptr;
    rt::Rigidbody2D* _MyRigid = nullptr;
    MyTRIGGER2D* _TriggerHelper = nullptr;
    LiteMove_PathMove* _MyPatrolMovement = nullptr;
    bool _IAmTheDead = false;
    float rFORCE = 120;  // spin torque

    void InitMe(GamePlanet_Control& control, rt::Node& player);
    void CustomizeMe(bool dead, rt::Color colour, float scale, float torque, bool moving);
    void TheCharacterLandedOnMe();
    void TheCharacterEscapeMe();
    void LateUpdate() override;
};
