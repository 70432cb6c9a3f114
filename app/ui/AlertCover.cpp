#include "app/ui/AlertCover.h"

#include <algorithm>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"

namespace alert_cover {

namespace {

class ModalLayer : public rt::Component {};

struct State {
    rt::Engine* engine = nullptr;  // the covers of an engine that is gone are void
    int depth = 0;
    std::vector<rt::Node*> hidden;
};

State& Current() {
    static State s;
    rt::Engine* e = rt::Engine::Current();
    if (s.engine != e) s = State{e};
    return s;
}

}  // namespace

void MarkModal(rt::Node& modal) {
    if (!modal.Get<ModalLayer>()) modal.Add<ModalLayer>();
}

void Cover() {
    State& s = Current();
    if (!s.engine) return;
    ++s.depth;
    s.engine->ForEachNode(
        [&](rt::Node& n) {
            if (n.Get<ModalLayer>() && n.ActiveInHierarchy()) s.hidden.push_back(&n);
        },
        true);
    for (rt::Node* n : s.hidden) n->SetActive(false);
}

void Uncover() {
    State& s = Current();
    if (!s.engine || s.depth == 0) return;
    if (--s.depth > 0) return;
    std::vector<rt::Node*> hidden = std::move(s.hidden);
    s.hidden.clear();
    // Only layers that still exist: the scene may have been replaced while the alert was open.
    s.engine->ForEachNode(
        [&](rt::Node& n) {
            if (!n.IsDestroyed() && std::find(hidden.begin(), hidden.end(), &n) != hidden.end())
                n.SetActive(true);
        },
        false);
}

void Forget() {
    Current().hidden.clear();
}

}  // namespace alert_cover
