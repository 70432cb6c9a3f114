#pragma once
// Reusable particle bursts: each named effect has a few instances made once under the
// pool's node; spawning shows the next one at a position and replays it. Instances are
// hidden when done and never destroyed. When all are busy the oldest is taken again.
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/render/ParticleBurst.h"

namespace rt {

class EffectPool : public Component {
  public:
    // Makes capacity hidden instances of an effect (again: replaces its definition).
    void Define(const std::string& name, const BurstDef& def, int capacity = 3);
    bool Has(const std::string& name) const { return effects_.count(name) != 0; }
    // Shows an instance at a position (world units, or canvas units when the pool is a
    // user-interface node) and replays it; null for an unknown effect.
    ParticleBurst* Spawn(const std::string& name, Vec2 position);
    int Capacity(const std::string& name) const;

  private:
    struct Effect {
        std::vector<ParticleBurst*> instances;
        size_t next = 0;
    };
    std::unordered_map<std::string, Effect> effects_;
    uint64_t spawned_ = 0;
};

}  // namespace rt
