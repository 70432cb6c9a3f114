/*
 * Runs one attempt at a time, from the pre-game panel through the drop to the end panel, with
 * bDropped and wePlaying telling which phase it is in. ShowPregame leads over ClickStartGame and
 * the camera's glide to PrepareNewGame, which is also where both replays begin. Update turns the
 * first free tap into the drop, LateUpdate follows the ball and finds a miss, and the hat's
 * trigger calls Successful. Both outcomes meet in TheGameIsOver, which accepts the first and hands
 * it to RunShowOver.
 */
#include "challenges/dropball/WC_DropBall.h"

#include "core/LiteMove_PathMove.h"
#include "core/MyTRIGGER2D.h"
#include "core/MyUtilities.h"
#include "games/action/ActionCamera.h"
#include "games/frame/GameOverlay.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/input/Input.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/Text.h"

namespace {
constexpr float kEndDelay = 0.5f;
// The camera follows while the ball is below this far over its centre.
constexpr float kFollowAbove = 1;
// Equal to kFollowAbove, so each follow step leaves the ball right on the threshold and the next
// bit of fall moves the camera again without a jump.
constexpr float kFollowBelow = 1;
}  // namespace

void WC_DropBall::AllContainerToHide() {
    ChallengeGame::AllContainerToHide();
    for (rt::Node* n : {_PlayUI, _PlayArea, _Completion}) n->SetActive(false);
}

void WC_DropBall::InitThings() {
    // The world's gravity outlives scenes, and some games turn it off.
    rt::Physics::SetGravity({0, -9.81f});
    _HatTrigger->_MyTargetCheckType = MyTRIGGER2D::ByGameobject;
    _HatTrigger->_MatchedObjects = {_BALL};
    _HatTrigger->_EVEnter.AddListener([this] { Successful(); });
    _HatTrigger->_ENABLE = true;
}

void WC_DropBall::Ready() {
    AllContainerToHide();
    GameOverlay::HideAll();
    _BALL->SetActive(false);
    // Without a life the no-life dialog opens over the course, and the way home stays.
    GameOverlay::Show(kShowBackHome);
    if (!HasLifeLeft(true)) return;
    ShowPregame();
}

void WC_DropBall::ShowPregame() {
    StopRound(RoundTweens::Kill);
    AllContainerToHide();
    bDropped = wePlaying = ending_ = false;
    _BALL->SetActive(false);
    _InsDropBall->SetActive(false);
    SetCamera({0, kCameraLow});
    _PlayArea->SetActive(true);
    if (pregame.weekday) pregame.weekday->SetText(TodayWeekdayName());
    _Pregame->SetActive(true);
    GameOverlay::Show(kShowBackHome);
}

void WC_DropBall::ClickStartGame() {
    // The hidden panel also locks the button: a second click during the glide finds it inactive
    // and cannot start RunStart twice.
    if (!Initialised() || !_Pregame->ActiveSelf()) return;
    _Pregame->SetActive(false);
    StartPlayRoutine(RunStart());
}

rt::Routine WC_DropBall::RunStart() {
    rt::tw::Move(*_CAM_Trans, {0, 0}, kCameraGlide);
    co_await rt::WaitSeconds(kCameraGlide);
    PrepareNewGame();
}

void WC_DropBall::PrepareNewGame() {
    if (!Initialised()) return;
    StopRound(RoundTweens::Kill);
    AllContainerToHide();
    GameOverlay::HideAll();
    _BALL->SetActive(true);
    _BALL->SetPosition(kBallStart);
    _BALL->SetRotation(0);
    // Kinematic keeps gravity off while the path moves the ball, and the zeroed speeds keep the
    // last fall from carrying over into this attempt.
    _BallBody->SetBodyType(rt::BodyType2D::Kinematic);
    _BallBody->SetVelocity({0, 0});
    _BallBody->SetAngularVelocity(0);
    _BallPath->pCOUNT = 0;
    _BallPath->ChangeMyStatus(true);
    _BallTrigger->_ENABLE = true;
    SetCamera({0, 0});
    _PlayUI->SetActive(true);
    _PlayArea->SetActive(true);
    GameOverlay::Show(kShowBackHome);
    _InsDropBall->SetActive(true);
    _BTNReplay->SetActive(false);
    bDropped = false;
    ending_ = false;
    wePlaying = true;
}

void WC_DropBall::Update() {
    if (!wePlaying || bDropped || !_InsDropBall->ActiveSelf()) return;
    const rt::Input& in = engine().GetInput();
    if (!in.GetPointerDown()) return;
    // A tap on a button (the overlay's home button) belongs to the button.
    for (rt::Node* n = engine().Events().HitTest(in.PointerCanvas()); n; n = n->Parent())
        if (auto* b = n->Get<rt::Button>(); b && b->IsInteractable()) return;
    // The path must let go before physics takes over, or both would move the ball.
    _BallPath->ChangeMyStatus(false);
    _BallBody->SetBodyType(rt::BodyType2D::Dynamic);
    _InsDropBall->SetActive(false);
    bDropped = true;
    _BTNReplay->SetActive(true);
}

void WC_DropBall::LateUpdate() {
    if (!bDropped || !wePlaying) return;
    const float ballY = _BALL->Position().y;
    const float camY = CameraHeight();
    // Here the camera only goes down: a ball bouncing up rises over the threshold and leaves it
    // where it is. With the camera at 0 and the ball at 0.8 it moves to -0.2. The floor is checked
    // before the step, so a last step from -9.9 can still end a little below -10.
    if (ballY < camY + kFollowAbove && camY > kFollowFloor) SetCamera({0, ballY - kFollowBelow});
    if (!_BallSprite->IsVisible()) {
        GameOverlay::PlaySoundWrong2();
        TheGameIsOver(false);
    }
}

void WC_DropBall::ClickReplayImmediately() {
    // Once TheGameIsOver has run, wePlaying is false and this does nothing, so a lost attempt
    // cannot be swapped for a free one before RunShowOver takes the life.
    if (!wePlaying || !bDropped) return;
    wePlaying = false;
    PrepareNewGame();
}

void WC_DropBall::ClickReplay() {
    if (!HasLifeLeft(true)) return;
    PrepareNewGame();
}

void WC_DropBall::Successful() {
    // Only a ball of the running attempt wins: after a failure (or a replay) the attempt is
    // over, and a ball that reaches the hat late must not turn the lost attempt into a win.
    if (!wePlaying || !bDropped) return;
    _BALL->SetActive(false);
    GameOverlay::PlaySoundCompletion();
    TheGameIsOver(true);
}

void WC_DropBall::TheGameIsOver(bool uWin) {
    if (!wePlaying) return;
    // Both flags fall before the delay, so Update, LateUpdate and Successful stay quiet while the
    // result is waiting to be shown.
    bDropped = false;
    wePlaying = false;
    ending_ = true;
    StartPlayRoutine(RunShowOver(uWin));
}

rt::Routine WC_DropBall::RunShowOver(bool uSuccess) {
    co_await rt::WaitSeconds(kEndDelay);
    AllContainerToHide();
    GameOverlay::HideAll();
    challengekit::ShowCompletion(completion, uSuccess, true);
    ending_ = false;
    if (uSuccess) {
        GameOverlay::PlaySoundApplause();
        if (!RecordChallengeWon()) MyUtilities::TellSaveFailed({});
        GameOverlay::ShowTheInterstitial();
        co_return;
    }
    GameOverlay::WeNeedLifeManager(true);
    CostALife();
}

float WC_DropBall::CameraHeight() const {
    return _CAM_Trans->Position().y;
}

void WC_DropBall::SetCamera(rt::Vec2 p) {
    _CAM_Trans->SetPosition(p);
    // A camera node without an ActionCamera is simply moved.
    if (auto* cam = _CAM_Trans->Get<ActionCamera>()) cam->Apply();
}
