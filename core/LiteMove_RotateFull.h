#pragma once
// Spins a world object by a fixed angle every frame, optionally reversing now and then.
#include "core/LiteRotator.h"

class LiteMove_RotateFull : public LiteRotator {
  public:
    LiteMove_RotateFull() { rAngle = 0.2f; }  // world objects turn slowly by default
};
