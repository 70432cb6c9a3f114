#pragma once
// A runtime subsystem driven by the engine's frame (physics, audio, network pumps).
// Subsystems that keep non-owning links to nodes or components drop them in the hooks.
namespace rt {

class Node;
class Component;

class System {
  public:
    virtual ~System() = default;
    virtual void BeginFrame() {}             // after input, before Update
    virtual void FixedStep(float /*dt*/) {}  // each fixed step, after FixedUpdate
    virtual void AfterFixedSteps() {}        // deliver events collected during the steps
    virtual void EndFrame(float /*dt*/) {}   // after LateUpdate and tweens (game dt)
    virtual void OnNodeDestroyed(Node& /*n*/) {}
    virtual void OnComponentDestroyed(Component& /*c*/) {}
    virtual void OnSceneReplaced() {}  // the old scene's nodes are gone
    // The new scene is built: what nothing holds now (the old scene's media) may go.
    virtual void OnSceneBuilt() {}
};

}  // namespace rt
