#pragma once
// The two-player frame: two players share one screen, each with a half turned towards them
// (the upper half is drawn turned by 180 degrees). The scene sets itself up at once, without a
// loading frame or the overlay's buttons, and shows the pre-game panel with one ready toggle per
// player; play begins when a tap makes the second player ready. The end shows the winner's
// banner inside the halves with applause and an interstitial; the scene's own controls start a
// new game or go home. Nothing is scored, starred or saved.
//
// States: pre-game (ready toggles) -> playing (the game's own rounds) -> won -> pre-game again
// on a new game.
#include <array>

#include "games/frame/GameFrame.h"

// What every two-player game's builder hands its controller.
struct MultiSceneData : virtual FrameSceneData {
    static constexpr int kPlayers = 2;

    Handed<rt::Node> _PlayUI{this, "_PlayUI"};              // the play screen (both halves)
    Handed<rt::Node> _BTNPlayAgain{this, "_BTNPlayAgain"};  // shown once a game is won
    // "not ready" and "ready" indicators
    std::array<Handed<rt::Node>, kPlayers> _PNot{{{this, "_PNot[0]"}, {this, "_PNot[1]"}}};
    std::array<Handed<rt::Node>, kPlayers> _PReady{{{this, "_PReady[0]"}, {this, "_PReady[1]"}}};
};

class MultiGame : public GameFrame, public virtual MultiSceneData {
  public:
    static int Other(int pid) { return 1 - pid; }

    std::array<bool, kPlayers> uReady{};  // ready flags

    // A player's ready toggle: flips the flag; the tap that makes both ready starts play.
    void ClickPreReady(int pid);
    // Back to the pre-game panel with both players not ready, the game reset.
    void LetStartANewGame();
    void MakeANewGame() override { LetStartANewGame(); }
    void AllContainerToHide() override;
    // The scene's home control.
    void ClickHome();

    bool Playing() const { return playing_; }
    bool Won() const { return winner_ >= 0; }
    int Winner() const { return winner_; }

  protected:
    MultiGame() : GameFrame({.loadingFrame = false, .registersReplay = false}) {}
    void Ready() override { LetStartANewGame(); }

    // The game's own reset for a new game (scores, rounds, panels).
    virtual void ResetGame() = 0;
    // Both players are ready: the game's first round.
    virtual void BeginPlay() = 0;
    // Ends the game for the winner: applause (or the error sound, for a game lost by a
    // mistake), an interstitial, the play-again control. The game shows the banners itself.
    void DeclareWinner(int pid, bool applause = true);

  private:
    void ShowReadiness(int pid);
    bool playing_ = false;
    int winner_ = -1;
};
