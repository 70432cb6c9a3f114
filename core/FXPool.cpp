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
    Kind& kind = kinds_[fx.name];
    Instance* chosen = nullptr;
    for (Instance& i : kind.instances)
        if (!i.node->ActiveSelf()) {
            chosen = &i;
            break;
        }
    if (!chosen && kind.instances.size() < kMaxInstances) {
        rt::Node& n = node().AddChild(fx.name);
        n.SetActive(false);  // built hidden: showing it below plays it once
        if (fx.build) fx.build(n);
        kind.instances.push_back({&n, -1});
        chosen = &kind.instances.back();
    }
    if (!chosen) {
        chosen = &kind.instances[kind.next];
        kind.next = (kind.next + 1) % kind.instances.size();
    }
    rt::Node& n = *chosen->node;
    n.SetPosition(position);
    // Hidden and shown again so that the effect replays from its start.
    n.SetActive(false);
    n.SetActive(true);
    chosen->hideAt = fx.lifetime > 0 ? rt::Time().time + fx.lifetime : -1;
    return n;
}

void FXPool::Update() {
    double now = rt::Time().time;
    for (auto& [name, kind] : kinds_)
        for (Instance& i : kind.instances)
            if (i.hideAt >= 0 && now >= i.hideAt && i.node->ActiveSelf()) {
                i.hideAt = -1;
                i.node->SetActive(false);
            }
}

size_t FXPool::InstanceCount(const std::string& name) const {
    auto it = kinds_.find(name);
    return it == kinds_.end() ? 0 : it->second.instances.size();
}
