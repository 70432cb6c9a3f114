#pragma once
// The action games on the shared game-scene fixture (no overlay, no content); taps go through
// the input queue as a player's would.
#include "tests/support/GameSceneFixture.h"

class ActionGameTest : public GameSceneFixture {
  protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpGames({.seed = 7})); }

    using GameSceneFixture::Open;
    void Open(int id) { Open(GameType::Action, id); }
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

// One action game opened in SetUp, its controller in `game`.
template <class Control, int kId>
using ActionGameOf = GameTest<ActionGameTest, Control, GameType::Action, kId>;
