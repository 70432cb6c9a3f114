#pragma once
// Fades a whole subtree and controls whether it takes input. A non-interactable group
// lets pointers pass through to what lies below, as does one that does not block rays.
#include "runtime/core/Component.h"

namespace rt {

class FadeGroup : public Component {
  public:
    explicit FadeGroup(float a = 1) : alpha(a) {}
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};

}  // namespace rt
