#include "runtime/ui/BackHandler.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/ui/EventSystem.h"

namespace rt {

namespace {
// Depth-first in draw order; the last handler met is the topmost. Canvases nested in the
// walk are left out: they are visited in their own sort order.
void Walk(Node& n, BackHandler*& top, bool isRoot) {
    if (!n.ActiveSelf() || n.IsDestroyed()) return;
    if (!isRoot && n.IsCanvasRoot()) return;
    if (auto* h = n.Get<BackHandler>(); h && h->Enabled() && h->onBack) top = h;
    for (size_t i = 0; i < n.Children().size(); ++i) Walk(*n.Children()[i], top, false);
}
}  // namespace

BackHandler* BackHandler::Topmost(Engine& engine) {
    BackHandler* top = nullptr;
    // World nodes are drawn below every canvas.
    Walk(engine.SceneRoot(), top, false);
    Walk(engine.PersistentRoot(), top, false);
    EventSystem::ForEachCanvas(engine, [&](Node& canvas) { Walk(canvas, top, true); });
    return top;
}

bool BackHandler::Dispatch(Engine& engine) {
    BackHandler* h = Topmost(engine);
    if (!h) return false;
    // A copy: the handler may destroy its own node (a dialog that closes by going away).
    std::function<void()> fn = h->onBack;
    fn();
    return true;
}

}  // namespace rt
