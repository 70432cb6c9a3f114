/*
 * Runs small scenes through the engine and checks how bodies, colliders and contact events behave.
 * Each scene is built from nodes that carry a recorder, time is advanced frame by frame, and then
 * positions, velocities and the recorded events are compared with values worked out by hand.
 * Frames last 1/90 s while physics advances in fixed steps of 0.02 s, so a frame may contain no
 * step and a long one several. Forces and contact events therefore show up only after enough time
 * has passed.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/physics/CircleCollider2D.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "tests/runtime/core/EngineFixture.h"

using rt::BodyType2D;
using rt::BoxCollider2D;
using rt::CircleCollider2D;
using rt::Node;
using rt::Physics;
using rt::Rigidbody2D;
using rt::Vec2;

namespace {

// Writes every contact event its node receives.
struct Recorder : rt::Component {
    // Entries hold the other node's name in order of arrival, so comparing the whole list also
    // catches duplicates and wrong order.
    std::vector<std::string> log;
    void OnTriggerEnter2D(Node& o) override { log.push_back("trigger+ " + o.Name()); }
    void OnTriggerExit2D(Node& o) override { log.push_back("trigger- " + o.Name()); }
    void OnCollisionEnter2D(Node& o) override { log.push_back("collision+ " + o.Name()); }
    void OnCollisionExit2D(Node& o) override { log.push_back("collision- " + o.Name()); }
};

using Log = std::vector<std::string>;

class PhysicsTest : public EngineTest {
  protected:
    // The base set-up has to run first. Gravity outlives a scene, so it is put back to zero here
    // and a test that wants it must set it itself.
    void SetUp() override {
        EngineTest::SetUp();
        Physics::SetGravity({0, 0});
    }
    // The position is set before the caller adds a body or collider, so these start out in the
    // right place.
    Node& Object(const std::string& name, Vec2 at) {
        Node& n = Root().AddChild(name);
        n.SetPosition(at);
        n.Add<Recorder>();
        return n;
    }
    static Log& LogOf(Node& n) { return n.Get<Recorder>()->log; }
    // Rounds to whole frames at 90 per second: 0.2 s is 18 frames. The added half stops float
    // error from dropping one.
    void Seconds(float s) { Frames(int(s * 90 + 0.5f)); }
};

}  // namespace

// With box half-width 0.5 and circle radius 0.25 the overlap lasts from x = -0.75 to 0.75. At 2
// units per second from -3 that is about 1.1 s to 1.9 s, well inside the 3 s run.
TEST_F(PhysicsTest, ATriggerCrossingGivesOneEnterAndOneExit) {
    enum class Move { Velocity, ByCode };
    struct Case {
        const char* name;
        BodyType2D mover;
        Move move;
        bool triggerHasBody;  // a kinematic trigger instead of a bare static one
    };
    const Case cases[] = {
        {"dynamic body through a static trigger", BodyType2D::Dynamic, Move::Velocity, false},
        {"kinematic body with a velocity", BodyType2D::Kinematic, Move::Velocity, false},
        {"kinematic body moved by code", BodyType2D::Kinematic, Move::ByCode, false},
        {"kinematic body into a kinematic trigger", BodyType2D::Kinematic, Move::ByCode, true},
        {"dynamic body moved by code", BodyType2D::Dynamic, Move::ByCode, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene removes the previous case's nodes, and their logs with them.
        engine->LoadSceneNow("Empty");
        Node& gate = Object("Gate", {0, 0});
        // The body is added before the collider, so that the collider belongs to it rather than to
        // a bare static one.
        if (c.triggerHasBody) gate.Add<Rigidbody2D>(BodyType2D::Kinematic);
        gate.Add<BoxCollider2D>(Vec2{1, 1}).isTrigger = true;
        Node& runner = Object("Runner", {-3, 0});
        auto& rb = runner.Add<Rigidbody2D>(c.mover);
        runner.Add<CircleCollider2D>(0.25f);
        if (c.move == Move::Velocity) rb.SetVelocity({2, 0});
        for (int i = 0; i < 270; ++i) {  // 3 s at 2 units per second: through and out
            // Moves the node by the same distance per frame as the velocity cases would: the last
            // frame, i = 269, puts it at x = 3.
            if (c.move == Move::ByCode) runner.SetPosition({-3 + 2.0f * (i + 1) / 90.0f, 0});
            Frames(1);
        }
        EXPECT_GT(runner.Position().x, 2.5f);
        EXPECT_EQ(LogOf(gate), (Log{"trigger+ Runner", "trigger- Runner"}));
        EXPECT_EQ(LogOf(runner), (Log{"trigger+ Gate", "trigger- Gate"}));
    }
}

// Both shapes are static here, and static shapes form no contacts with each other even when one is
// moved onto the other.
TEST_F(PhysicsTest, ShapesWithoutABodyNeverMeet) {
    Node& gate = Object("Gate", {0, 0});
    gate.Add<BoxCollider2D>(Vec2{1, 1}).isTrigger = true;
    Node& wall = Object("Wall", {-2, 0});
    wall.Add<BoxCollider2D>(Vec2{1, 1});
    Frames(2);
    wall.SetPosition({0, 0});  // moved by code onto the trigger
    Frames(5);
    EXPECT_TRUE(LogOf(gate).empty());
}

TEST_F(PhysicsTest, AForcePushesForOneFixedStep) {
    struct Case {
        float mass;
        Vec2 force;
        float frameSeconds;  // several fixed steps per frame still push once
    };
    // Expected changes in velocity are force * 0.02 / mass: 130 * 0.02 / 1 = 2.6, then (0.1,
    // -0.04), then 0.12. The last case runs three steps in one frame, so a force applied in each
    // of them would give 0.36.
    const Case cases[] = {{1, {130, 0}, 0.02f}, {2, {10, -4}, 0.02f}, {0.5f, {0, 3}, 0.06f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mass);
        Node& n = Object("Ball", {0, 0});
        auto& rb = n.Add<Rigidbody2D>();
        n.Add<CircleCollider2D>(0.2f);
        rb.SetMass(c.mass);
        // Without damping the velocity must stay put after the push, which makes the later check
        // exact.
        rb.SetLinearDamping(0);
        rb.AddForce(c.force);
        EXPECT_EQ(rb.Velocity(), Vec2{});  // nothing happens until the step
        engine->Step(c.frameSeconds);
        Vec2 want = c.force * (0.02f / c.mass);
        EXPECT_NEAR(rb.Velocity().x, want.x, 1e-5f);
        EXPECT_NEAR(rb.Velocity().y, want.y, 1e-5f);
        Frames(9);
        EXPECT_NEAR(rb.Velocity().x, want.x, 1e-5f);  // and only once
        // The node is destroyed and given a frame to go, so the next ball does not start on top of
        // it.
        n.Destroy();
        Frames(1);
    }
}

TEST_F(PhysicsTest, ATorqueTurnsForOneStepAndReadsInDegrees) {
    Node& wheel = Object("Wheel", {0, 0});
    auto& rb = wheel.Add<Rigidbody2D>();
    wheel.Add<CircleCollider2D>(1.0f);
    rb.SetAngularDamping(0);
    rb.SetInertia(2);
    EXPECT_NEAR(rb.Inertia(), 2, 1e-5f);
    // Torque over inertia gives 90 * 0.02 / 2 = 0.9 radians per second, which reads as about 51.6
    // degrees per second.
    rb.AddTorque(90);
    engine->Step(0.02f);
    const float degrees = 90 * 0.02f / 2 * rt::kRad2Deg;  // 0.9 rad/s
    EXPECT_NEAR(rb.AngularVelocity(), degrees, 1e-3f);
    Seconds(1);
    // The turn covers the first 0.02 s step as well as the following second. The half-degree
    // margin allows for the frame time and the step time not lining up.
    EXPECT_NEAR(wheel.Rotation(), degrees * (0.02f + 1), 0.5f);  // the node turns with it
    rb.SetAngularVelocity(-30);
    EXPECT_NEAR(rb.AngularVelocity(), -30, 1e-4f);
}

TEST_F(PhysicsTest, GravityMovesOnlyDynamicBodies) {
    Physics::SetGravity({0, -9.81f});
    Node& falling = Object("Falling", {0, 0});
    // Damping is off so that the speed after one second is simply gravity times time.
    falling.Add<Rigidbody2D>().SetLinearDamping(0);
    Node& floating = Object("Floating", {3, 0});
    // Scale zero keeps this body dynamic but weightless, so it must stay exactly where it was put.
    floating.Add<Rigidbody2D>().SetGravityScale(0);
    Node& kinematic = Object("Kinematic", {-3, 0});
    kinematic.Add<Rigidbody2D>(BodyType2D::Kinematic);
    for (Node* n : {&falling, &floating, &kinematic}) n->Add<BoxCollider2D>(Vec2{0.5f, 0.5f});
    Seconds(1);
    EXPECT_NEAR(falling.Get<Rigidbody2D>()->Velocity().y, -9.81f, 0.05f);
    EXPECT_LT(falling.Position().y, -4.5f);
    EXPECT_EQ(floating.Position(), (Vec2{3, 0}));
    EXPECT_EQ(kinematic.Position(), (Vec2{-3, 0}));
    EXPECT_EQ(kinematic.Get<Rigidbody2D>()->Velocity(), Vec2{});
    // The gravity outlives the scene.
    engine->LoadSceneNow("Empty");
    EXPECT_EQ(Physics::Gravity(), (Vec2{0, -9.81f}));
    // Loading the scene must also remove every body the old one had.
    EXPECT_EQ(Physics::Get().BodyCount(), 0);
}

// The box starts with its underside at 0.5 and falls 2 units to the ground's top face, which takes
// about 0.64 s. Two seconds leave time to settle, and the single event shows that resting does not
// report the contact again.
TEST_F(PhysicsTest, ABoxLandsOnTheGroundWithOneCollision) {
    Physics::SetGravity({0, -9.81f});
    Node& ground = Object("Ground", {0, -2});
    ground.Add<BoxCollider2D>(Vec2{10, 1});
    Node& box = Object("Box", {0, 1});
    box.Add<Rigidbody2D>();
    box.Add<BoxCollider2D>(Vec2{1, 1});
    Seconds(2);
    EXPECT_NEAR(box.Position().y, -1.0f, 0.02f);  // resting on the top face at -1.5
    EXPECT_EQ(LogOf(ground), (Log{"collision+ Box"}));
    EXPECT_EQ(LogOf(box), (Log{"collision+ Ground"}));
}

TEST_F(PhysicsTest, ANodeDeactivatedInTheSameStepGetsNothing) {
    // Deactivates its node during the second fixed step of a frame, after the first step
    // found the contact and before the contacts are delivered.
    struct HideOnSecondStep : rt::Component {
        int steps = 0;
        void FixedUpdate() override {
            if (++steps == 2) node().SetActive(false);
        }
    };
    Node& gate = Object("Gate", {0, 0});
    gate.Add<BoxCollider2D>(Vec2{1, 1}).isTrigger = true;
    Node& coin = Object("Coin", {0, 0});
    coin.Add<Rigidbody2D>(BodyType2D::Kinematic);
    coin.Add<CircleCollider2D>(0.2f);
    // The ball overlaps both the coin and the gate from the start: its centre is 0.2 from the
    // coin's, less than the two radii together.
    Node& ball = Object("Ball", {0, 0.2f});
    ball.Add<Rigidbody2D>();
    ball.Add<CircleCollider2D>(0.2f);
    // Both components act in the second step of the same frame, so each side of the ball and coin
    // contact has gone by delivery time.
    ball.Add<HideOnSecondStep>();
    coin.Add<HideOnSecondStep>();
    engine->Step(0.04f);  // two fixed steps
    EXPECT_TRUE(LogOf(coin).empty());
    EXPECT_TRUE(LogOf(ball).empty());
    EXPECT_TRUE(LogOf(gate).empty());  // its partners were gone before delivery
    Frames(3);
    EXPECT_TRUE(LogOf(gate).empty());  // no exit without an enter either
}

// Hiding a node counts as leaving: the gate gets its exit although the ball did not move, while
// the hidden ball gets no event. Showing it again starts a new contact, with a new enter on both
// sides.
TEST_F(PhysicsTest, LeavingByDeactivationEndsTheContactForTheOtherSide) {
    Node& gate = Object("Gate", {0, 0});
    gate.Add<BoxCollider2D>(Vec2{2, 2}).isTrigger = true;
    Node& ball = Object("Ball", {0, 0});
    auto& rb = ball.Add<Rigidbody2D>();
    ball.Add<CircleCollider2D>(0.2f);
    Frames(3);
    ball.SetActive(false);
    EXPECT_FALSE(rb.Body()->IsEnabled());
    Frames(3);
    EXPECT_EQ(LogOf(gate), (Log{"trigger+ Ball", "trigger- Ball"}));
    EXPECT_EQ(LogOf(ball), (Log{"trigger+ Gate"}));  // nothing while hidden
    ball.SetActive(true);
    Frames(3);
    EXPECT_EQ(LogOf(gate).back(), "trigger+ Ball");
    EXPECT_EQ(LogOf(ball).back(), "trigger+ Gate");

    ball.Destroy();
    Frames(3);
    EXPECT_EQ(Physics::Get().BodyCount(), 1);  // only the gate's static body is left
}

TEST_F(PhysicsTest, BodiesFollowTheirNodesAndKeepTheirWorldPoseWhenReparented) {
    Node& holder = Root().AddChild("Holder");
    holder.SetPosition({5, 5});
    // The holder is moved and rotated so that a body wrongly using local coordinates would jump.
    // The ball at world (2, 2) becomes local (-3, -3) before rotation, far from its world
    // position.
    holder.SetLocalRotation(90);
    Node& ball = Object("Ball", {1, 2});
    auto& rb = ball.Add<Rigidbody2D>();
    ball.Add<CircleCollider2D>(0.2f);
    rb.SetVelocity({1, 0});
    Seconds(1);
    EXPECT_NEAR(ball.Position().x, 2, 1e-3f);

    // The second argument asks for the world pose to be kept.
    ball.SetParent(holder, true);
    Frames(1);
    EXPECT_NEAR(ball.Position().x, 2 + 1.0f / 90 * 2, 0.03f);  // no jump
    EXPECT_NEAR(ball.Position().y, 2, 1e-3f);
    Frames(9);
    EXPECT_NEAR(rb.Position().x, ball.Position().x, 1e-4f);

    holder.SetPosition({0, 0});  // the parent moves: the body goes with its node
    // Two frames last 0.022 s, longer than one fixed step, so at least one step has run before
    // body and node are compared.
    Frames(2);
    EXPECT_NEAR(rb.Position().x, ball.Position().x, 1e-4f);
    EXPECT_NEAR(rb.Position().y, ball.Position().y, 1e-4f);
    EXPECT_NEAR(rb.Velocity().x, 1, 1e-4f);  // a teleport keeps the velocity

    rb.SetBodyType(BodyType2D::Kinematic);
    rb.SetVelocity({});
    Vec2 target = ball.Position() + Vec2{-1, 0.5f};
    // MovePosition takes effect in a step, not at once, and must leave no velocity behind once the
    // target is reached.
    rb.MovePosition(target);
    Frames(2);
    EXPECT_NEAR(ball.Position().x, target.x, 1e-4f);
    EXPECT_NEAR(ball.Position().y, target.y, 1e-4f);
    EXPECT_EQ(rb.Velocity(), Vec2{});
}

TEST_F(PhysicsTest, CollidersTakeTheSpriteSizeAndFollowTheScale) {
    Node& avatar = Object("Avatar", {0, 0});
    avatar.Add<rt::SpriteRenderer>().size = {2, 1};
    // No size is given, so the box takes the sprite's 2 by 1: its edges lie at x = 1 and y = 0.5.
    auto& box = avatar.Add<BoxCollider2D>();
    EXPECT_TRUE(box.OverlapPoint({0.9f, 0.4f}));
    EXPECT_FALSE(box.OverlapPoint({1.1f, 0}));
    // At scale 0.3 the edges move in to x = 0.3 and y = 0.15, so 0.9 falls outside and (0.29,
    // 0.14) is just inside. The frame that follows lets the collider pick up the new scale.
    avatar.SetLocalScale(0.3f);
    Frames(1);
    EXPECT_FALSE(box.OverlapPoint({0.9f, 0}));
    EXPECT_TRUE(box.OverlapPoint({0.29f, 0.14f}));
    EXPECT_EQ(Physics::Get().OverlapPoint({0.29f, 0.14f}), &box);
    EXPECT_EQ(Physics::Get().OverlapPoint({3, 3}), nullptr);
}

TEST_F(PhysicsTest, AChildColliderMovesWithItsParentsBody) {
    Node& wheel = Object("Wheel", {0, 0});
    auto& rb = wheel.Add<Rigidbody2D>();
    rb.SetAngularDamping(0);
    Node& slot = wheel.AddChild("Slot");
    slot.SetLocalPosition({2, 0});
    slot.Add<Recorder>();
    auto& area = slot.Add<CircleCollider2D>(0.3f);
    area.isTrigger = true;
    Node& hand = Object("Hand", {0, 2});
    hand.Add<Rigidbody2D>(BodyType2D::Kinematic);
    hand.Add<CircleCollider2D>(0.3f).isTrigger = true;
    Frames(2);
    EXPECT_EQ(area.AttachedRigidbody(), &rb);
    rb.SetAngularVelocity(90);  // a quarter turn brings the slot under the hand
    Seconds(1);
    EXPECT_NEAR(slot.Position().x, 0, 0.1f);
    EXPECT_NEAR(slot.Position().y, 2, 0.1f);
    EXPECT_EQ(wheel.Position(), Vec2{});  // a wheel of triggers turns about its node
    EXPECT_EQ(LogOf(hand), (Log{"trigger+ Slot"}));
    // Reported to the slot's node and to the body's node.
    EXPECT_EQ(LogOf(slot), (Log{"trigger+ Hand"}));
    EXPECT_EQ(LogOf(wheel), (Log{"trigger+ Hand"}));
}

// The ball is at x = 1 when the scene changes, so it has not reached the old gate. In the new
// scene it goes on to 2.2 and touches the gate from 1.55 onward, but would leave only at 2.45: one
// enter and no exit.
TEST_F(PhysicsTest, PersistentBodiesMoveIntoTheNextScenesWorld) {
    Node& ball = Object("Ball", {0, 0});
    auto& rb = ball.Add<Rigidbody2D>();
    ball.Add<CircleCollider2D>(0.2f);
    rb.SetVelocity({1, 0});
    engine->MakePersistent(ball);
    Node& old = Object("OldGate", {5, 0});
    old.Add<BoxCollider2D>(Vec2{1, 1}).isTrigger = true;
    Seconds(1);
    engine->LoadSceneNow("Empty");
    EXPECT_EQ(Physics::Get().BodyCount(), 1);
    EXPECT_NEAR(rb.Velocity().x, 1, 1e-5f);
    Node& gate = Object("Gate", {2, 0});
    gate.Add<BoxCollider2D>(Vec2{0.5f, 0.5f}).isTrigger = true;
    Seconds(1.2f);
    EXPECT_NEAR(ball.Position().x, 2.2f, 0.05f);
    EXPECT_EQ(LogOf(gate), (Log{"trigger+ Ball"}));
}

TEST_F(PhysicsTest, ASpinningBodyUnderAParentScaledToNothingStaysInPlace) {
    // The wheel's group shrinks to nothing and grows back while the wheel turns.
    Node& group = Root().AddChild("Group");
    group.SetPosition({0, 1.5f});
    Node& wheel = group.AddChild("Wheel");
    auto& rb = wheel.Add<Rigidbody2D>();
    rb.SetAngularDamping(0);
    Node& slot = wheel.AddChild("Slot");
    slot.SetLocalPosition({1, 0});
    slot.Add<BoxCollider2D>(Vec2{0.5f, 0.5f}).isTrigger = true;
    rb.SetAngularVelocity(180);
    Seconds(0.2f);
    // At scale zero a world position cannot be turned back into a local one, so the wheel's local
    // position has to survive this phase unchanged.
    group.SetLocalScale(0);
    Seconds(0.2f);
    group.SetLocalScale(1);
    Seconds(0.2f);
    EXPECT_EQ(wheel.LocalPosition(), Vec2{});
    EXPECT_NEAR(rb.Position().y, 1.5f, 1e-5f);
    EXPECT_NEAR(rb.AngularVelocity(), 180, 1e-3f);
    // The slot has turned about 108 degrees in all, so only its distance from the centre is
    // checked, not its position.
    EXPECT_NEAR(Vec2::Distance(slot.Position(), {0, 1.5f}), 1, 1e-4f);
}
