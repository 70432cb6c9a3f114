/*
 * Ties a service's handle to a canvas node through a PanelDriver, which forwards ticks and the
 * node's end. The pointers here are non-null only while the panel is open.
 */
#include "runtime/platform/OverlayPanel.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/platform/CompletionQueue.h"
#include "runtime/platform/PanelDriver.h"
#include "runtime/ui/Canvas.h"

namespace rt {

OverlayPanel::~OverlayPanel() {
    Close();
}

Node& OverlayPanel::Open(const std::string& name, int sortOrder) {
    Close();
    Engine& e = Engine::Get();
    CompletionQueue::Attach();
    Node& root = MakeCanvas(e.PersistentRoot(), name, sortOrder);
    node_ = &root;
    driver_ = &root.Add<PanelDriver>();
    // Copies: the owner may close or reopen the panel from inside its callbacks.
    driver_->onTick = [this](float dt) {
        auto fn = onTick;
        if (fn) fn(dt);
    };
    // The pointers are cleared first, so the owner's callback already sees a closed panel and may
    // open a new one.
    driver_->onGone = [this] {
        node_ = nullptr;
        driver_ = nullptr;
        auto fn = onGone;
        if (fn) fn();
    };
    return root;
}

void OverlayPanel::Close() {
    // Unhooked before Destroy(), so a deliberate close doesn't reach the owner as onGone.
    if (driver_) {
        driver_->onTick = nullptr;
        driver_->onGone = nullptr;
    }
    if (node_) node_->Destroy();
    node_ = nullptr;
    driver_ = nullptr;
}

}  // namespace rt
