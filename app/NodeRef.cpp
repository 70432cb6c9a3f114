/*
 * Each link shares a slot holding the node's address, and one system per engine keeps weak
 * references to the slots, grouped by node. When the engine reports a node's end, the system nulls
 * its slots; copies of a link share one slot and so go null together.
 */
#include "app/NodeRef.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/core/System.h"

namespace {

// Clears the links of a node when the engine reports its destruction.
class NodeRefSystem : public rt::System {
  public:
    void Track(rt::Node& node, const std::shared_ptr<rt::Node*>& slot) {
        auto& slots = slots_[&node];
        // Tested before the expired slots are purged: a known node has at least one entry here,
        // even a dead one, so it is counted once and not again for each new link.
        if (slots.empty()) ++node.LinkCount();  // ask the engine to report this node's end
        std::erase_if(slots, [](auto& w) { return w.expired(); });
        slots.push_back(slot);
    }
    void OnNodeDestroyed(rt::Node& n) override {
        auto it = slots_.find(&n);
        if (it == slots_.end()) return;
        for (auto& w : it->second)
            if (auto s = w.lock()) *s = nullptr;
        // A later node may get the same address and must start without these slots.
        slots_.erase(it);
    }

  private:
    std::unordered_map<rt::Node*, std::vector<std::weak_ptr<rt::Node*>>> slots_;
};

}  // namespace

namespace {
NodeRefSystem& SystemOf(rt::Engine& e) {
    if (auto* sys = e.GetSystem<NodeRefSystem>()) return *sys;
    return static_cast<NodeRefSystem&>(e.AddSystem(std::make_unique<NodeRefSystem>()));
}
}  // namespace

void NodeRef::Attach(rt::Engine& engine) {
    SystemOf(engine);
}

NodeRef::NodeRef(rt::Node* node) {
    rt::Engine* e = rt::Engine::Current();
    if (!node || node->IsDestroyed() || !e) return;
    slot_ = std::make_shared<rt::Node*>(node);
    SystemOf(*e).Track(*node, slot_);
}

rt::Node* NodeRef::Get() const {
    rt::Node* n = slot_ ? *slot_ : nullptr;
    return n && !n->IsDestroyed() ? n : nullptr;
}
