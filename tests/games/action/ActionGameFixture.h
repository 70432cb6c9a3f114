#pragma once
// A headless engine with the games of the catalogue registered, on a fresh preference store,
// stepped at 1/90 s; taps go through the input queue as a player's would.
#include "core/MyVari.h"
#include "games/GameCatalogue.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "tests/support/AppTestFixture.h"

class ActionGameTest : public AppTestFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenStores());
        ServeStores();
        rt::Random::Global().Seed(7);
        MakeEngine();
        RegisterGameScenes(*engine);
    }

    // Opens a game as the home menu does and runs its first frames.
    void Open(int id) {
        MyVari::_PlayingGameType = 0;
        MyVari::_PlayingGameID = id;
        engine->LoadSceneNow(MyVari::MiniGameSceneByID(0, id));
        Frames(3);
    }
    void TapAt(rt::Vec2 canvas) { Tap(canvas); }
    void TapOn(const rt::Node& n) { TapAt(n.Position()); }
    rt::Vec2 Centre() const { return engine->CanvasSize() * 0.5f; }

    // The strategies that must never beat a game: no input at all, one long hold, and
    // tapping as fast as the input allows (down one frame, up the next).
    enum class Lazy { NoInput, LongHold, FastTaps };
    // Plays the strategy at a canvas point until `over` holds or the time is up.
    template <class Pred>
    void PlayLazy(Lazy how, rt::Vec2 at, Pred over, float maxSeconds) {
        const int frames = int(maxSeconds / kStep);
        if (how == Lazy::LongHold) PointerDown(at);
        for (int i = 0; i < frames && !over(); ++i) {
            if (how == Lazy::FastTaps)
                Tap(at);
            else
                Frames(1);
        }
        if (how == Lazy::LongHold) PointerUp(at);
    }
};
