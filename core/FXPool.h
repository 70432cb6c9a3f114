#pragma once
// Reusable instances of effects, one pool per scene (the node "FX_POOL" under the scene root,
// made on first use). Instances are hidden after their lifetime and shown again for the next
// spawn; nothing is destroyed until the scene goes.
#include <map>
#include <string>
#include <vector>

#include "core/FXTemplate.h"
#include "runtime/core/Component.h"

class FXPool : public rt::Component {
  public:
    static constexpr const char* kNodeName = "FX_POOL";
    // When every instance of a kind is still playing, the oldest one is taken again.
    static constexpr size_t kMaxInstances = 16;

    // The pool of the current scene.
    static FXPool& Get();
    // Shows an instance of the effect at a world position and returns its node.
    rt::Node& Spawn(const FXTemplate& fx, rt::Vec2 position);
    size_t InstanceCount(const std::string& name) const;
    void Update() override;

  private:
    struct Instance {
        rt::Node* node;
        double hideAt;  // game-clock second; negative: shown until taken again
    };
    struct Kind {
        std::vector<Instance> instances;
        size_t next = 0;  // the oldest, when all are busy
    };
    std::map<std::string, Kind> kinds_;
};
