#pragma once
// The action games' part of the game frame: taps, the play field, failure with its sound and
// camera shake and the end delay before the score goes to the overlay's game-over panel.
// Replay is "MakeANewGame", called by name by the overlay.
//
// States: initialising -> ready (start layer) -> playing -> ending (end delay) -> game over
// (overlay panel) -> ready again on replay, or the home scene.
#include <vector>

#include "games/frame/GameFrame.h"
#include "runtime/render/Texture.h"
#include "runtime/routine/Routine.h"

// What differs between the games in the frame itself.
struct ActionFrameDef {
    bool timedInit = false;   // one frame with the loading indicator before the set-up
    bool showsScore = false;  // a running score in the overlay's header
    float endDelay = 1;       // seconds from the failure to the game-over panel
    bool realTimeDelay = false;
};

// What every action game's builder hands its controller.
struct ActionSceneData : virtual FrameSceneData {
    Handed<rt::Node> _PlayGround{this, "_PlayGround"};  // the play field
    // Further layers shown and hidden with the play field (a world game's canvas overlay).
    std::vector<rt::Node*> _PlayLayers;
    rt::Node* _CAM_Tran = nullptr;  // the node that drives the main camera, if the game moves it
};

class ActionGame : public GameFrame, public virtual ActionSceneData {
  public:
    std::vector<rt::Sprite> _MemsAvatars;
    bool _ImPlaying = false;
    int theSCORE = 0;

    void Awake() override;

    // Hides the start layer, the play field and the whole overlay.
    void AllContainerToHide() override;
    // Resets the game and shows the start layer; also the overlay's replay operation.
    void MakeANewGame() override = 0;
    // Ends the game if it is being played; a second failure changes nothing.
    void YouFailed();
    virtual void onTimeUp() {}

    // True from the failure until the game-over panel is up.
    bool Ending() const { return ending_; }
    // The height of the main camera's node (0 for a game without one).
    float CameraHeight() const;

  protected:
    explicit ActionGame(ActionFrameDef def)
        : GameFrame({.loadingFrame = def.timedInit}), def_(def) {}
    // A new game as soon as the set-up is done.
    void Ready() override { MakeANewGame(); }
    // The game's part of the failure: stop the player and the obstacles, play the sound.
    virtual void StopPlay() {}
    virtual int FinalScore() const { return theSCORE; }

    // Shows the overlay's play chrome, the start layer and the play field.
    void ShowReadyLayers();
    void SetScore(int score);
    // The primary pointer went down this frame and not on a button.
    bool TapDown() const;
    // Whether a pointer at this canvas point is over an interactable button.
    bool OnButton(rt::Vec2 canvas) const;
    bool PointerHeld() const;
    // Moves the main camera's node and the camera with it, at once.
    void SetCamera(rt::Vec2 p);
    // The failure shake of the main camera.
    void ShakeCamera();
    // The failure sequence: stop, shake, wait, hide, hand over the score.
    void MakeGameOver();
    rt::Sprite Avatar(int member) const;
    // Clears what a replay must not inherit: the last round's routines, its tweens (completed,
    // so that what they move ends where they were taking it) and the failure.
    void ResetFrame();

    ActionFrameDef def_;

  private:
    rt::Routine RunGameOver();
    bool ending_ = false;
};
