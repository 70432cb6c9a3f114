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

class WC_DropBall : public ChallengeGame {
  public:
    // Where things stand, in world units (the camera stays at depth -50, a 2D camera has none).
    static constexpr rt::Vec2 kBallStart{0, 3.5f};
    static constexpr float kCameraLow = -13;     // on entry: the hat in view
    static constexpr float kFollowFloor = -10;   // the camera follows no lower than about this
    static constexpr float kCameraGlide = 2.5f;  // seconds of the move up to the start

    // Scene data.
    rt::Node* _PlayUI = nullptr;
    rt::Node* _PlayArea = nullptr;
    challengekit::CompletionParts completion;
    challengekit::PregameParts pregame;
    rt::Node* _BALL = nullptr;
    rt::Rigidbody2D* _BallBody = nullptr;
    rt::SpriteRenderer* _BallSprite = nullptr;
    LiteMove_PathMove* _BallPath = nullptr;
    MyTRIGGER2D* _BallTrigger = nullptr;
    rt::Node* _HAT = nullptr;
    MyTRIGGER2D* _HatTrigger = nullptr;
    rt::Node* _InsDropBall = nullptr;
    rt::Node* _BTNReplay = nullptr;
    rt::Node* _CAM_Trans = nullptr;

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
    void NeedSceneData(SceneDataCheck& check) const override;

  private:
    rt::Routine RunStart();
    rt::Routine RunShowOver(bool uSuccess);
    void SetCamera(rt::Vec2 p);
    void ShowPregame();

    bool ending_ = false;
};
