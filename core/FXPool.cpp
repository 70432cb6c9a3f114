#include "core/FXPool.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"

FXPool& FXPool::Get() {
    rt::Node& root = rt::Engine::Get().SceneRoot();
    for (auto& child : root.Children())
        if (!child->IsDestroyed() && child->Name() == kNodeName)
            if (auto* pool = child->Get<FXPool>()) return *pool;
    return root.AddChild(kNodeName).Add<FXPool>();
}

rt::Node& FXPool::Spawn(const FXTemplate& fx, rt::Vec2 position) {
    // Indices, not pointers: building or showing an instance runs its components, which may
    // spawn more of the same kind and so grow the list.
    Kind& kind = kinds_[fx.name];
    std::vector<Instance>& instances = kind.instances;
    size_t chosen = instances.size();
    for (size_t i = 0; i < instances.size(); ++i)
        if (!instances[i].node->ActiveSelf()) {
            chosen = i;
            break;
        }
    if (chosen == instances.size() && instances.size() < kMaxInstances) {
        rt::Node& n = node().AddChild(fx.name);
        n.SetActive(false);  // built hidden: showing it below plays it once
        if (fx.build) fx.build(n);
        instances.push_back({&n, -1});
        chosen = instances.size() - 1;
    } else if (chosen == instances.size()) {
        chosen = kind.next;
        kind.next = (kind.next + 1) % instances.size();
    }
    rt::Node& n = *instances[chosen].node;
    n.SetPosition(position);
    // Hidden and shown again so that the effect replays from its start.
    n.SetActive(false);
    n.SetActive(true);
    instances[chosen].hideAt = fx.lifetime > 0 ? rt::Time().time + fx.lifetime : -1;
    return n;
}

void FXPool::Update() {
    double now = rt::Time().time;
    for (auto& [name, kind] : kinds_)
        for (size_t i = 0; i < kind.instances.size(); ++i) {  // hiding runs OnDisable
            Instance& inst = kind.instances[i];
            if (inst.hideAt >= 0 && now >= inst.hideAt && inst.node->ActiveSelf()) {
                inst.hideAt = -1;
                inst.node->SetActive(false);
            }
        }
}

size_t FXPool::InstanceCount(const std::string& name) const {
    auto it = kinds_.find(name);
    return it == kinds_.end() ? 0 : it->second.instances.size();
}
