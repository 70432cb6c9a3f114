#pragma once
// A small effect for the effect pool: the node's sprites swell and fade out over its
// lifetime, replayed from the start each time the node is shown again.
#include "runtime/core/Component.h"

class ActionPuff : public rt::Component {
  public:
    float lifetime = 0.45f;
    float startScale = 0.4f, endScale = 1.3f;
    float startAlpha = 0.8f;

    void OnEnable() override;
    void Update() override;

  private:
    void Apply(float t);
    float age_ = 0;
};
