/*
 * Drives the lane game with synthetic touches and real frames, then reads the control's fields to
 * check steering, placement, pace and scoring. Index 0 is the left runner, whose lanes lie at
 * negative x, and index 1 the right runner, whose lanes mirror them. Input counts only after Start
 * has pressed the start button, so each played run goes through it first. Touch and PlayWell
 * supply the input of a person, while helpers of the shared fixture advance time until a condition
 * holds.
 */
#include <cmath>

#include "core/MyTRIGGER2D.h"
#include "games/action/lane/GameLane_Control.h"
#include "tests/games/action/ActionGameFixture.h"

namespace {

class LaneGameTest : public ActionGameTest {
  protected:
    void SetUp() override {
        ActionGameTest::SetUp();
        Open(7);
        game = &Find<GameLane_Control>();
        // A fatal failure in SetUp keeps the test body from running, so no test plays on a control
        // that is not ready.
        ASSERT_TRUE(game->Initialised());
    }
    void Start() {
        Press("ClickStartGame");
        Frames(2);
        ASSERT_TRUE(game->_ImPlaying);
    }
    float X(int side) const { return game->_CHA_OBJs[size_t(side)]->LocalPosition().x; }
    // Touches that begin together in one frame and end in the next, by pixel column.
    void Touch(std::vector<float> pixelXs) {
        // Ids restart at 1 in both loops, so each Up releases the pointer that its Down created:
        // {359, 360} presses and releases pointer 1 at 359 and pointer 2 at 360.
        int id = 1;
        for (float x : pixelXs) engine->GetInput().Push(id++, rt::PointerPhase::Down, {x, 900});
        Frames(1);
        id = 1;
        for (float x : pixelXs) engine->GetInput().Push(id++, rt::PointerPhase::Up, {x, 900});
        Frames(1);
    }
    // A player who starts a lane change once the obstacle ahead in the runner's lane is
    // between `near` and `far` units away.
    void PlayWell(float maxSeconds, float near, float far) {
        // Each side has its own reaction distance. It starts at the longest one and is drawn again
        // after each tap, so the turns are not all equally early.
        std::array<float, 2> react{far, far};
        for (int i = 0; i < int(maxSeconds / kStep) && !game->Ending(); ++i) {
            std::vector<float> touches;
            for (int side = 0; side < 2; ++side) {
                rt::Node* c = game->_CHA_OBJs[size_t(side)];
                const float inner = side == 0 ? -0.55f : 0.55f, outer = side == 0 ? -1.75f : 1.75f;
                float lane = c->LocalPosition().x;
                // During a change the runner is between lanes, so its target lane is used instead
                // of its position. The flag means opposite things per side: moving left to right
                // leads outwards to 1.75 on the right but inwards to -0.55 on the left.
                if (game->_CHA_ChanginLane[size_t(side)])
                    lane =
                        (game->_CHA_FromLeftToRight[size_t(side)] == (side == 1)) ? outer : inner;
                for (rt::Node* o : game->_POOL_OBs[size_t(side)]) {
                    const float ahead = o->Position().y - c->Position().y;
                    // Obstacles already passed, or too close to dodge, are ignored. Those beyond
                    // the reaction distance wait for a later step.
                    if (ahead < 0.3f || ahead > react[size_t(side)]) continue;
                    // The two lanes of a side are 1.2 apart, so a limit of 0.6 picks out obstacles
                    // in the runner's own lane.
                    if (std::fabs(o->Position().x - lane) < 0.6f) {
                        touches.push_back(side == 0 ? 100.0f : 620.0f);
                        react[size_t(side)] = rt::Random::Global().Range(near, far);
                        // One tap per side is enough for a step. A second one would turn the
                        // runner back, as a tap during a change reverses it.
                        break;
                    }
                }
            }
            // Both sides' taps go out together. A touch takes two frames but counts as one step of
            // the loop, so play can last somewhat longer than maxSeconds.
            if (touches.empty())
                Frames(1);
            else
                Touch(touches);
        }
    }
    GameLane_Control* game = nullptr;
};

TEST_F(LaneGameTest, ANewGameSharesOneGapRangeBetweenTheSides) {
    for (int round = 0; round < 5; ++round) {
        rt::SendMessage(&game->node(), "MakeANewGame");
        EXPECT_NE(game->members[0], game->members[1]);
        for (int side = 0; side < 2; ++side) {
            const auto& pool = game->_POOL_OBs[size_t(side)];
            ASSERT_EQ(pool.size(), 30u);
            const float first = pool[0]->Position().y;
            EXPECT_GE(first, 3);
            EXPECT_LE(first, 4);
            for (size_t k = 1; k < pool.size(); ++k) {
                // The expected ranges fit a single range that carries over from the left side to
                // the right. The left side starts with 3 to 6 and ends with 2.2 to 3.5, and the
                // right side's first three gaps still use that last range. With k = 4 both sides
                // move to 3 to 4.5.
                const float gap = pool[k]->Position().y - pool[k - 1]->Position().y;
                // The range the k-th placement left for the gap after it.
                rt::Vec2 range = k > 10      ? rt::Vec2{2.2f, 3.5f}
                                 : k > 6     ? rt::Vec2{2.5f, 4}
                                 : k > 3     ? rt::Vec2{3, 4.5f}
                                 : side == 0 ? rt::Vec2{3, 6}
                                             : rt::Vec2{2.2f, 3.5f};
                // The slack absorbs float rounding from subtracting two positions.
                EXPECT_GE(gap, range.x - 1e-4f) << side << " " << k;
                EXPECT_LE(gap, range.y + 1e-4f) << side << " " << k;
                const float x = std::fabs(pool[k]->Position().x);
                EXPECT_TRUE(std::fabs(x - 0.55f) < 1e-5f || std::fabs(x - 1.75f) < 1e-5f);
                EXPECT_EQ(pool[k]->Position().x > 0, side == 1);
            }
        }
    }
}

TEST_F(LaneGameTest, TheMiddleColumnSteersTheRightRunnerAndTwoTouchesSteerBoth) {
    // The halves meet at column 360, which belongs to the right side, while 359.5 still belongs to
    // the left.
    EXPECT_EQ(game->SideOfPixel(360), 1);
    EXPECT_EQ(game->SideOfPixel(359.5f), 0);
    Touch({100, 620});  // before the start: nothing moves
    EXPECT_FALSE(game->_CHA_ChanginLane[0] || game->_CHA_ChanginLane[1]);
    Start();

    // Neighbouring columns on either side of the border, pressed in the same frame, must reach
    // both runners.
    Touch({359, 360});
    EXPECT_TRUE(game->_CHA_ChanginLane[0]);
    EXPECT_TRUE(game->_CHA_ChanginLane[1]);
    EXPECT_FALSE(game->_CHA_FromLeftToRight[0]);  // from the inner lane outwards
    EXPECT_TRUE(game->_CHA_FromLeftToRight[1]);
    EXPECT_LT(X(0), -0.55f);
    EXPECT_GT(X(1), 0.55f);

    // A second tap on the left half mid-way sends the left runner back; the right one goes on.
    Touch({100});
    // The flag was false on the way out, so true here means the left runner is heading back to
    // -0.55.
    EXPECT_TRUE(game->_CHA_FromLeftToRight[0]);
    ASSERT_TRUE(
        RunUntil([&] { return !game->_CHA_ChanginLane[0] && !game->_CHA_ChanginLane[1]; }, 1));
    EXPECT_NEAR(X(0), -0.55f, 0.06f);
    EXPECT_NEAR(X(1), 1.75f, 0.06f);
}

TEST_F(LaneGameTest, ThePaceRisesEveryThreeSectionsAndStopsAt8_1) {
    Start();
    rt::Node& road = *game->_PoolRoad[0];
    for (int score = 1; score <= 110; ++score) {
        // One section is moved behind the camera and reported by hand, which scores a point
        // without having to play 110 sections.
        road.SetPosition({0, game->_CAM_Tran->Position().y - 8});
        game->AnObjectNeedRespawn(road);
        // Integer division gives one raise per three points: score 2 gives none, score 3 gives 4.9
        // and score 99 gives 33 raises, or 8.1. From there the cap holds, although 110 / 3 would
        // be 36.
        const int raises = std::min(score / 3, 33);
        ASSERT_NEAR(game->_SP_Curent, 4.8f + 0.1f * float(raises), 1e-3) << score;
    }
    EXPECT_EQ(game->_SCORE, 110);
    EXPECT_NEAR(game->_SP_Curent, 8.1f, 1e-3);
    EXPECT_GT(road.Position().y, game->_CAM_Tran->Position().y);  // placed again ahead
}

TEST_F(LaneGameTest, AnObstacleEndsTheRunWithTheSectionsPassed) {
    Start();
    // The run has to survive this stretch, so the reaction range is narrower than the one used for
    // the ordinary player.
    PlayWell(4, 1.7f, 2.2f);
    ASSERT_FALSE(game->Ending());
    EXPECT_GT(game->_SCORE, 3);
    // Sections and obstacles left behind were placed ahead again.
    const float cam = game->_CAM_Tran->Position().y;
    for (rt::Node* r : game->_PoolRoad) EXPECT_GT(r->Position().y, cam - 7.5f);

    ASSERT_TRUE(RunUntil([&] { return game->Ending(); }, 10));  // no more turns
    // Height and score are noted once the run has ended, so that the checks after the wait can
    // show that neither moved on.
    const float y = game->_CHA_OBJs[0]->Position().y;
    const int score = game->_SCORE;
    Touch({100});
    Seconds(1.1f);
    EXPECT_FALSE(game->_CHA_ChanginLane[0]);
    EXPECT_FLOAT_EQ(game->_CHA_OBJs[0]->Position().y, y);  // the runners stopped
    EXPECT_EQ(game->_SCORE, score);
    EXPECT_FALSE(game->_PlayGround->ActiveSelf());

    // The new game follows a finished run, so score, pace, lanes and scale all have to be restored
    // from what that run left.
    rt::SendMessage(&game->node(), "MakeANewGame");
    Frames(3);
    EXPECT_EQ(game->_SCORE, 0);
    EXPECT_FLOAT_EQ(game->_SP_Curent, 4.8f);
    EXPECT_FLOAT_EQ(X(0), -0.55f);
    EXPECT_FLOAT_EQ(X(1), 0.55f);
    EXPECT_FLOAT_EQ(game->_CHA_OBJs[0]->LocalScale().x, 0.2f);
}

TEST_F(LaneGameTest, AnOrdinaryPlayerReachesTwoStars) {
    Start();
    PlayWell(40, 1.7f, 2.6f);
    // The run may end before the 40 seconds are up, as long as 25 sections were passed by then.
    EXPECT_GE(game->_SCORE, 25);
}

TEST_F(LaneGameTest, LazyStrategiesStayBelowTwoStars) {
    for (Lazy how : {Lazy::NoInput, Lazy::LongHold, Lazy::FastTaps}) {
        // The two points lie in the left and right halves, so each strategy is tried on each
        // runner.
        for (rt::Vec2 at : {rt::Vec2{180, 640}, rt::Vec2{540, 640}}) {
            rt::SendMessage(&game->node(), "MakeANewGame");
            Frames(3);
            Start();
            PlayLazy(
                how, at, [&] { return game->Ending(); }, 60);
            EXPECT_TRUE(game->Ending()) << int(how);
            EXPECT_LT(game->_SCORE, 25) << int(how);
            // Lets the end of this run play out before the next pass asks for a new game.
            Seconds(1.2f);
        }
    }
}

}  // namespace
