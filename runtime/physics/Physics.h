#pragma once
// The scene's 2D physics world (Box2D 2.4), stepped in the engine's fixed steps of 0.02 s.
//
// Before each step, bodies follow their nodes where code moved them (teleports, like
// setting a transform); after it, dynamic and moving kinematic bodies write their pose back
// to their nodes. Contact begin and end are collected during the step and delivered after
// the fixed steps, on the main thread, as OnTriggerEnter2D / OnTriggerExit2D /
// OnCollisionEnter2D / OnCollisionExit2D to the components of each collider's node (and of
// its rigidbody's node when that is another one). Nothing reaches a node that is inactive
// or destroyed by then, and an exit is delivered only after its enter.
//
// Which pairs touch follows the usual 2D rules: a pair needs a dynamic body, except that a
// trigger also meets kinematic bodies, and any collider meets a kinematic body's trigger.
// Colliders without a body never meet each other.
#include <cstdint>
#include <memory>

#include "runtime/core/Math.h"
#include "runtime/core/System.h"

class b2World;

namespace rt {

class Engine;
class Rigidbody2D;
class Collider2D;

class Physics : public System {
  public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    // The physics of the engine, created and registered on first use.
    static Physics& Of(Engine& engine);
    // The physics of the current engine.
    static Physics& Get();
    // Gravity of the world, kept across scene loads; (0, -9.81) at first.
    static void SetGravity(Vec2 gravity);
    static Vec2 Gravity();

    Physics();
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    b2World& World();
    // Brings bodies and collider shapes up to date with their nodes (done before every step;
    // queries call it too).
    void SyncTransforms();
    // The first active collider containing a world point, or null.
    Collider2D* OverlapPoint(Vec2 world);
    int BodyCount() const;

    void FixedStep(float dt) override;
    void AfterFixedSteps() override;
    void OnComponentDestroyed(Component& c) override;
    void OnSceneReplaced() override;

  private:
    friend class Rigidbody2D;
    friend class Collider2D;
    struct Impl;
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    // A collider's fixture is going away: its kinematic-pair contacts end.
    void EndPairsOf(Collider2D& collider);
    bool BodiesChanged() const;
    void NoteBodiesChanged();

    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
