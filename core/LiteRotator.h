#pragma once
// Spins its node by a fixed angle every frame (not scaled by frame time), after all updates,
// optionally reversing now and then. Shared by the rect spinner and the world spinner.
#include "runtime/core/Component.h"

class LiteRotator : public rt::Component {
  public:
    bool _ENABLE = true;
    float rAngle = 10;  // degrees per frame
    bool _VariDirection = false;
    double _TForChangeDirection = 0;  // game-clock second of the next reversal
    float _StepChangeDirectionMin = 0.6f;
    float _StepChangeDirectionMax = 1.6f;

    void ChangeMyStatus(bool nStatus) { _ENABLE = nStatus; }
    void ReverseMyAnge() { rAngle = -rAngle; }
    void SetMyAngle(float _Ang);
    void LateUpdate() override;
};
