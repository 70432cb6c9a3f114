/*
 * Checks a game in which taps on either half of the screen kick a member upwards between moving
 * obstacle groups. Some tests place the member by hand to reach exact heights; the last one plays
 * whole rounds with a simulated player. That player predicts where the obstacle parts will be,
 * searches the possible taps over a short window, makes the first move of the best plan and then
 * looks again. The prediction copies the movers' and the kick's behaviour, so a change to either
 * in the game must be matched here.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "core/FXPool.h"
#include "core/LiteMove_PathMove.h"
#include "core/LiteMove_RotateFull.h"
#include "games/action/jumpy/GameJumpy_Control.h"
#include "games/action/jumpy/GameJumpy_ObGroup.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "tests/games/action/ActionGameFixture.h"

namespace {

// Pixel columns at a quarter and three quarters of the 720 wide screen, well away from the middle
// column where the halves meet.
constexpr float kLeftX = 180, kRightX = 540;

class JumpyGameTest : public ActionGameTest {
  protected:
    void SetUp() override {
        ActionGameTest::SetUp();
        Open(8);
        game = &Find<GameJumpy_Control>();
        ASSERT_TRUE(game->Initialised());
        // The tests use the group at height 16, the third of a stack that starts at 4, and need
        // others around it.
        ASSERT_GE(game->_PoolObs.size(), 6u);
    }
    rt::Vec2 Player() const { return game->_CHA_OBJ->Position(); }
    rt::Vec2 Velocity() const { return game->_CHA_Bodie->Velocity(); }
    void TapSide(bool right) { Tap({right ? kRightX : kLeftX, 640}); }
    void Replay() {
        rt::SendMessage(&game->node(), "MakeANewGame");
        Frames(2);
    }
    // Holds the member still at a height; the camera follows it up as in play.
    void HoldMemberAt(float y) {
        // A kinematic body is not pulled down by gravity, so the member stays at the height given.
        // The frame at the end lets the controller move the camera and update the groups.
        game->_CHA_Bodie->SetBodyType(rt::BodyType2D::Kinematic);
        game->_CHA_Bodie->SetVelocity({0, 0});
        game->_CHA_OBJ->SetPosition({0, y});
        Frames(1);
    }
    // Heights are compared with a small tolerance because they are floats. A missing group throws,
    // which fails the test, as there is no reference to return.
    GameJumpy_ObGroup& GroupAt(float y) {
        for (GameJumpy_ObGroup* g : game->_PoolObs)
            if (std::fabs(g->node().Position().y - y) < 1e-3f) return *g;
        throw std::runtime_error("no group at that height");
    }

    // --- a careful player ---------------------------------------------------------------------
    // It looks 0.8 s ahead: at every tenth of a second it may tap left, tap right or wait (one
    // tap in the window), follows the member's flight under gravity and the parts' slides and
    // turns, and takes the first step of the plan that keeps clear of every part and inside the
    // view and climbs highest. (Looking further ahead it climbs past 150 in a minute.)
    struct Box {
        // The rotation is kept as cosine and sine so that the many clearance checks of one search
        // need no trigonometry.
        rt::Vec2 centre;
        float cs, sn;
        rt::Vec2 half;
    };
    // 24 samples of 1/30 s make the 0.8 s window, and every third sample, a tenth of a second, is
    // a slot for a tap: eight slots, at samples 0, 3 and so on up to 21.
    static constexpr float kSample = 1.0f / 30;
    static constexpr int kSamples = 24, kSlotEvery = 3;
    // The member is treated as a circle of kRadius, and a plan must keep kMargin more than
    // touching distance from each part.
    static constexpr float kGravity = -9.81f, kRadius = 0.27f, kMargin = 0.1f;

    struct Pose {
        rt::Vec2 pos;
        float rot;
    };
    // Turns anticlockwise for positive degrees: {1, 0} turned by 90 becomes {0, 1}.
    static rt::Vec2 Turn(rt::Vec2 v, float degrees) {
        const float r = degrees * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
        return {cs * v.x - sn * v.y, sn * v.x + cs * v.y};
    }
    // Walks the path for the distance covered in t seconds, starting with the point the mover is
    // heading for. At speed 2 for 0.8 s that is 1.6 units: if the next point is 1 away, 0.6 is
    // left for the leg after it. The path is treated as closed, and after eight legs the last
    // point reached is returned.
    static rt::Vec2 MoverAt(const LiteMove_PathMove& m, rt::Vec2 at, float t) {
        if (m._PathPoint.empty()) return at;
        size_t k = size_t(std::max(0, m.pCOUNT)) % m._PathPoint.size();
        float left = m._SPEED * t;
        for (size_t guard = 0; guard < 8 && left > 0; ++guard) {
            const rt::Vec2 d = m._PathPoint[k] - at;
            const float len = d.Length();
            // Here left is above zero, so len is too and the division holds; a leg of no length
            // falls through to the next point.
            if (len >= left) return at + d * (left / len);
            at = m._PathPoint[k];
            left -= len;
            k = (k + 1) % m._PathPoint.size();
        }
        return at;
    }
    // Where a node of a group will be t seconds from now.
    static Pose PoseAt(const rt::Node& n, float t) {
        // The recursion ends at the group's own node, which is taken to stand still during the
        // window, or at a node without a parent.
        if (n.Get<GameJumpy_ObGroup>() || !n.Parent()) return {n.Position(), n.Rotation()};
        rt::Vec2 local = n.LocalPosition();
        float rot = n.LocalRotation();
        if (auto* m = n.Get<LiteMove_PathMove>(); m && m->_ENABLE) local = MoverAt(*m, local, t);
        if (auto* r = n.Get<LiteMove_RotateFull>(); r && r->_ENABLE)
            rot += r->rAngle * t / kStep;  // a fixed step a frame
        const Pose parent = PoseAt(*n.Parent(), t);
        // The offset from the parent turns with the parent's predicted rotation, so a part on a
        // spinning arm sweeps round its centre. Scale is not taken into account.
        return {parent.pos + Turn(local, parent.rot), parent.rot + rot};
    }
    // Turns the offset back into the box's own axes, measures how far the point lies outside on
    // each, and takes off the radius. For an unturned box with half size {1, 0.25}, a point 1.3
    // right and 0.65 up is 0.3 and 0.4 outside: 0.5 - 0.27 leaves 0.23. Negative means overlap.
    static float Clearance(rt::Vec2 p, const Box& b) {
        const rt::Vec2 d = p - b.centre;
        const rt::Vec2 local{b.cs * d.x + b.sn * d.y, -b.sn * d.x + b.cs * d.y};
        const rt::Vec2 out{std::max(0.0f, std::fabs(local.x) - b.half.x),
                           std::max(0.0f, std::fabs(local.y) - b.half.y)};
        return out.Length() - kRadius;
    }

    std::vector<std::vector<Box>> future;  // the parts near the member, per sample
    float cameraNow = 0;

    void LookAhead() {
        // One list more than kSamples, since both the present and the end of the window are
        // checked.
        future.assign(kSamples + 1, {});
        const float y = Player().y;
        for (GameJumpy_ObGroup* g : game->_PoolObs) {
            const float gy = g->node().Position().y;
            // A kick of 6 rises at most 36 / 19.62, about 1.8, so groups outside this range are
            // left out to keep the search short.
            if (!g->node().ActiveSelf() || gy < y - 3 || gy > y + 8) continue;
            for (rt::Node* part : g->_AllMyObstacles) {
                const auto* box = part->Get<rt::BoxCollider2D>();
                if (!box) continue;
                for (int i = 0; i <= kSamples; ++i) {
                    const Pose p = PoseAt(*part, float(i) * kSample);
                    const float r = p.rot * 3.14159265f / 180;
                    future[size_t(i)].push_back(
                        {p.pos, std::cos(r), std::sin(r), box->size * 0.5f});
                }
            }
        }
        cameraNow = game->CameraHeight();
    }

    // Passed by value through the search, so that each branch flies its own copy.
    struct Flight {
        rt::Vec2 p, v;
        float camera;
    };
    // Whether the member is clear of every part and inside the view at sample i.
    bool Clear(const Flight& f, int i, float& clear) const {
        // The view has no upper limit here, because the camera follows the member up.
        if (std::fabs(f.p.x) > 2.4f || f.p.y < f.camera - 4.3f) return false;
        for (const Box& b : future[size_t(i)]) {
            const float c = Clearance(f.p, b) - kMargin;
            if (c < 0) return false;
            // Carries the tightest gap of the whole flight into the final score.
            clear = std::min(clear, c);
        }
        return true;
    }
    // The best score reachable from sample i on; kFail when every way fails. At a decision
    // slot `first` gets the choice taken there: 0 wait, 1 tap left, 2 tap right.
    static constexpr float kFail = -1e9f;
    // Branches at a slot if a tap is left and the last one is at least six samples, 0.2 s, ago;
    // otherwise it just flies on. With one tap allowed and eight slots, a search tries at most 17
    // flights: one without a tap and two for each slot.
    float Search(Flight f, int i, int taps, int sinceTap, float clear, int* first) {
        if (i % kSlotEvery == 0 && i < kSamples && taps > 0 && sinceTap >= 2 * kSlotEvery) {
            float best = FlyOn(f, i, taps, sinceTap, clear);
            int choice = 0;
            for (int side : {1, 2}) {
                Flight k = f;
                // A kick replaces the velocity instead of adding to it, as in the game.
                k.v = {side == 2 ? 1.0f : -1.0f, 6.0f};
                const float s = FlyOn(k, i, taps - 1, 0, clear);
                // The small threshold lets waiting win a tie, and also when every choice fails.
                if (s > best + 1e-3f) {
                    best = s;
                    choice = side;
                }
            }
            // Later slots are searched with a null pointer, so the first move alone is reported.
            // If no tap is allowed yet, the caller's 0 stands, which means wait.
            if (first) *first = choice;
            return best;
        }
        return FlyOn(f, i, taps, sinceTap, clear);
    }
    // Checks sample i and flies on to the next.
    float FlyOn(Flight f, int i, int taps, int sinceTap, float clear) {
        if (!Clear(f, i, clear)) return kFail;
        // Height counts most; a gap is worth up to 0.8, and distance from the middle and a falling
        // speed cost 0.3 a unit. At height 10 with a gap of 0.5, 1 off the middle and falling at
        // 2, the score is 10 + 0.8 - 0.3 - 0.6 = 9.9.
        if (i == kSamples)
            return f.p.y + 2 * std::min(clear, 0.4f) - 0.3f * std::fabs(f.p.x) +
                   0.3f * std::min(f.v.y, 0.0f);
        // Uses the velocity at the start of the sample, so it has to come before gravity changes
        // it.
        f.p += f.v * kSample + rt::Vec2{0, 0.5f * kGravity * kSample * kSample};
        f.v.y += kGravity * kSample;
        // The camera rises with the member and doesn't come back down, so a fall can end a plan at
        // the lower edge of the view.
        f.camera = std::max(f.camera, f.p.y + 2);
        return Search(f, i + 1, taps, sinceTap + 1, clear, nullptr);
    }

    void PlayWell(float maxSeconds) {
        // High enough that the first search may tap at once.
        int sinceTap = 100;  // frames
        for (int frame = 0; frame < int(maxSeconds / kStep) && !game->Ending();) {
            LookAhead();
            int first = 0;
            // The search counts in samples: at 90 frames a second three frames are one sample,
            // hence the division.
            Search({Player(), Velocity(), cameraNow}, 0, 1, sinceTap / kSlotEvery, 1, &first);
            if (first != 0) {
                TapSide(first == 2);
                sinceTap = 0;
                // A tap takes two frames, one down and one up.
                frame += 2;
            } else {
                // Waits one sample and then plans afresh, so errors in the prediction don't build
                // up.
                Frames(kSlotEvery);
                sinceTap += kSlotEvery;
                frame += kSlotEvery;
            }
        }
    }

    GameJumpy_Control* game = nullptr;
};

TEST_F(JumpyGameTest, TheFirstTapStartsTheGameAndKicksTowardsItsSide) {
    const float middle = engine->ScreenSize().x / 2;  // 360 of 720
    EXPECT_TRUE(game->OnRightHalf(middle));
    EXPECT_FALSE(game->OnRightHalf(middle - 1));

    for (bool right : {false, true}) {
        Replay();
        ASSERT_TRUE(game->_CHA_Bodie->IsKinematic());
        ASSERT_EQ(Player(), (rt::Vec2{0, -2}));
        EXPECT_TRUE(Active("_Pregame"));
        TapSide(right);
        ASSERT_TRUE(game->_ImPlaying);
        EXPECT_FALSE(Active("_Pregame"));
        EXPECT_FALSE(game->_CHA_Bodie->IsKinematic());
        EXPECT_EQ(Velocity().x > 0, right);
        EXPECT_GT(Velocity().y, 4);
        EXPECT_GT(Player().y, -2);
    }
}

TEST_F(JumpyGameTest, EveryKickCancelsTheMotionAndTapsOnOneSideDriftThatWay) {
    TapSide(false);
    Seconds(0.6f);
    ASSERT_LT(Velocity().y, 0);  // falling again
    TapSide(true);
    const rt::Vec2 kick = Velocity();
    EXPECT_GT(kick.x, 0);
    // Two taps before a physics step are two kicks of the same size, not one twice as strong.
    TapSide(true);
    EXPECT_NEAR(Velocity().x, kick.x, 0.2f);
    EXPECT_LT(Velocity().y, kick.y + 0.01f);

    const float x = Player().x;
    // With a sideways speed of about 1, four spells of 0.3 s drift some 1.2 to the left; 0.8
    // leaves room for the earlier kick to the right.
    for (int i = 0; i < 4; ++i) {
        TapSide(false);
        Seconds(0.3f);
    }
    EXPECT_LT(Player().x, x - 0.8f);
}

TEST_F(JumpyGameTest, GroupsStartWithinFiveAboveTheCameraAndGoOnTopSixBelowIt) {
    // A new game stacks the groups from height 4, 6 apart, at rest.
    std::multiset<float> heights;
    for (GameJumpy_ObGroup* g : game->_PoolObs) {
        heights.insert(g->node().Position().y);
        EXPECT_FALSE(g->imMoving);
    }
    float expect = 4;
    for (float y : heights) {
        EXPECT_NEAR(y, expect, 1e-4f);
        expect += 6;
    }
    TapSide(true);
    GameJumpy_ObGroup& g = GroupAt(16);
    // The camera stays 2 above the member.
    HoldMemberAt(16 - 5.1f - 2);
    EXPECT_NEAR(game->CameraHeight(), 16 - 5.1f, 1e-4f);
    EXPECT_FALSE(g.imMoving);
    HoldMemberAt(16 - 4.9f - 2);
    EXPECT_TRUE(g.imMoving);
    for (LiteMove_PathMove* m : g._AllLiteMove) EXPECT_TRUE(m->_ENABLE);
    for (LiteMove_RotateFull* r : g._AllLiteRotate) EXPECT_TRUE(r->_ENABLE);

    // Read before the jump. On the way the group at 10 also drops more than six below the camera
    // and may take this place first, so the group at 16 is expected at this height or higher.
    const float top = game->yValueForNextObstacle;
    HoldMemberAt(16 + 5.9f - 2);
    EXPECT_FLOAT_EQ(g.node().Position().y, 16);
    HoldMemberAt(16 + 6.1f - 2);
    EXPECT_GE(g.node().Position().y, top);
    EXPECT_FALSE(g.imMoving);
}

TEST_F(JumpyGameTest, AGroupIsOneColourAndAlternatesItsDirectionsEachUse) {
    for (GameJumpy_ObGroup* g : game->_PoolObs) {
        ASSERT_FALSE(g->_AllMyObstacles.empty());
        for (rt::Node* part : g->_AllMyObstacles) EXPECT_EQ(part->Name(), "OBSTACLE");
    }
    // The designs slide and spin.
    size_t sliders = 0, spinners = 0;
    for (GameJumpy_ObGroup* g : game->_PoolObs) {
        sliders += g->_AllLiteMove.size();
        spinners += g->_AllLiteRotate.size();
    }
    EXPECT_GE(sliders, 3u);
    EXPECT_GE(spinners, 3u);

    for (GameJumpy_ObGroup* g : game->_PoolObs) {
        // The state before the rearrangement is noted, as the call changes paths and angles in
        // place.
        std::vector<rt::Vec2> firstPoints;
        for (LiteMove_PathMove* m : g->_AllLiteMove) firstPoints.push_back(m->_PathPoint.front());
        std::vector<float> angles;
        for (LiteMove_RotateFull* r : g->_AllLiteRotate) angles.push_back(r->rAngle);
        game->ArrangeThisObstaclesGroup(*g);
        for (size_t i = 0; i < g->_AllLiteMove.size(); ++i) {
            LiteMove_PathMove& m = *g->_AllLiteMove[i];
            // A path of points A, B has to come back as B, A.
            EXPECT_EQ(m._PathPoint.back(), firstPoints[i]);
            EXPECT_EQ(m.node().LocalPosition(), m._PathPoint.front());  // jumped to the new first
        }
        for (size_t i = 0; i < g->_AllLiteRotate.size(); ++i)
            EXPECT_FLOAT_EQ(g->_AllLiteRotate[i]->rAngle, -angles[i]);
        std::vector<rt::SpriteRenderer*> looks;
        for (rt::Node* part : g->_AllMyObstacles) part->GetInChildren(looks);
        ASSERT_FALSE(looks.empty());
        for (rt::SpriteRenderer* r : looks) EXPECT_EQ(r->color, looks.front()->color);
    }
}

TEST_F(JumpyGameTest, FallingOutEndsWithoutTheEffectAndAHitShowsIt) {
    TapSide(true);
    ASSERT_TRUE(RunUntil([&] { return game->Ending(); }, 5));  // no more taps: it falls out
    EXPECT_EQ(FXPool::Get().InstanceCount("Die"), 0u);
    EXPECT_TRUE(game->_CHA_Bodie->IsKinematic());
    EXPECT_EQ(game->theSCORE, 0);  // below the start is no score
    Seconds(1.2f);
    EXPECT_FALSE(game->_PlayGround->ActiveSelf());

    Replay();
    TapSide(true);
    // Into the part nearest the middle of the column.
    rt::Node* part = nullptr;
    // A part near the middle keeps the member clear of the side edges, so that the end comes from
    // the hit.
    for (GameJumpy_ObGroup* g : game->_PoolObs)
        for (rt::Node* p : g->_AllMyObstacles)
            if (!part || std::fabs(p->Position().x) < std::fabs(part->Position().x)) part = p;
    ASSERT_LT(std::fabs(part->Position().x), 2);
    game->_CHA_OBJ->SetPosition(part->Position());
    // Too short a time for the member to fall out of view instead.
    ASSERT_TRUE(RunUntil([&] { return game->Ending(); }, 0.2f));
    EXPECT_EQ(FXPool::Get().InstanceCount("Die"), 1u);
    for (GameJumpy_ObGroup* each : game->_PoolObs) EXPECT_FALSE(each->imMoving);
}

TEST_F(JumpyGameTest, TheScoreIsTheHeightRoundedDown) {
    TapSide(true);
    HoldMemberAt(12.4f);
    game->YouFailed(true);
    EXPECT_EQ(game->theSCORE, 12);
    game->YouFailed(false);  // a second failure changes nothing
    EXPECT_EQ(FXPool::Get().InstanceCount("Die"), 0u);

    Seconds(1.2f);
    Replay();
    EXPECT_EQ(Player(), (rt::Vec2{0, -2}));
    EXPECT_FLOAT_EQ(game->CameraHeight(), 0);
    EXPECT_TRUE(game->_CHA_Bodie->IsKinematic());
    // The next free height lies one step above the stack: with six groups from 4 to 34 it is 40.
    EXPECT_FLOAT_EQ(game->yValueForNextObstacle, 4 + 6 * float(game->_PoolObs.size()));
}

TEST_F(JumpyGameTest, ACarefulPlayerReachesTwoStarsWithinAFewGames) {
    float best = 0;
    // Stops at the first round that reaches 30. The opening side alternates so that the rounds
    // don't all begin alike.
    for (int round = 0; round < 4 && best < 30; ++round) {
        Replay();
        TapSide(round % 2 == 0);
        PlayWell(60);
        best = std::max(best, Player().y);
        // Lets the ending finish before the next replay.
        Seconds(1.2f);
    }
    EXPECT_GE(best, 30);
}

}  // namespace
