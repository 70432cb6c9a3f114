/*
 * Keeps a fixed ring of particle bursts per effect name, so spawning creates no nodes. Define
 * fills the ring with hidden instances, Spawn picks one and replays it, and a burst that finishes
 * hides its own node, which is how Spawn recognises it as free.
 */
#include "runtime/render/EffectPool.h"

#include <algorithm>

#include "runtime/core/Node.h"

namespace rt {

void EffectPool::Define(const std::string& name, const BurstDef& def, int capacity) {
    Effect& e = effects_[name];
    for (ParticleBurst* b : e.instances) b->def = def;
    // Only ever adds: defining with 3 and later with 2 leaves 3. At least one instance is made,
    // which keeps the modulo in Spawn valid.
    while (int(e.instances.size()) < std::max(1, capacity)) {
        std::string child = name + "_" + std::to_string(e.instances.size());
        Node& n = node().IsUI() ? node().AddUIChild(child) : node().AddChild(child);
        n.SetActive(false);
        e.instances.push_back(&n.Add<ParticleBurst>(def));
    }
}

int EffectPool::Capacity(const std::string& name) const {
    auto it = effects_.find(name);
    return it == effects_.end() ? 0 : int(it->second.instances.size());
}

ParticleBurst* EffectPool::Spawn(const std::string& name, Vec2 position) {
    auto it = effects_.find(name);
    if (it == effects_.end()) return nullptr;
    Effect& e = it->second;
    // A resting instance if there is one, else the one spawned longest ago.
    size_t pick = e.next;
    // With three instances and next at 1, the order tried is 1, 2, 0.
    for (size_t i = 0; i < e.instances.size(); ++i) {
        size_t k = (e.next + i) % e.instances.size();
        if (!e.instances[k]->node().ActiveSelf()) {
            pick = k;
            break;
        }
    }
    e.next = (pick + 1) % e.instances.size();
    ParticleBurst* burst = e.instances[pick];
    Node& n = burst->node();
    // Marks the instance as taken, since Spawn reads the active flag to find free ones.
    n.SetActive(true);
    n.SetAsLastSibling();  // drawn over the older ones
    n.SetPosition(position);
    // The counter is shared by all effects and rises on each spawn, so successive bursts get
    // different seeds.
    burst->Play(0x9e3779b97f4a7c15ull ^ ++spawned_);
    return burst;
}

}  // namespace rt
