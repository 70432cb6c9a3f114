#include "runtime/platform/PanelDriver.h"

#include "runtime/core/Engine.h"

namespace rt {

PanelDriver::~PanelDriver() {
    auto fn = std::move(onGone);
    if (fn) fn();
}

void PanelDriver::Update() {
    // A copy: the tick may close the panel, which clears onTick.
    auto fn = onTick;
    if (fn) fn(engine().Clock().unscaledDeltaTime);
}

}  // namespace rt
