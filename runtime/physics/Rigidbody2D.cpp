/*
 * Keeps a Box2D body and its node's pose in agreement, in both directions. Settings and velocities
 * also live in fields that outlast the body, so setters work without one and CreateBody can
 * restore them. Around a world step, PreStep hands node moves, forces and requested moves to the
 * body, and PostStep writes the outcome to the node. The synced pose is the last one both sides
 * agreed on; a node that differs from it was moved by code.
 */
#include "runtime/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/physics/Physics.h"

namespace rt {

namespace {
b2BodyType ToBox2D(BodyType2D t) {
    switch (t) {
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
b2Vec2 B2(Vec2 v) {
    return {v.x, v.y};
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    Engine* e = Engine::Current();
    if (physics_ && e && e->GetSystem<Physics>() == physics_) physics_->Remove(*this);
}

void Rigidbody2D::OnEnable() {
    Physics& physics = Physics::Of(engine());
    physics.Add(*this);
    // Disabling keeps the body, so enabling again only switches it back on with its fixtures and
    // velocity.
    if (!body_)
        CreateBody(physics);
    else
        body_->SetEnabled(true);
}

void Rigidbody2D::OnDisable() {
    // A disabled body keeps its fixtures but leaves the world; its contacts end.
    if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::CreateBody(Physics& physics) {
    physics_ = &physics;
    b2BodyDef def;
    def.type = ToBox2D(type_);
    syncedPos_ = node().Position();
    syncedRot_ = node().Rotation();
    def.position = B2(syncedPos_);
    def.angle = syncedRot_ * kDeg2Rad;
    def.linearVelocity = B2(velocity_);
    def.angularVelocity = angularVelocity_ * kDeg2Rad;
    def.linearDamping = linearDamping_;
    def.angularDamping = angularDamping_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = fixedRotation_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics.World().CreateBody(&def);
    // No collider is attached yet, so this gives the unit-disc inertia; Build calls it again with
    // a real shape.
    ApplyMass();
    // Colliders built earlier may now belong to this body; the flag makes their next Refresh
    // search again.
    physics.NoteBodiesChanged();
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    // Read before the body goes, because the getters fall back to these same fields once body_ is
    // null.
    velocity_ = Velocity();
    angularVelocity_ = AngularVelocity();
    body_->GetWorld()->DestroyBody(body_);
    body_ = nullptr;
}

// Must run after whatever makes Box2D recompute mass from fixtures: adding or removing one, or
// changing the body type or fixed rotation. Otherwise the configured mass is lost.
void Rigidbody2D::ApplyMass() {
    if (!body_ || type_ != BodyType2D::Dynamic) return;
    body_->ResetMassData();  // from the colliders at unit density
    b2MassData shape;
    body_->GetMassData(&shape);
    b2MassData md;
    md.mass = std::max(mass_, 1e-4f);
    if (shape.mass > 0) {
        md.center = shape.center;
        // Inertia grows in proportion to mass: a 2 x 1 box has mass 2 at unit density, so a
        // configured mass of 6 triples its inertia.
        md.I = shape.I * (md.mass / shape.mass);
    } else {
        // No collider to shape it: a unit disc.
        md.center.SetZero();
        md.I = 0.5f * md.mass;
    }
    // inertia_ is about the centre of mass, but Box2D wants it about the body's origin. Inertia 2
    // and mass 3 with the centre 1 unit away give 2 + 3 = 5.
    if (inertia_ > 0) md.I = inertia_ + md.mass * b2Dot(md.center, md.center);
    body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
    if (type == type_) return;
    // Set before ApplyMass, which does nothing unless type_ is Dynamic.
    type_ = type;
    if (body_) {
        body_->SetType(ToBox2D(type));
        ApplyMass();
    }
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    ApplyMass();
}

float Rigidbody2D::Inertia() const {
    if (!body_ || type_ != BodyType2D::Dynamic) return inertia_;
    b2Vec2 c = body_->GetLocalCenter();
    // Reverses the shift made in ApplyMass: 5 about the origin, less 3 x 1, gives back 2.
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

void Rigidbody2D::SetInertia(float inertia) {
    // Negative values become 0, which returns to the inertia derived from the colliders.
    inertia_ = std::max(0.0f, inertia);
    ApplyMass();
}

void Rigidbody2D::SetLinearDamping(float d) {
    linearDamping_ = d;
    if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::SetAngularDamping(float d) {
    angularDamping_ = d;
    if (body_) body_->SetAngularDamping(d);
}

void Rigidbody2D::SetGravityScale(float s) {
    gravityScale_ = s;
    if (body_) body_->SetGravityScale(s);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (body_) {
        body_->SetFixedRotation(fixed);
        ApplyMass();
    }
}

Vec2 Rigidbody2D::Velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(B2(v));
}

float Rigidbody2D::AngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::AddForce(Vec2 force) {
    // Calls add up until the next real step uses the sum.
    pendingForce_ += force;
}

void Rigidbody2D::AddTorque(float torque) {
    pendingTorque_ += torque;
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
    if (type_ != BodyType2D::Dynamic) return;
    if (body_)
        body_->ApplyLinearImpulseToCenter(B2(impulse), true);
    else
        velocity_ += impulse / std::max(mass_, 1e-4f);
}

void Rigidbody2D::MovePosition(Vec2 world) {
    // Only the last target before a step counts.
    moving_ = true;
    moveTarget_ = world;
}

Vec2 Rigidbody2D::Position() const {
    if (!body_) return node().Position();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::PreStep(float dt) {
    if (!body_ || !body_->IsEnabled()) return;
    Vec2 p = node().Position();
    float r = node().Rotation();
    if (p != syncedPos_ || r != syncedRot_) {
        // Moved by code (or with a moving parent): the body jumps there, keeping its velocity.
        body_->SetTransform(B2(p), r * kDeg2Rad);
        body_->SetAwake(true);
        syncedPos_ = p;
        syncedRot_ = r;
    }
    // Taken after any jump above, so PostStep sees only what the step itself changed.
    stepStart_ = {body_->GetPosition().x, body_->GetPosition().y};
    stepStartAngle_ = body_->GetAngle();
    // A sync without a step ends here, leaving forces and moves waiting.
    if (dt <= 0) return;
    if (type_ == BodyType2D::Dynamic) {
        if (pendingForce_ != Vec2{}) body_->ApplyForceToCenter(B2(pendingForce_), true);
        if (pendingTorque_ != 0) body_->ApplyTorque(pendingTorque_, true);
    }
    // Cleared for other body types too, so a force added while kinematic does not act after a
    // switch to dynamic.
    pendingForce_ = {};
    pendingTorque_ = 0;
    if (moving_ && type_ != BodyType2D::Static) {
        moveSavedVelocity_ = Velocity();
        b2Vec2 d = B2(moveTarget_) - body_->GetPosition();
        // The speed that covers the distance in one step: 0.5 units in 0.02 s is 25 units per
        // second.
        body_->SetLinearVelocity((1.0f / dt) * d);
        body_->SetAwake(true);
        moveApplied_ = true;
    }
    moving_ = false;
}

void Rigidbody2D::PostStep() {
    if (!body_ || !body_->IsEnabled() || type_ == BodyType2D::Static) return;
    if (moveApplied_) {
        // The borrowed speed must not outlive the step, or the body would drift past its target.
        // Velocity gained during this step is replaced as well.
        body_->SetLinearVelocity(B2(moveSavedVelocity_));
        moveApplied_ = false;
    }
    // Only what the step changed is written back: a body that only turns leaves its node's
    // position alone, which matters under a parent scaled to nothing (no position there can
    // be expressed).
    b2Vec2 p = body_->GetPosition();
    float a = body_->GetAngle();
    // Both poses were read from the body, so one the step left alone compares exactly equal.
    bool moved = Vec2{p.x, p.y} != stepStart_, turned = a != stepStartAngle_;
    if (!moved && !turned) return;
    Node* parent = node().Parent();
    if (moved && (!parent || std::fabs(parent->WorldMatrix().Determinant()) > 1e-12f))
        node().SetPosition({p.x, p.y});
    if (turned) node().SetRotation(a * kRad2Deg);
    // What the node reads back, so that only a real move by code counts as one.
    syncedPos_ = node().Position();
    syncedRot_ = node().Rotation();
}

}  // namespace rt
