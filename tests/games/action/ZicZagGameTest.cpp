#include <cmath>

#include "games/action/ziczag/GameZicZag_Character.h"
#include "games/action/ziczag/GameZicZag_Control.h"
#include "runtime/physics/Rigidbody2D.h"
#include "tests/games/action/ActionGameFixture.h"

namespace {

constexpr float kStepXY = GameZicZag_Control::_DistanceForBlock;

class ZicZagGameTest : public ActionGameTest {
  protected:
    void SetUp() override {
        ActionGameTest::SetUp();
        Open(5);
        game = &Find<GameZicZag_Control>();
        ASSERT_TRUE(game->Initialised());
        ASSERT_EQ(game->_PoolBlock.size(), 60u);
    }
    rt::Vec2 Player() const { return game->_CHA_OBJ->Position(); }
    // The block of the path nearest below-or-at the player's height, and the one after it.
    const rt::Node* BlockAtRow(float y) const {
        const rt::Node* best = nullptr;
        for (const rt::Node* b : game->_PoolBlock) {
            float by = b->Position().y;
            if (std::fabs(by - y) < kStepXY / 2 && b->LocalScale().x > 0.99f) best = b;
        }
        return best;
    }
    // A careful player: turns when the next block lies straight ahead in the new direction,
    // early or late by up to `error` seconds.
    void PlayWell(float maxSeconds, float error) {
        float jitter = 0;
        for (int i = 0; i < int(maxSeconds / kStep) && !game->Ending(); ++i) {
            const rt::Vec2 p = Player();
            const rt::Node* here = BlockAtRow(p.y);
            const rt::Node* next = BlockAtRow(p.y + kStepXY);
            if (here && next) {
                const rt::Vec2 n = next->Position();
                const bool wantRight = n.x > here->Position().x;
                // Zero when the next block is on the diagonal the turn would take.
                const float ahead =
                    wantRight ? (n.x - n.y) - (p.x - p.y) : (p.x + p.y) - (n.x + n.y);
                if (wantRight != game->_ToTheRightDirection && ahead >= 2 * jitter) {
                    jitter =
                        rt::Random::Global().Range(-error, error) * game->_CHA_Bodie->Velocity().y;
                    Tap(Centre());
                    continue;
                }
            }
            Frames(1);
        }
    }
    GameZicZag_Control* game = nullptr;
};

TEST_F(ZicZagGameTest, ThePathStaysInSevenColumnsAndTurnsBackAtTheEdges) {
    const rt::Vec2 first = game->_PoolBlock[0]->Position();
    EXPECT_NEAR(first.x, 0, 1e-5);
    EXPECT_NEAR(first.y, -1, 1e-5);
    // A long run of placements, as recycling makes them.
    for (int i = 0; i < 600; ++i) {
        rt::Node& b = *game->_PoolBlock[size_t(i) % 60];
        const float x = game->_PForTheBlock.x;
        game->ArrangeAPatchBlock(b, false);
        const float next = game->_PForTheBlock.x;
        EXPECT_NEAR(std::fabs(next - x), kStepXY, 1e-4);
        EXPECT_LE(std::fabs(next), 1.755f + 1e-4);
        if (std::fabs(x) > 1.7f) {
            EXPECT_NEAR(next, x > 0 ? 1.17f : -1.17f, 1e-4);
        }
    }
}

TEST_F(ZicZagGameTest, TheFirstPushGoesTowardsTheSecondBlock) {
    for (int round = 0; round < 6; ++round) {
        rt::SendMessage(&game->node(), "MakeANewGame");
        Frames(1);
        TapAt(Centre());  // before the start: nothing moves
        EXPECT_FALSE(game->_ImPlaying);
        EXPECT_EQ(game->_CHA_Bodie->Velocity(), (rt::Vec2{0, 0}));
        const bool right = game->_PoolBlock[1]->Position().x > 0;
        Press("ClickStartGame");
        Frames(3);
        ASSERT_TRUE(game->_ImPlaying);
        EXPECT_EQ(game->_CHA_Bodie->Velocity().x > 0, right);
        EXPECT_GT(game->_CHA_Bodie->Velocity().y, 0);
    }
}

TEST_F(ZicZagGameTest, EveryFourthPointAddsFiveStrengthUntil400) {
    Press("ClickStartGame");
    rt::Node& spare = *game->_PoolBlock[59];
    for (int score = 1; score <= 250; ++score) {
        game->ABlockPasses(spare);
        const int speedUps = std::min(score / 4, 60);
        ASSERT_FLOAT_EQ(game->_FORCE_Current, 100 + 5.0f * float(speedUps)) << score;
    }
    EXPECT_EQ(game->_SCORE, 250);
    EXPECT_FLOAT_EQ(game->_FORCE_Current, 400);
}

TEST_F(ZicZagGameTest, PassedBlocksScoreAndLeavingTheCurrentOneEnds) {
    Press("ClickStartGame");
    PlayWell(6, 0.05f);
    ASSERT_FALSE(game->Ending());
    const int passed = game->_SCORE;
    EXPECT_GE(passed, 8);
    // Each passed block shrank and went back on top of the path.
    for (const rt::Node* b : game->_PoolBlock) EXPECT_GT(b->Position().y, Player().y - 2.5f);

    // Stop turning: the member runs off the block it is on.
    ASSERT_TRUE(RunUntil([&] { return game->Ending(); }, 5));
    EXPECT_FALSE(game->_ImPlaying);
    EXPECT_EQ(game->_CHA_Bodie->Velocity(), (rt::Vec2{0, 0}));
    const int score = game->_SCORE;
    Seconds(1.1f);
    EXPECT_EQ(game->_SCORE, score);  // blocks left behind after the failure do not count
    EXPECT_FALSE(game->_PlayGround->ActiveSelf());

    rt::SendMessage(&game->node(), "MakeANewGame");
    Frames(1);
    EXPECT_EQ(game->_SCORE, 0);
    EXPECT_FLOAT_EQ(game->_FORCE_Current, 100);
    EXPECT_EQ(Player(), (rt::Vec2{0, -1}));
    for (const rt::Node* b : game->_PoolBlock) EXPECT_FLOAT_EQ(b->LocalScale().x, 1);
    EXPECT_TRUE(game->_Pregame->ActiveSelf());
}

TEST_F(ZicZagGameTest, AnOrdinaryPlayerReachesTwoStars) {
    Press("ClickStartGame");
    PlayWell(60, 0.1f);  // a tenth of a second early or late
    EXPECT_GE(game->_SCORE, 40);
}

TEST_F(ZicZagGameTest, LazyStrategiesStayBelowTwoStars) {
    for (Lazy how : {Lazy::NoInput, Lazy::LongHold, Lazy::FastTaps}) {
        rt::SendMessage(&game->node(), "MakeANewGame");
        Frames(1);
        Press("ClickStartGame");
        PlayLazy(
            how, Centre(), [&] { return game->Ending(); }, 60);
        EXPECT_TRUE(game->Ending()) << int(how);
        EXPECT_LT(game->_SCORE, 40) << int(how);
        Seconds(1.2f);
    }
}

}  // namespace
