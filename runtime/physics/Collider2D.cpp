/*
 * Keeps one Box2D fixture in step with its node. Enabling only registers the collider with
 * Physics; Build makes the fixture at the next Refresh, on the nearest rigidbody up the tree or on
 * a static body of its own. Later refreshes compare the node with the built values and touch Box2D
 * only where they differ, rebuilding when the owning body or the kind of shape changes. Teardown
 * undoes Build but leaves the collider registered, so a later Refresh can build it again.
 */
#include "runtime/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"

namespace rt {

namespace {

// Ids are not reused, so a queued contact event that names a destroyed collider just fails its
// lookup.
std::atomic<uint64_t> gNextId{1};

// Box2D needs shapes of some extent; a node scaled to zero keeps a speck.
constexpr float kMinExtent = 1e-4f;

// The tolerance grows with the values: 1e-5 near 0, 1e-3 at 99. It absorbs the rounding of
// recomputing a shape through a moving body's frame, which would otherwise look like a new shape
// each step.
bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-5f * (1 + std::max(std::fabs(a), std::fabs(b)));
}
bool Near(Vec2 a, Vec2 b) {
    return Near(a.x, b.x) && Near(a.y, b.y);
}
bool SameShape(const ColliderShape& a, const ColliderShape& b) {
    return a.circle == b.circle && Near(a.center, b.center) && Near(a.half, b.half) &&
           Near(a.angle, b.angle) && Near(a.radius, b.radius);
}

void Shape(const ColliderShape& s, b2PolygonShape& box, b2CircleShape& circle) {
    if (s.circle) {
        circle.m_p.Set(s.center.x, s.center.y);
        circle.m_radius = std::max(s.radius, kMinExtent);
    } else {
        box.SetAsBox(std::max(s.half.x, kMinExtent), std::max(s.half.y, kMinExtent),
                     b2Vec2(s.center.x, s.center.y), s.angle);
    }
}

}  // namespace

Collider2D::Collider2D() : id_(gNextId++) {}

Collider2D::~Collider2D() {
    // physics_ is called only if the current engine still holds that very system.
    Engine* e = Engine::Current();
    if (physics_ && e && e->GetSystem<Physics>() == physics_) physics_->Remove(*this);
}

void Collider2D::AutoBounds(Vec2& size, Vec2& center) const {
    if (auto* sr = node().Get<SpriteRenderer>()) {
        size = sr->LocalSize();
        Vec2 pv = sr->sprite.Valid() ? sr->sprite.pivot : Vec2{0.5f, 0.5f};
        // The pivot is a fraction of the quad: pivot (0, 0) with size (2, 4) puts the centre at
        // (1, 2).
        center = (Vec2{0.5f, 0.5f} - pv) * size;
        return;
    }
    if (node().IsUI()) {
        Rect r = node().LocalRect();
        size = {r.w, r.h};
        center = r.Center();
        return;
    }
    size = {1, 1};
    center = {0, 0};
}

void Collider2D::OnEnable() {
    Physics::Of(engine()).Add(*this);  // the fixture is made before the next step
}

void Collider2D::OnDisable() {
    Teardown();
}

bool Collider2D::OverlapPoint(Vec2 world) {
    if (physics_) physics_->SyncTransforms();  // the shape as the node stands now
    return fixture_ && fixture_->TestPoint(b2Vec2(world.x, world.y));
}

// The search starts at the collider's own node. A rigidbody that has no Box2D body yet is passed
// over, so a farther ancestor can be chosen until CreateBody raises the bodies-changed flag.
Rigidbody2D* Collider2D::FindBody() const {
    for (const Node* n = &node(); n; n = n->Parent()) {
        auto* rb = n->Get<Rigidbody2D>();
        if (rb && rb->body_) return rb;
    }
    return nullptr;
}

Affine Collider2D::ToBodyFrame(const b2Body* body) const {
    const b2Vec2& p = body->GetPosition();
    // Box2D bodies have no scale, so the frame uses scale 1 and the node's own scale stays in the
    // result, to be absorbed by the shape.
    Affine frame = Affine::TRS({p.x, p.y}, body->GetAngle() * kRad2Deg, {1, 1});
    return frame.Inverse() * node().WorldMatrix();
}

void Collider2D::Build(Physics& physics) {
    physics_ = &physics;
    attached_ = FindBody();
    b2Body* body = nullptr;
    if (attached_) {
        body = attached_->body_;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        ownPos_ = node().Position();
        ownRot_ = node().Rotation();
        def.position.Set(ownPos_.x, ownPos_.y);
        def.angle = ownRot_ * kDeg2Rad;
        ownBody_ = physics.World().CreateBody(&def);
        body = ownBody_;
    }
    built_ = Describe(ToBodyFrame(body));
    b2PolygonShape box;
    b2CircleShape circle;
    Shape(built_, box, circle);
    b2FixtureDef fd;
    fd.shape = built_.circle ? static_cast<b2Shape*>(&circle) : static_cast<b2Shape*>(&box);
    fd.density = isTrigger ? 0.0f : 1.0f;  // triggers give the body no mass
    fd.friction = friction;
    fd.restitution = bounciness;
    fd.isSensor = isTrigger;
    // Contact callbacks and queries get back to the collider through this pointer.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = body->CreateFixture(&fd);
    builtTrigger_ = isTrigger;
    builtFriction_ = friction;
    builtBounciness_ = bounciness;
    builtParent_ = node().Parent();
    // Adding a fixture with density makes Box2D recompute the body's mass, so the rigidbody's
    // configured mass is put back.
    if (attached_) attached_->ApplyMass();
}

void Collider2D::Refresh(Physics& physics) {
    if (!fixture_) {
        Build(physics);
        return;
    }
    // A rigidbody appeared or went, or the node moved elsewhere in the tree: it may belong to
    // another body now.
    if (physics.BodiesChanged() || node().Parent() != builtParent_) {
        if (FindBody() != attached_) {
            Teardown();
            Build(physics);
            return;
        }
        builtParent_ = node().Parent();
    }
    b2Body* body = fixture_->GetBody();
    // The static body moves before the shape is described, because the shape is relative to its
    // pose. A plain move of the node then leaves the shape unchanged.
    if (ownBody_) {
        Vec2 p = node().Position();
        float r = node().Rotation();
        if (p != ownPos_ || r != ownRot_) {
            ownBody_->SetTransform(b2Vec2(p.x, p.y), r * kDeg2Rad);
            ownPos_ = p;
            ownRot_ = r;
        }
    }
    ColliderShape shape = Describe(ToBodyFrame(body));
    if (!SameShape(shape, built_)) {
        b2Shape* s = fixture_->GetShape();
        // A fixture keeps the kind of shape it was created with, so a switch needs a new one. Past
        // this check the casts below match the real type.
        if (shape.circle != built_.circle) {
            Teardown();
            Build(physics);
            return;
        }
        if (shape.circle) {
            auto* c = static_cast<b2CircleShape*>(s);
            c->m_p.Set(shape.center.x, shape.center.y);
            c->m_radius = std::max(shape.radius, kMinExtent);
        } else {
            static_cast<b2PolygonShape*>(s)->SetAsBox(
                std::max(shape.half.x, kMinExtent), std::max(shape.half.y, kMinExtent),
                b2Vec2(shape.center.x, shape.center.y), shape.angle);
        }
        // Same pose: only refreshes the broad-phase boxes; contacts carry on.
        body->SetTransform(body->GetPosition(), body->GetAngle());
        built_ = shape;
        if (attached_) attached_->ApplyMass();
    }
    if (isTrigger != builtTrigger_) {
        fixture_->SetSensor(isTrigger);
        // SetDensity alone does not change the body's mass; ApplyMass makes Box2D count the
        // densities again.
        fixture_->SetDensity(isTrigger ? 0.0f : 1.0f);
        builtTrigger_ = isTrigger;
        if (attached_) attached_->ApplyMass();
    }
    if (friction != builtFriction_ || bounciness != builtBounciness_) {
        fixture_->SetFriction(friction);
        fixture_->SetRestitution(bounciness);
        builtFriction_ = friction;
        builtBounciness_ = bounciness;
    }
}

void Collider2D::Teardown() {
    if (!fixture_) return;
    // Kinematic pairs are tracked outside Box2D, so their ends are queued by hand. Other contacts
    // end through EndContact as the fixture is destroyed.
    if (physics_) physics_->EndPairsOf(*this);
    if (ownBody_) {
        ownBody_->GetWorld()->DestroyBody(ownBody_);  // its fixture goes with it
    } else {
        fixture_->GetBody()->DestroyFixture(fixture_);
        if (attached_) attached_->ApplyMass();
    }
    fixture_ = nullptr;
    ownBody_ = nullptr;
    attached_ = nullptr;
    builtParent_ = nullptr;
}

}  // namespace rt
