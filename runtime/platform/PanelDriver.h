#pragma once
// Component on the root of a platform panel: ticks it with unscaled time (so adverts count
// down while the game is paused) and tells the owner when the node is freed.
#include <functional>

#include "runtime/core/Component.h"

namespace rt {

class PanelDriver : public Component {
  public:
    ~PanelDriver() override;
    std::function<void(float realDelta)> onTick;
    std::function<void()> onGone;
    void Update() override;
};

}  // namespace rt
