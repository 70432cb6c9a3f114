/*
 * Runs the Box2D world and turns contacts into calls on components. A fixed step syncs poses and
 * shapes, applies forces, steps the world, writes poses back and then looks for kinematic
 * overlaps. Both sources of contacts feed one queue, and handlers run only from AfterFixedSteps,
 * when the world is not stepping and may be changed. Events carry collider ids, not pointers, so
 * those of destroyed colliders drop out at the lookup. Bodies and colliders stay registered while
 * disabled and leave the lists when destroyed.
 */
#include "runtime/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/physics/Collider2D.h"
#include "runtime/physics/Rigidbody2D.h"

namespace rt {

namespace {

using Pair = std::pair<uint64_t, uint64_t>;

struct ContactEvent {
    uint64_t a, b;  // collider ids
    bool begin;
    // Recorded when queued, so changing isTrigger before delivery does not change which handler
    // this event calls.
    bool trigger;
};

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Gives a pair one spelling: (7, 3) and (3, 7) both become (3, 7), so duplicates can be removed
// and lists compared.
Pair Ordered(uint64_t a, uint64_t b) {
    return a < b ? Pair{a, b} : Pair{b, a};
}

}  // namespace

// Collects contact begin and end while Box2D steps (or destroys fixtures); nothing else
// happens in these callbacks.
struct Physics::Impl : b2ContactListener {
    Vec2 gravity{0, -9.81f};
    std::unique_ptr<b2World> world;
    // Not owned: a component takes itself out when it is destroyed.
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    // Holds the same colliders as the list above, and its insertion result keeps that list free of
    // duplicates.
    std::unordered_map<uint64_t, Collider2D*> byId;
    std::vector<ContactEvent> events;
    // The two directions of a pair are separate entries, since a handler on one side can hide a
    // node before the other side is told.
    std::set<Pair> delivered;          // (receiver, other) whose enter was delivered
    std::vector<Pair> kinematicPairs;  // sorted; overlaps Box2D does not report
    bool bodiesChanged = false;

    void NewWorld() {
        world = std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y));
        world->SetContactListener(this);
        // Nodes moved by code must meet triggers at once, so nothing falls asleep.
        world->SetAllowSleeping(false);
    }

    void Push(b2Contact* c, bool begin) {
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        if (!a || !b) return;
        bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        events.push_back({a->Id(), b->Id(), begin, trigger});
    }
    void BeginContact(b2Contact* c) override { Push(c, true); }
    void EndContact(b2Contact* c) override { Push(c, false); }

    Collider2D* Find(uint64_t id) const {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    }

    // Box2D pairs only what involves a dynamic body; a trigger must also meet kinematic ones.
    void FindKinematicPairs() {
        struct Query : b2QueryCallback {
            b2Fixture* self;
            std::vector<Pair>* out;
            bool ReportFixture(b2Fixture* f) override {
                b2Body* a = self->GetBody();
                b2Body* b = f->GetBody();
                // Returning true goes on to the next fixture. Pairs with a dynamic body are left
                // out because Box2D reports them itself.
                if (a == b || b->GetType() == b2_dynamicBody || !ColliderOf(f)) return true;
                // One side must be kinematic; two static colliders do not pair.
                if (a->GetType() != b2_kinematicBody && b->GetType() != b2_kinematicBody)
                    return true;
                // The query compares only bounding boxes, so the exact shapes decide here.
                if (!b2TestOverlap(self->GetShape(), 0, f->GetShape(), 0, a->GetTransform(),
                                   b->GetTransform()))
                    return true;
                out->push_back(Ordered(ColliderOf(self)->Id(), ColliderOf(f)->Id()));
                return true;
            }
        };
        std::vector<Pair> now;
        Query q;
        q.out = &now;
        for (Collider2D* c : colliders) {
            b2Fixture* f = c->Fixture();
            if (!f || !f->IsSensor()) continue;
            b2Body* body = f->GetBody();
            // A disabled body has no broad-phase entries, so GetAABB(0) below would have nothing
            // to read.
            if (!body->IsEnabled() || body->GetType() == b2_dynamicBody) continue;
            q.self = f;
            world->QueryAABB(&q, f->GetAABB(0));
        }
        // Two overlapping triggers find each other once from each side; sorting and unique leave
        // one pair. The set differences below need sorted input too.
        std::sort(now.begin(), now.end());
        now.erase(std::unique(now.begin(), now.end()), now.end());
        std::vector<Pair> begun, ended;
        // With old pairs (1,2), (1,5) and new pairs (1,5), (3,4), the pair (3,4) begins, (1,2)
        // ends and (1,5) stays silent.
        std::set_difference(now.begin(), now.end(), kinematicPairs.begin(), kinematicPairs.end(),
                            std::back_inserter(begun));
        std::set_difference(kinematicPairs.begin(), kinematicPairs.end(), now.begin(), now.end(),
                            std::back_inserter(ended));
        for (const Pair& p : ended) events.push_back({p.first, p.second, false, true});
        for (const Pair& p : begun) events.push_back({p.first, p.second, true, true});
        kinematicPairs = std::move(now);
    }

    static bool Alive(const Node& n) { return n.ActiveInHierarchy(); }

    template <class Fn>
    static void Notify(Collider2D& self, Fn&& fn) {
        Node* nodes[2] = {&self.node(), nullptr};
        // The rigidbody's node is added only when it differs from the collider's, so no component
        // is called twice for one event.
        if (Rigidbody2D* rb = self.AttachedRigidbody(); rb && &rb->node() != &self.node())
            nodes[1] = &rb->node();
        for (Node* n : nodes) {
            if (!n) continue;
            // Index loop: a handler may add components.
            for (size_t i = 0; i < n->Components().size(); ++i) {
                if (!Alive(*n)) break;  // a handler hid it
                Component* c = n->Components()[i].get();
                if (c->ActiveAndEnabled()) fn(*c);
            }
        }
    }

    // Handles one direction of an event; AfterFixedSteps calls it again with the ids swapped.
    void DeliverTo(uint64_t selfId, uint64_t otherId, const ContactEvent& e) {
        Collider2D* self = Find(selfId);
        Collider2D* other = Find(otherId);
        const Pair key{selfId, otherId};
        if (e.begin) {
            // A begin dropped here is not recorded, so its later end is dropped as well.
            if (!self || !other || !Alive(self->node()) || !Alive(other->node())) return;
            // A repeated begin without an end between finds its key present and is ignored.
            if (!delivered.insert(key).second) return;
            Node& o = other->node();
            if (e.trigger)
                Notify(*self, [&](Component& c) { c.OnTriggerEnter2D(o); });
            else
                Notify(*self, [&](Component& c) { c.OnCollisionEnter2D(o); });
        } else {
            // The key goes before the checks below, so the pair is forgotten even if nobody can be
            // told, and a later touch counts as a new enter.
            if (delivered.erase(key) == 0) return;
            // An exit still reaches self when the other node is merely inactive, unlike an enter,
            // which needs both active.
            if (!self || !other || !Alive(self->node())) return;
            Node& o = other->node();
            if (e.trigger)
                Notify(*self, [&](Component& c) { c.OnTriggerExit2D(o); });
            else
                Notify(*self, [&](Component& c) { c.OnCollisionExit2D(o); });
        }
    }
};

Physics& Physics::Of(Engine& engine) {
    if (auto* p = engine.GetSystem<Physics>()) return *p;
    return static_cast<Physics&>(engine.AddSystem(std::make_unique<Physics>()));
}

Physics& Physics::Get() {
    return Of(Engine::Get());
}

void Physics::SetGravity(Vec2 gravity) {
    Physics& p = Get();
    // Stored as well as applied, because NewWorld reads it when the scene is replaced.
    p.impl_->gravity = gravity;
    p.impl_->world->SetGravity(b2Vec2(gravity.x, gravity.y));
}

Vec2 Physics::Gravity() {
    return Get().impl_->gravity;
}

Physics::Physics() : impl_(std::make_unique<Impl>()) {
    impl_->NewWorld();
}

Physics::~Physics() {
    // Components outlive the world only when the engine is torn down; let them forget it.
    for (Collider2D* c : impl_->colliders) {
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        // With physics_ null, the component's destructor will not call back into this system.
        c->physics_ = nullptr;
    }
    for (Rigidbody2D* b : impl_->bodies) {
        b->body_ = nullptr;
        b->physics_ = nullptr;
    }
    impl_->world->SetContactListener(nullptr);
}

b2World& Physics::World() {
    return *impl_->world;
}

int Physics::BodyCount() const {
    return impl_->world->GetBodyCount();
}

bool Physics::BodiesChanged() const {
    return impl_->bodiesChanged;
}

void Physics::NoteBodiesChanged() {
    impl_->bodiesChanged = true;
}

void Physics::Add(Rigidbody2D& body) {
    body.physics_ = this;
    auto& v = impl_->bodies;
    // OnEnable comes here each time the component is enabled, so an existing entry is kept.
    if (std::find(v.begin(), v.end(), &body) == v.end()) v.push_back(&body);
}

void Physics::Remove(Rigidbody2D& body) {
    // Its colliders lose their fixtures first; they find a new home before the next step.
    for (Collider2D* c : impl_->colliders)
        if (c->attached_ == &body) c->Teardown();
    // Destroying the body frees its fixtures; without the teardowns above, colliders would keep
    // dangling pointers.
    body.DestroyBody();
    body.physics_ = nullptr;
    std::erase(impl_->bodies, &body);
    impl_->bodiesChanged = true;
}

void Physics::Add(Collider2D& collider) {
    collider.physics_ = this;
    if (impl_->byId.emplace(collider.Id(), &collider).second) impl_->colliders.push_back(&collider);
}

void Physics::Remove(Collider2D& collider) {
    // Teardown must run while physics_ is still set, since it ends the kinematic pairs through it.
    collider.Teardown();
    collider.physics_ = nullptr;
    std::erase(impl_->colliders, &collider);
    impl_->byId.erase(collider.Id());
    // With the keys gone, ends that the teardown has just queued find nothing to deliver.
    std::erase_if(impl_->delivered,
                  [id = collider.Id()](const Pair& p) { return p.first == id || p.second == id; });
}

void Physics::EndPairsOf(Collider2D& collider) {
    const uint64_t id = collider.Id();
    auto& pairs = impl_->kinematicPairs;
    for (const Pair& p : pairs)
        if (p.first == id || p.second == id)
            impl_->events.push_back({p.first, p.second, false, true});
    // The pairs are erased once their ends are queued, so the next FindKinematicPairs does not end
    // them a second time.
    std::erase_if(pairs, [id](const Pair& p) { return p.first == id || p.second == id; });
}

void Physics::SyncTransforms() {
    // Bodies go first because collider shapes are computed relative to their body's pose. A dt of
    // 0 limits PreStep to the pose.
    for (Rigidbody2D* b : impl_->bodies) b->PreStep(0);
    for (size_t i = 0; i < impl_->colliders.size(); ++i) {
        Collider2D* c = impl_->colliders[i];
        if (c->ActiveAndEnabled()) c->Refresh(*this);
    }
    // Cleared only after the colliders have had the chance to look for a new body.
    impl_->bodiesChanged = false;
}

void Physics::FixedStep(float dt) {
    SyncTransforms();
    // Poses already agree by now, so this pass adds the forces and moves. Keeping it apart lets a
    // query sync between steps without using them up.
    for (Rigidbody2D* b : impl_->bodies) b->PreStep(dt);
    impl_->world->Step(dt, kVelocityIterations, kPositionIterations);
    for (Rigidbody2D* b : impl_->bodies) b->PostStep();
    impl_->FindKinematicPairs();
}

void Physics::AfterFixedSteps() {
    std::vector<ContactEvent> events;
    // The queue is swapped out first: a handler may disable or destroy colliders, which queues
    // more ends. Those wait for the next call instead of changing the list being walked.
    events.swap(impl_->events);
    for (const ContactEvent& e : events) {
        impl_->DeliverTo(e.a, e.b, e);
        impl_->DeliverTo(e.b, e.a, e);
    }
}

void Physics::OnComponentDestroyed(Component& c) {
    if (auto* col = dynamic_cast<Collider2D*>(&c)) {
        // Remove clears physics_, so the component's destructor does not remove it again.
        if (col->physics_ == this) Remove(*col);
    } else if (auto* rb = dynamic_cast<Rigidbody2D*>(&c)) {
        if (rb->physics_ == this) Remove(*rb);
    }
}

// Which of several overlapping colliders is found depends on the broad-phase order, not on drawing
// order. Triggers count too.
Collider2D* Physics::OverlapPoint(Vec2 p) {
    SyncTransforms();
    struct Query : b2QueryCallback {
        b2Vec2 point;
        Collider2D* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !f->TestPoint(point) || !c->node().ActiveInHierarchy()) return true;
            found = c;
            return false;
        }
    } q;
    q.point.Set(p.x, p.y);
    b2AABB box;
    // The query takes a box, so the point gets a tiny one to gather candidates; TestPoint then
    // decides exactly.
    box.lowerBound = q.point - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = q.point + b2Vec2(1e-4f, 1e-4f);
    impl_->world->QueryAABB(&q, box);
    return q.found;
}

void Physics::OnSceneReplaced() {
    // A new world for the new scene; persistent bodies and colliders move into it.
    for (Collider2D* c : impl_->colliders) c->Teardown();
    // DestroyBody saves the velocities in the component, and CreateBody below gives them to the
    // new body.
    for (Rigidbody2D* b : impl_->bodies) b->DestroyBody();
    impl_->NewWorld();
    // This also drops the ends that the teardowns above have queued.
    impl_->events.clear();
    impl_->kinematicPairs.clear();
    for (Rigidbody2D* b : impl_->bodies)
        if (b->ActiveAndEnabled()) b->CreateBody(*this);
    // Colliders have no fixtures now; the next sync builds them in the new world.
    impl_->bodiesChanged = true;
}

}  // namespace rt
