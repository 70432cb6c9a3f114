#pragma once
// The shape of a node in the physics world: solid, or a trigger that only reports overlaps.
// A collider belongs to the Rigidbody2D on its node or on the nearest ancestor; without one
// it is a static shape that still follows its node when code moves it. Sizes follow the
// node's scale.
#include <cstdint>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

class b2Fixture;
class b2Body;

namespace rt {

class Physics;
class Rigidbody2D;

// A collider's shape in its body's frame.
struct ColliderShape {
    bool circle = false;
    Vec2 center{};
    Vec2 half{0.5f, 0.5f};  // boxes
    float angle = 0;        // boxes, radians
    float radius = 0.5f;    // circles
    bool operator==(const ColliderShape&) const = default;
};

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    bool isTrigger = false;
    Vec2 offset{0, 0};  // in the node's space, added to the automatic centre
    float friction = 0.4f;
    float bounciness = 0;

    // The rigidbody it moves with, or null for a static shape.
    Rigidbody2D* AttachedRigidbody() const { return attached_; }
    bool OverlapPoint(Vec2 world);
    uint64_t Id() const { return id_; }
    b2Fixture* Fixture() const { return fixture_; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Collider2D();
    // The automatic size and centre in the node's space: the SpriteRenderer's quad, else the
    // rect of a user-interface node, else one unit square.
    void AutoBounds(Vec2& size, Vec2& center) const;
    // The shape, given the transform from the node's space to the body's frame.
    virtual ColliderShape Describe(const Affine& toBody) const = 0;

  private:
    friend class Physics;
    void Build(Physics& physics);
    void Refresh(Physics& physics);
    void Teardown();
    Rigidbody2D* FindBody() const;
    Affine ToBodyFrame(const b2Body* body) const;

    uint64_t id_;
    Physics* physics_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // static body of a collider without a rigidbody
    Rigidbody2D* attached_ = nullptr;
    const Node* builtParent_ = nullptr;
    ColliderShape built_;
    bool builtTrigger_ = false;
    float builtFriction_ = 0, builtBounciness_ = 0;
    Vec2 ownPos_{};
    float ownRot_ = 0;
};

}  // namespace rt
