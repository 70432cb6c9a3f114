#pragma once
// Controller of a scene that is not built yet (a game, a challenge or a viewer): it says so
// and offers the way back home, through the overlay's back-home button when the overlay
// exists and through its own button otherwise.
#include "runtime/core/Component.h"

namespace rt {
class Node;
}

class ComingSoonControl : public rt::Component {
  public:
    rt::Node* _OwnBackHome = nullptr;  // shown only without the overlay
    void Start() override;
    void ClickGoHome();
};
