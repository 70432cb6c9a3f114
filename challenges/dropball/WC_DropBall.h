#pragma once
// The drop-ball challenge: a ball rolls along a path at the top of a tall course; one tap
// releases it and it falls through the course under 2D physics while the camera follows it
// down. Landing in the hat at the bottom wins the day's challenge; leaving every camera's
// view fails the attempt and costs a life. Replay, while the ball falls, starts over for free.
#include "challenges/ChallengeGame.h"
#include "challenges/ChallengePanels.h"
#include "runtime/core/Math.h"
#include "runtime/routine/Routine.h"

class LiteMove_PathMove;
class MyTRIGGER2D;
namespace rt {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace rt

// What the DropBall scene's builder hands its controller.
struct DropBallSceneData : virtual ChallengeSceneData {
    Handed<rt::Node> _PlayArea{this, "_PlayArea"};
    Handed<rt::Node> _BALL{this, "_BALL"};
    Handed<rt::Rigidbody2D> _BallBody{this, "_BallBody"};
    Handed<rt::SpriteRenderer> _BallSprite{this, "_BallSprite"};
    Handed<LiteMove_PathMove> _BallPath{this, "_BallPath"};
    Handed<rt::Node> _HAT{this, "_HAT"};
    Handed<MyTRIGGER2D> _HatTrigger{this, "_HatTrigger"};
    Handed<rt::Node> _InsDropBall{this, "_InsDropBall"};
    Handed<rt::Node> _BTNReplay{this, "_BTNReplay"};
    Handed<rt::Node> _CAM_Trans{this, "_CAM_Trans"};
    challengekit::CompletionParts completion;
    challengekit::PregameParts pregame;
    Handed<MyTRIGGER2D> _BallTrigger{this, "_BallTrigger"};
};

class WC_DropBall : public ChallengeGame, public DropBallSceneData {
  public:
    // Where things stand, in world units (the camera stays at depth -50, a 2D camera has none).
    static constexpr rt::Vec2 kBallStart{0, 3.5f};
    static constexpr float kCameraLow = -10.2f;  // on entry: the hat under the pre-game panel
    static constexpr float kFollowFloor = -10;   // the camera follows no lower than about this
    static constexpr float kCameraGlide = 2.5f;  // seconds of the move up to the start

    // Scene data.

    bool bDropped = false;
    bool wePlaying = false;

    void Update() override;
    void LateUpdate() override;
    void AllContainerToHide() override;
    void MakeANewGame() override { PrepareNewGame(); }

    void ClickStartGame();
    void PrepareNewGame();
    void ClickReplayImmediately();
    // The end panel's try again: the pre-game panel again while a life is left.
    void ClickReplay();
    // The hat's trigger: only the running attempt's ball wins.
    void Successful();
    void TheGameIsOver(bool uWin);

    bool Ending() const { return ending_; }
    float CameraHeight() const;

  protected:
    void InitThings() override;
    void Ready() override;

  private:
    rt::Routine RunStart();
    rt::Routine RunShowOver(bool uSuccess);
    void SetCamera(rt::Vec2 p);
    void ShowPregame();

    bool ending_ = false;
};
