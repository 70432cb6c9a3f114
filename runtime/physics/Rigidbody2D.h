#pragma once
// A body in the scene's physics world, posed by its node. Velocities are in world units per
// second; angular velocity in degrees per second, counter-clockwise.
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

class b2Body;

namespace rt {

class Physics;

enum class BodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
  public:
    explicit Rigidbody2D(BodyType2D type = BodyType2D::Dynamic) : type_(type) {}
    ~Rigidbody2D() override;

    BodyType2D BodyType() const { return type_; }
    void SetBodyType(BodyType2D type);
    bool IsKinematic() const { return type_ == BodyType2D::Kinematic; }

    // The mass does not depend on the colliders' sizes; they only place the centre of mass and
    // give the rotational inertia its shape.
    float Mass() const { return mass_; }
    void SetMass(float mass);
    // 0: from the colliders, scaled to the mass.
    float Inertia() const;
    void SetInertia(float inertia);
    float LinearDamping() const { return linearDamping_; }
    void SetLinearDamping(float d);
    float AngularDamping() const { return angularDamping_; }
    void SetAngularDamping(float d);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    bool FixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    // A force applied for one fixed step: the next step changes the velocity by
    // force x 0.02 / mass. Only dynamic bodies respond.
    void AddForce(Vec2 force);
    // A torque for one fixed step: the angular velocity changes by torque x 0.02 / inertia
    // radians per second (AngularVelocity reports it in degrees).
    void AddTorque(float torque);
    // Changes the velocity by impulse / mass at once.
    void AddImpulse(Vec2 impulse);
    // Moves the body to a world position during the next step (sweeping contacts on the way)
    // instead of teleporting it. A step moves a body at most 2 units (100 units per second);
    // set the node's position for longer jumps.
    void MovePosition(Vec2 world);

    // The body's world position (the node's, when it has no body yet).
    Vec2 Position() const;
    b2Body* Body() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Physics;
    friend class Collider2D;
    void CreateBody(Physics& physics);
    void DestroyBody();
    void ApplyMass();
    void PreStep(float dt);
    void PostStep();

    BodyType2D type_;
    float mass_ = 1;
    float inertia_ = 0;
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;
    float gravityScale_ = 1;
    bool fixedRotation_ = false;
    Vec2 velocity_{};            // kept while there is no body
    float angularVelocity_ = 0;  // degrees per second, likewise
    Vec2 pendingForce_{};
    float pendingTorque_ = 0;
    bool moving_ = false;
    Vec2 moveTarget_{};
    Vec2 moveSavedVelocity_{};
    bool moveApplied_ = false;

    Physics* physics_ = nullptr;
    b2Body* body_ = nullptr;
    Vec2 syncedPos_{};
    float syncedRot_ = 0;
    Vec2 stepStart_{};  // the body's pose as the step began
    float stepStartAngle_ = 0;
};

}  // namespace rt
