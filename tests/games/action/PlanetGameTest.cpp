/*
 * Plays the planet game by tapping and checks its layout, landings and score. A tap launches the
 * member in the direction it faces, a landing makes it a child of the planet so that it turns
 * along, and the next launch has to wait until _JumpAble is set. Aimed predicts which planet a
 * launch would reach, and PlayWell uses that to time its taps. The score comes from the member's
 * height, so the tests of skill compare heights or FinalScore with 30.
 */
#include <cmath>

#include "core/LiteMove_PathMove.h"
#include "games/action/planet/GamePlanet_Control.h"
#include "games/action/planet/GamePlanet_Planet.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "tests/games/action/ActionGameFixture.h"

namespace {

constexpr float kDegToRad = 3.14159265f / 180;

class PlanetGameTest : public ActionGameTest {
  protected:
    void SetUp() override {
        ActionGameTest::SetUp();
        Open(6);
        game = &Find<GamePlanet_Control>();
        ASSERT_TRUE(game->Initialised());
        ASSERT_EQ(game->_PoolBlock.size(), 30u);
    }
    rt::Vec2 Player() const { return game->_CHA_OBJ->Position(); }
    // The planet the member's pointer would carry it to first, if any.
    const GamePlanet_Planet* Aimed(float slack) const {
        // Rotation is in degrees and counter-clockwise from straight up: 0 gives the direction (0,
        // 1) and 90 gives (-1, 0).
        const float a = game->_CHA_OBJ->Rotation() * kDegToRad;
        const rt::Vec2 dir{-std::sin(a), std::cos(a)}, from = Player();
        const GamePlanet_Planet* best = nullptr;
        float bestT = 1e9f;
        for (const GamePlanet_Planet* p : game->_PoolBlock) {
            // The planet underfoot is left out, because it could otherwise be taken for the
            // nearest target.
            if (p == game->landedOn || !p->node().ActiveSelf()) continue;
            const rt::Vec2 d = p->node().Position() - from;
            // The dot product is the distance along the flight line, and the cross product below
            // is the distance from that line. For direction (0, 1) and a planet at (0.5, 3) from
            // the member, t is 3 and miss is 0.5.
            const float t = d.x * dir.x + d.y * dir.y;
            const float miss = std::fabs(d.x * dir.y - d.y * dir.x);
            // A planet of scale 0.2 has a radius of 0.8. With a slack of 0.6 the line must pass
            // within 0.48 of its centre, so a miss of 0.5 is turned down.
            const float radius = 4 * p->node().LocalScale().x;
            // Planets behind the member or 9 or more units along the line are dropped, and the
            // nearest of the rest wins. Skulls stay in on purpose of the caller: one that blocks
            // the way must be reported, not looked past.
            if (t > 0 && t < 9 && miss < radius * slack && t < bestT) {
                bestT = t;
                best = p;
            }
        }
        return best;
    }
    // A player who launches once the pointer shows a live planet ahead and higher up, a little
    // late by up to `late` seconds.
    void PlayWell(float maxSeconds, float late) {
        // Counts the steps left before the tap: -1 means that no launch is planned and 0 means tap
        // now.
        int due = -1;
        for (int i = 0; i < int(maxSeconds / kStep) && !game->Ending(); ++i) {
            if (due < 0 && game->_JumpAble) {
                const GamePlanet_Planet* p = Aimed(0.6f);
                // A planet less than half a unit higher is refused, so each planned launch gains
                // height. The aim is not checked again during the delay, which is what makes the
                // player imperfect.
                if (p && !p->_IAmTheDead && p->node().Position().y > Player().y + 0.5f)
                    due = int(rt::Random::Global().Range(0.0f, late) / kStep);
            }
            if (due == 0) {
                due = -1;
                Tap(Centre());
                continue;
            }
            if (due > 0) --due;
            Frames(1);
        }
    }
    GamePlanet_Control* game = nullptr;
};

TEST_F(PlanetGameTest, TheFirstTapLaunchesStraightUpToAStillLivePlanet) {
    for (int round = 0; round < 20; ++round) {
        rt::SendMessage(&game->node(), "MakeANewGame");
        const GamePlanet_Planet& first = *game->_PoolBlock[0];
        // The first planet is straight above the member's start at (0, -3) and does not patrol, so
        // the opening launch cannot miss through bad timing.
        EXPECT_EQ(first.node().Position(), (rt::Vec2{0, 1}));
        EXPECT_FALSE(first._IAmTheDead);
        EXPECT_FALSE(first._MyPatrolMovement->_ENABLE);
        EXPECT_FLOAT_EQ(first.node().LocalScale().x, 0.2f);
        // Skulls only from the ninth placement on.
        for (int i = 0; i < 8; ++i) EXPECT_FALSE(game->_PoolBlock[size_t(i)]->_IAmTheDead);
    }
    EXPECT_EQ(Player(), (rt::Vec2{0, -3}));
    TapAt(Centre());
    ASSERT_TRUE(game->_ImPlaying);
    EXPECT_FALSE(game->_Pregame->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return game->landedOn != nullptr; }, 1.5f));
    EXPECT_EQ(game->landedOn, game->_PoolBlock[0]);
    EXPECT_NEAR(Player().x, 0, 0.01f);
}

TEST_F(PlanetGameTest, SkullPlanetsAppearOnlyFromTheNinthPlacement) {
    int skulls = 0;
    // Each layout has 22 placements from the ninth on, so 40 rounds give 880 chances for a skull
    // to appear.
    for (int round = 0; round < 40; ++round) {
        rt::SendMessage(&game->node(), "MakeANewGame");
        for (size_t i = 0; i < game->_PoolBlock.size(); ++i) {
            const GamePlanet_Planet& p = *game->_PoolBlock[i];
            if (i < 8) {
                ASSERT_FALSE(p._IAmTheDead) << i;
            }
            if (p._IAmTheDead) {
                ++skulls;
                EXPECT_FLOAT_EQ(p.node().LocalScale().x, 0.12f);
                EXPECT_FLOAT_EQ(p.node().LocalRotation(), 0);
                EXPECT_FALSE(p._MyArrow->node().ActiveSelf());
                EXPECT_TRUE(p._MySkull->ActiveSelf());
            }
        }
    }
    // Without this the checks on skulls would pass even if none had ever been placed.
    EXPECT_GT(skulls, 0);
}

TEST_F(PlanetGameTest, ALandingTakesItsTimeAndALeftPlanetStopsSpinning) {
    TapAt(Centre());
    ASSERT_TRUE(RunUntil([&] { return game->landedOn != nullptr; }, 1.5f));
    GamePlanet_Planet& planet = *game->_PoolBlock[0];
    EXPECT_EQ(game->_CHA_OBJ->Parent(), &planet.node());
    // Gives the physics a few steps to set the planet turning before its speed is read.
    Frames(3);
    EXPECT_NE(planet._MyRigid->AngularVelocity(), 0);  // it spins under the member
    TapAt(Centre());                                   // during the 0.6 s landing: nothing
    EXPECT_FALSE(game->_Flying);
    // The limit is just above the 0.6 second landing, so a landing that takes much longer fails
    // here.
    ASSERT_TRUE(RunUntil([&] { return game->_JumpAble; }, 0.7f));
    EXPECT_NEAR(game->_CHA_OBJ->LocalScale().x, 0.9f, 1e-3);
    TapAt(Centre());
    EXPECT_TRUE(game->_Flying);
    // The planet is allowed a short while to stop after the launch rather than having to stop at
    // once.
    ASSERT_TRUE(RunUntil([&] { return planet._MyRigid->AngularVelocity() == 0; }, 0.5f));
}

TEST_F(PlanetGameTest, TheScoreIsTheHeightRoundedDown) {
    TapAt(Centre());
    ASSERT_TRUE(RunUntil([&] { return game->_JumpAble; }, 2));
    TapAt(Centre());
    // The member is in flight here and no frame runs between placing it and reading the score, so
    // movement cannot alter the height: 37.8 gives 37.
    game->_CHA_OBJ->SetPosition({0, 37.8f});
    EXPECT_EQ(game->FinalScore(), 37);
    game->_CHA_OBJ->SetPosition({0, -4.5f});
    EXPECT_EQ(game->FinalScore(), 0);  // below the start: no score
}

TEST_F(PlanetGameTest, AnOrdinaryPlayerReachesTwoStarsWithinAFewGames) {
    float best = 0;
    // A single run can end early by bad luck, so up to four are played and the loop stops once one
    // reaches 30.
    for (int round = 0; round < 4 && best < 30; ++round) {
        rt::SendMessage(&game->node(), "MakeANewGame");
        Frames(2);
        // This tap starts the run. PlayWell makes its own launches only once the member has
        // landed.
        TapAt(Centre());
        PlayWell(90, 0.05f);
        best = std::max(best, Player().y);
        Seconds(1.2f);
    }
    EXPECT_GE(best, 30);
}

TEST_F(PlanetGameTest, LazyStrategiesStayBelowTwoStars) {
    for (Lazy how : {Lazy::NoInput, Lazy::LongHold, Lazy::FastTaps}) {
        rt::SendMessage(&game->node(), "MakeANewGame");
        Frames(2);
        TapAt(Centre());
        PlayLazy(
            how, Centre(), [&] { return game->Ending(); }, 60);
        // The run need not have ended: a strategy that merely survives for the 60 seconds is
        // judged by the height it has reached.
        EXPECT_LT(game->FinalScore(), 30) << int(how);
        Seconds(1.2f);
    }
}

}  // namespace
