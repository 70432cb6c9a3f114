#pragma once
// The art games on the shared game-scene fixture, with the app's overlay, the song library and
// the generated songs of the build tree. Answers are clicked as the driver's "press" does.
#include <string>

#include "core/QuizOptions.h"
#include "runtime/core/Node.h"
#include "tests/support/GameSceneFixture.h"

class ArtGameTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SetUpGames({.seed = 11, .content = true, .overlay = true}));
    }

    // Opens an art game as the home menu does and runs it to its pre-game panel.
    using GameSceneFixture::Open;
    void Open(int id) { Open(GameType::Art, id); }
    // The games' pauses are given in double seconds.
    void Seconds(double s) { Frames(int(s / kStep + 0.5)); }
    // Steps until pred holds; false after the limit of game seconds (checked once past it).
    template <class Pred>
    bool RunUntil(Pred pred, double limit) {
        return RunFramesUntil(pred, int(limit / kStep) + 1);
    }
    double Now() const { return engine->Clock().time; }

    rt::Node& Node(const std::string& name) { return Named(name); }
    // Picks the right or a wrong title on an option panel (button 0 never holds the right one).
    void Answer(QuizOptions& options, bool right) {
        int pick = right ? options.correctPick : (options.correctPick == 0 ? 1 : 0);
        rt::Node* b = options.node().Child(0);
        for (auto& c : options.node().Children())
            if (c->Name() == "Answer" + std::to_string(pick)) b = c.get();
        b->Get<rt::Button>()->Click();
        Frames(1);
    }
    bool GameOverShown() const { return overlay->_GameOverOBJ->ActiveSelf(); }
};

// One art game opened in SetUp, its controller in `game`.
template <class Control, int kId>
using ArtGameOf = GameTest<ArtGameTest, Control, GameType::Art, kId>;
