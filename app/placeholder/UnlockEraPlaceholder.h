#pragma once
// Stands in for the entry quiz ("Unlock-Era") until it is built: a title, a short notice and,
// in development runs only, a shortcut that marks the quiz as passed.
#include "runtime/core/Component.h"

namespace rt {
class Node;
}

class UnlockEraPlaceholder : public rt::Component {
  public:
    rt::Node* _DevUnlockBTN = nullptr;
    void Start() override;
    // Development runs only: stores "AllFeaturesUnlocked" = 1 and opens the home menu.
    void ClickUnlockAllFeatures();
};
