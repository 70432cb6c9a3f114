#pragma once
// Takes the back key (Escape on the desktop, the phone's back button) while its node is
// active in the hierarchy. Like a tap, the key goes to one taker only: the topmost in draw
// order (the last one met walking the canvases as they are drawn), so an open dialog takes
// it before the screen below it.
#include <functional>

#include "runtime/core/Component.h"

namespace rt {

class Engine;

class BackHandler : public Component {
  public:
    explicit BackHandler(std::function<void()> onBack) : onBack(std::move(onBack)) {}
    std::function<void()> onBack;

    // Hands one back press to the topmost active handler; false when none takes it.
    static bool Dispatch(Engine& engine);
    // The handler that would take a back press now, or null.
    static BackHandler* Topmost(Engine& engine);
};

}  // namespace rt
