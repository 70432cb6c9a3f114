/*
 * Steps the path movers and spinners through a headless engine and checks where they stand after a
 * known number of frames, then feeds contacts to the trigger relay by calling its handlers
 * directly. The path movers spend a frame on reaching a point as well as on moving, so the frame
 * counts below include frames in which nothing moves. MotionTest starts the engine before each
 * case, which the nodes need.
 */
#include <string>

#include "CoreFixture.h"
#include "core/LiteMoveUI_Path.h"
#include "core/LiteMoveUI_Rotate.h"
#include "core/LiteMove_PathMove.h"
#include "core/LiteMove_RotateFull.h"
#include "core/MyTRIGGER2D.h"
#include "runtime/core/Node.h"

namespace {
// A quarter of a second is exact in binary, as are the steps it gives (320 * 0.25 = 80 and 2 *
// 0.25 = 0.5), so positions can be compared for equality.
constexpr float kDt = 0.25f;
}

class MotionTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        StartEngine();
    }
};

TEST_F(MotionTest, UiPathEndsOnceThenNeedsAReset) {
    rt::Node& n = Root().AddUIChild("Monster");
    auto& path = n.Add<LiteMoveUI_Path>();
    path._PathPoint = {{0, 0}, {100, 0}};  // 80 units a frame at 320/s
    int ends = 0;
    path._EVEndPosition.AddListener([&] { ++ends; });

    Frames(1, kDt);  // at point 0: only advances
    EXPECT_EQ(n.AnchoredPosition(), rt::Vec2(0, 0));
    Frames(1, kDt);
    EXPECT_EQ(n.AnchoredPosition(), rt::Vec2(80, 0));
    Frames(1, kDt);
    EXPECT_EQ(n.AnchoredPosition(), rt::Vec2(100, 0));  // never past the point
    EXPECT_EQ(ends, 0);
    // The node reached the last point a frame ago; the end is only noticed now. The event fires,
    // the mover switches itself off and pCOUNT stays at 2, one past the last index, which is why
    // enabling alone does not restart it.
    Frames(1, kDt);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(path._ENABLE);
    EXPECT_EQ(path.pCOUNT, 2);
    Frames(10, kDt);
    EXPECT_EQ(ends, 1);

    // Enabled again without a reset it stays where it is.
    path.ChangeMyStatus(true);
    Frames(5, kDt);
    EXPECT_EQ(n.AnchoredPosition(), rt::Vec2(100, 0));
    path.ResetToFirstPoint();
    EXPECT_EQ(n.AnchoredPosition(), rt::Vec2(0, 0));
    // The same four frames as the first run: advance, move to 80, move to 100, end.
    Frames(4, kDt);
    EXPECT_EQ(ends, 2);
}

TEST_F(MotionTest, LoopingUiPathEndsOncePerRound) {
    rt::Node& n = Root().AddUIChild("Monster");
    auto& path = n.Add<LiteMoveUI_Path>();
    path._PathPoint = {{0, 0}, {100, 0}};
    path._LoopMove = true;
    int ends = 0;
    path._EVEndPosition.AddListener([&] { ++ends; });
    // A round: advance, two moves out, end and wrap, two moves back.
    Frames(60, kDt);
    // A round takes six frames and its end comes in the fourth, so the ends fall on frames 4, 10,
    // 16 and so on up to 58.
    EXPECT_EQ(ends, 10);
    EXPECT_TRUE(path._ENABLE);
    path.ChangeMyStatus(false);
    rt::Vec2 at = n.AnchoredPosition();
    Frames(6, kDt);
    EXPECT_EQ(n.AnchoredPosition(), at);
}

TEST_F(MotionTest, WorldPathLoopsForEverAndReverses) {
    rt::Node& n = Root().AddChild("Planet");
    auto& path = n.Add<LiteMove_PathMove>();
    path._SPEED = 2;  // half a unit a frame
    path._PathPoint = {{0, 0}, {1, 0}};
    Frames(4, kDt);  // advance, two moves, arrive and wrap
    EXPECT_EQ(path.pCOUNT, 0);
    Frames(1, kDt);
    EXPECT_EQ(n.LocalPosition(), rt::Vec2(0.5f, 0));
    // Reversing swaps the order of the points and puts the node on the new first one, (1, 0), from
    // wherever it was. The way back to the origin is then one unit, two moves of half a unit.
    path.ReverseMyPoint();
    EXPECT_EQ(n.LocalPosition(), rt::Vec2(1, 0));
    EXPECT_EQ(path._PathPoint[1], rt::Vec2(0, 0));
    Frames(3, kDt);
    EXPECT_EQ(n.LocalPosition(), rt::Vec2(0, 0));
}

TEST_F(MotionTest, SpinnersStepPerFrameAndReverseOnlyWhenAsked) {
    rt::Node& ui = Root().AddUIChild("Board");
    auto& board = ui.Add<LiteMoveUI_Rotate>();
    rt::Node& world = Root().AddChild("Wheel");
    auto& wheel = world.Add<LiteMove_RotateFull>();
    Frames(100, 0.05f);  // per frame, whatever the frame time
    // The angle is not wrapped at 360: 100 frames of 10 degrees read 1000, and 100 of 0.2 read 20.
    EXPECT_FLOAT_EQ(ui.LocalRotation(), 1000);
    EXPECT_FLOAT_EQ(world.LocalRotation(), 20);
    EXPECT_FLOAT_EQ(board.rAngle, 10);

    // Setting the angle leaves the step alone, so the reversal turns 10 into -10 and one frame
    // from 0 gives -10.
    board.SetMyAngle(0);
    board.ReverseMyAnge();
    Frames(1, 0.05f);
    EXPECT_FLOAT_EQ(ui.LocalRotation(), -10);

    wheel._VariDirection = true;
    int reversals = 0;
    // A reversal is seen as a change of rAngle between two frames. With the first at once, gaps of
    // 1.6 s fit 7 into 10 s and gaps of 0.6 s fit 17; the upper limit leaves one to spare.
    float last = wheel.rAngle;
    for (int i = 0; i < 200; ++i) {  // 10 s of game time
        Frames(1, 0.05f);
        if (wheel.rAngle != last) ++reversals, last = wheel.rAngle;
    }
    // Every 0.6 to 1.6 s, the first one at once.
    EXPECT_GE(reversals, 7);
    EXPECT_LE(reversals, 18);
}

namespace {
struct Receiver : rt::Component {
    std::vector<std::pair<std::string, rt::Node*>> calls;
    Receiver() {
        // The handler copies the name because the loop variable is gone by the time a message
        // arrives.
        for (std::string n : {"YouFailed", "LeftIt"})
            RegisterMessage(n, [this, n](const rt::MessageArg& a) {
                calls.push_back({n, std::get<rt::Node*>(a)});
            });
    }
};
}  // namespace

TEST_F(MotionTest, RelayFiltersContacts) {
    auto& game = Root().AddChild("Game").Add<Receiver>();
    auto& relay = Root().AddChild("Player").Add<MyTRIGGER2D>();
    relay._MatchedNames = {"OBSTACLE"};
    relay._ReicevedMSGObj = &game.node();
    relay._MSG_Enter = "YouFailed";
    relay._MSG_Exit = "LeftIt";
    int enters = 0, exits = 0, collides = 0;
    relay._EVEnter.AddListener([&] { ++enters; });
    relay._EVExit.AddListener([&] { ++exits; });
    relay._EVCollide.AddListener([&] { ++collides; });
    rt::Node& obstacle = Root().AddChild("OBSTACLE");
    rt::Node& pad = Root().AddChild("PAD");

    relay.OnTriggerEnter2D(pad);  // not listed
    relay.OnCollisionEnter2D(pad);
    EXPECT_EQ(enters + collides, 0);
    relay.OnTriggerEnter2D(obstacle);
    relay.OnTriggerExit2D(obstacle);
    relay.OnCollisionEnter2D(obstacle);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(collides, 1);
    ASSERT_EQ(game.calls.size(), 2u);  // a collision makes no call by name
    EXPECT_EQ(game.calls[0], std::make_pair(std::string("YouFailed"), &obstacle));
    EXPECT_EQ(game.calls[1], std::make_pair(std::string("LeftIt"), &obstacle));

    relay._ENABLE = false;
    relay.OnTriggerEnter2D(obstacle);
    relay.OnCollisionEnter2D(obstacle);
    // Still one enter and one collision from before: switching the relay off stops both kinds of
    // contact.
    EXPECT_EQ(enters + collides, 2);

    // By object: the name no longer matters.
    relay._ENABLE = true;
    relay._MyTargetCheckType = MyTRIGGER2D::ByGameobject;
    relay._MatchedObjects = {&pad};
    // With no message name the event is still raised, but the receiver gets no call, so its count
    // stays at 2.
    relay._MSG_Enter.clear();
    relay.OnTriggerEnter2D(obstacle);
    EXPECT_EQ(enters, 1);
    relay.OnTriggerEnter2D(pad);
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(game.calls.size(), 2u);  // no operation named for entering
}
