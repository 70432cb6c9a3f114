/*
 * Plays the up-down game with simulated taps and fixed frames, reading the controller's fields to
 * check spawning, difficulty, movement, game over and replay. A tap starts the run; monsters then
 * come from a fixed pool, where an entry that is not free counts as crossing. Tests that need a
 * long run first disable the character's trigger, because a monster would otherwise end it.
 */
#include <cmath>

#include "core/LiteMove_PathMove.h"
#include "core/MyTRIGGER2D.h"
#include "games/action/updown/GameUpDown_Control.h"
#include "games/action/updown/GameUpDown_Monster.h"
#include "runtime/physics/Rigidbody2D.h"
#include "tests/games/action/ActionGameFixture.h"

namespace {

class UpDownGameTest : public ActionGameOf<GameUpDown_Control, 3> {
  protected:
    // A monster is in use from Launch until its path ends, so a rise in this count between two
    // frames marks a launch.
    int Crossing() const {
        int n = 0;
        for (GameUpDown_Monster* m : game->_PoolObs) n += m->Free() ? 0 : 1;
        return n;
    }
};

TEST_F(UpDownGameTest, TheFirstMonsterComesOneSecondAfterTheStart) {
    TapAt(Centre());
    ASSERT_TRUE(game->_ImPlaying);
    // Checks at 0.95 s and 1.05 s bracket the one-second delay, with 0.05 s for frame rounding on
    // each side.
    Seconds(0.95f);
    EXPECT_EQ(Crossing(), 0);
    Seconds(0.1f);
    EXPECT_EQ(Crossing(), 1);
}

TEST_F(UpDownGameTest, SpawnDelayAndSpeedFollowTheScore) {
    struct Row {
        int score;
        float delayMin, delayMax, speedMin, speedMax;
    };
    // Each band is tried at its first and last score, such as 5 and 9, so a threshold off by one
    // fails; 40 stands for the open top band.
    const Row rows[] = {{0, 0.5f, 0.7f, 320, 350},  {4, 0.5f, 0.7f, 320, 350},
                        {5, 0.4f, 0.6f, 340, 370},  {9, 0.4f, 0.6f, 340, 370},
                        {10, 0.3f, 0.5f, 360, 400}, {14, 0.3f, 0.5f, 360, 400},
                        {15, 0.2f, 0.4f, 380, 420}, {40, 0.2f, 0.4f, 380, 420}};
    for (const Row& r : rows) {
        auto b = GameUpDown_Control::BandFor(r.score);
        EXPECT_EQ(b.delayMin, r.delayMin) << r.score;
        EXPECT_EQ(b.delayMax, r.delayMax) << r.score;
        EXPECT_EQ(b.speedMin, r.speedMin) << r.score;
        EXPECT_EQ(b.speedMax, r.speedMax) << r.score;
    }

    // In play at score 15: launches 0.2-0.4 s apart, speeds 380-420 canvas units a second.
    game->_CHA_Trigger->_ENABLE = false;  // no monster ends this run
    TapAt(Centre());
    game->theSCORE = 15;
    Seconds(1);
    int launches = 0;
    int sinceLast = 0;
    int last = Crossing();
    for (int f = 0; f < 90 * 4; ++f) {
        Frames(1);
        ++sinceLast;
        int now = Crossing();
        if (now > last) {
            // The first launch seen has no earlier one to measure from, since sinceLast began with
            // the loop.
            if (launches > 0) {
                EXPECT_GE(sinceLast * kStep, 0.2f - 2 * kStep);
                EXPECT_LE(sinceLast * kStep, 0.4f + 2 * kStep);
            }
            ++launches;
            sinceLast = 0;
        }
        last = now;
    }
    EXPECT_GE(launches, 10);
    for (GameUpDown_Monster* m : game->_PoolObs)
        if (!m->Free()) {
            // _SPEED is in world units; kUnit brings it to the canvas units of the band table.
            float speed = m->_Mover->_SPEED * GameUpDown_Control::kUnit;
            EXPECT_GE(speed, 380);
            EXPECT_LE(speed, 420);
            EXPECT_LE(std::abs(m->node().Position().y * GameUpDown_Control::kUnit), 410.01f);
        }
}

TEST_F(UpDownGameTest, TheCoinGoesToTheOtherEdgeAndEveryTapStartsFromRest) {
    game->_CHA_Trigger->_ENABLE = false;
    TapAt(Centre());
    Frames(3);
    const float speed = game->_CHA_Bodie->Velocity().y;
    EXPECT_GT(speed, 0);
    ASSERT_TRUE(RunUntil([&] { return game->theSCORE == 1; }, 3));
    EXPECT_FLOAT_EQ(game->_COIN_OBject->Position().y * GameUpDown_Control::kUnit, -420);
    EXPECT_FALSE(game->_FXTop->ActiveSelf());
    EXPECT_TRUE(game->_FXBottom->ActiveSelf());
    // Taps reverse the member at the same speed, however many come.
    for (int i = 0; i < 3; ++i) {
        TapAt(Centre());
        Frames(2);
        // Equal speed after each tap means the old velocity is dropped first: an opposite push
        // added to it would leave about zero.
        EXPECT_NEAR(std::abs(game->_CHA_Bodie->Velocity().y), speed, 1e-3);
    }
}

TEST_F(UpDownGameTest, WithEveryMonsterCrossingTheSpawnWaitsForAFreeOne) {
    game->_CHA_Trigger->_ENABLE = false;
    TapAt(Centre());
    // Every monster in the pool sent on a slow crossing.
    for (GameUpDown_Monster* m : game->_PoolObs) m->Launch({6, 4.5f}, {-6, 4.5f}, 0.5f);
    ASSERT_EQ(Crossing(), 30);
    // Each path is 12 units long at speed 0.5, about 24 s, so none can finish during this wait.
    Seconds(2);
    EXPECT_EQ(Crossing(), 30);
    EXPECT_TRUE(game->_ImPlaying);
    // One finishes: the waiting spawn takes it at once.
    game->_PoolObs[7]->EndOfPath();
    Frames(2);
    EXPECT_EQ(Crossing(), 30);
    // The manual launches all ran at height 4.5, so another height proves the spawn reused this
    // monster.
    EXPECT_NE(game->_PoolObs[7]->node().Position().y, 4.5f);
}

TEST_F(UpDownGameTest, AMonsterEndsTheGameAndReplayStartsClean) {
    TapAt(Centre());
    game->_CHA_Bodie->SetVelocity({0, 0});  // holds still in the monster's way
    GameUpDown_Monster& m = *game->_PoolObs[0];
    rt::Vec2 at = game->_CHA_OBJ->Position();
    // Starting 2 units away at speed 6, the monster reaches the character in about a third of a
    // second, inside the 2 s limit.
    m.Launch({at.x + 2, at.y + 0.2f}, {at.x - 4, at.y + 0.2f}, 6);
    ASSERT_TRUE(RunUntil([&] { return game->Ending(); }, 2));
    EXPECT_FALSE(m._Mover->_ENABLE);
    EXPECT_TRUE(game->_CHA_Bodie->IsKinematic());
    Seconds(1.3f);
    EXPECT_FALSE(game->_PlayGround->ActiveSelf());

    rt::SendMessage(&game->node(), "MakeANewGame");
    Frames(1);
    EXPECT_EQ(game->theSCORE, 0);
    EXPECT_EQ(Crossing(), 0);
    EXPECT_TRUE(game->_GoingUp);
    EXPECT_EQ(game->_CHA_OBJ->Position(), (rt::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(game->_CHA_OBJ->LocalScale().x, 180.0f / 80.0f);
    EXPECT_FLOAT_EQ(game->_COIN_OBject->Position().y * GameUpDown_Control::kUnit, 420);
    EXPECT_TRUE(game->_FXTop->ActiveSelf());
    EXPECT_TRUE(game->_Pregame->ActiveSelf());
}

}  // namespace
