// No action game can be beaten without skill: doing nothing, one long hold or tapping as fast
// as possible never reaches the game's two-star score. (Drop, whose score is the depth, has
// its own check beside its other tests.)
#include "core/GameInfo.h"
#include "games/action/ActionGame.h"
#include "runtime/core/Engine.h"
#include "tests/games/action/ActionGameFixture.h"

namespace {

class LazyPlayTest : public ActionGameTest {
  protected:
    struct LazyPlay {
        const char* name;
        Lazy how;
        bool startTap;  // one tap first, so that a game started by a tap is in play
    };

    static constexpr LazyPlay kLazyPlays[] = {
        {"no input after the start", Lazy::NoInput, true},
        {"one long hold", Lazy::LongHold, false},
        {"tapping as fast as possible", Lazy::FastTaps, false},
    };

    // The score when the game ends, or after two minutes of play.
    int Play(ActionGame& game, const LazyPlay& play, rt::Vec2 at) {
        if (play.startTap) Tap(at);
        PlayLazy(
            play.how, at, [&] { return game.Ending(); }, 120);
        return game.theSCORE;
    }
};

TEST_F(LazyPlayTest, NoActionGameFallsToALazyStrategy) {
    for (const GameInfo* row : game_catalogue::OfType(GameType::Action)) {
        if (!row->build || row->id == 2) continue;
        for (const LazyPlay& play : kLazyPlays) {
            for (int seed : {1, 2, 3}) {
                // Taps on both halves, where a game reads sides.
                for (float x : {0.25f, 0.75f}) {
                    rt::Random::Global().Seed(uint32_t(seed));
                    Open(row->id);
                    std::vector<ActionGame*> games;
                    Root().GetInChildren(games);
                    ASSERT_EQ(games.size(), 1u) << row->scene;
                    ActionGame& game = *games.front();
                    // A start button, where the game has one, is pressed first.
                    if (rt::Node* start =
                            game._Pregame ? game._Pregame->Find("ClickStartGame") : nullptr)
                        TapOn(*start);
                    const rt::Vec2 at{engine->CanvasSize().x * x, engine->CanvasSize().y * 0.5f};
                    const int score = Play(game, play, at);
                    EXPECT_LT(score, row->stars.two)
                        << row->scene << ": " << play.name << ", seed " << seed << ", x " << x;
                }
            }
        }
    }
}

}  // namespace
