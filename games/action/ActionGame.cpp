/*
 * Runs the parts of a round that action games share: showing layers, keeping the score, telling
 * taps from button presses and ending play. A failure goes from YouFailed to MakeGameOver, which
 * stops play, shakes the view and starts RunGameOver; after a delay that hides the layers and
 * hands over the score. _ImPlaying decides whether a failure message counts, and ending_ keeps one
 * ending from starting twice.
 */
#include "games/action/ActionGame.h"

#include "games/action/ActionCamera.h"
#include "games/frame/GameMessages.h"
#include "games/frame/GameOverlay.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/input/Input.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/EventSystem.h"

namespace {
// The failure shake of every action game, in world units.
constexpr rt::tw::ShakeDef kFailureShake{.duration = 0.4f, .strength = {0.4f, 0.4f}};
// The camera is 10 world units tall and the canvas 1280 units.
constexpr float kCanvasUnitsPerWorldUnit = 128;
}  // namespace

void ActionGame::Awake() {
    GameFrame::Awake();
    RegisterMessage(game_messages::kYouFailed, [this](const rt::MessageArg&) { YouFailed(); });
    RegisterMessage(game_messages::kOnTimeUp, [this](const rt::MessageArg&) { onTimeUp(); });
    _MemsAvatars = GameOverlay::MemberAvatars();
}

void ActionGame::AllContainerToHide() {
    GameFrame::AllContainerToHide();
    _PlayGround->SetActive(false);
    for (rt::Node* n : _PlayLayers) n->SetActive(false);
    GameOverlay::HideAll();
}

void ActionGame::ResetFrame() {
    StopRound(RoundTweens::Complete);
    ending_ = false;
    _ImPlaying = false;
}

void ActionGame::ShowReadyLayers() {
    // Hiding everything first keeps layers of an earlier state from staying on.
    AllContainerToHide();
    _Pregame->SetActive(true);
    _PlayGround->SetActive(true);
    for (rt::Node* n : _PlayLayers) n->SetActive(true);
    GameOverlay::Show(kShowBackHome | (def_.showsScore ? kShowScore : kShowNothing));
    if (def_.showsScore) GameOverlay::ShowScoreHeaderValue(theSCORE);
}

void ActionGame::SetScore(int score) {
    theSCORE = score;
    if (def_.showsScore) GameOverlay::ShowScoreHeaderValue(theSCORE);
}

bool ActionGame::TapDown() const {
    const rt::Input& in = engine().GetInput();
    return in.GetPointerDown() && !OnButton(in.PointerCanvas());
}

bool ActionGame::OnButton(rt::Vec2 canvas) const {
    // A tap on a button (the overlay's home button, a start button) belongs to the button.
    for (rt::Node* n = engine().Events().HitTest(canvas); n; n = n->Parent())
        if (auto* b = n->Get<rt::Button>(); b && b->IsInteractable()) return true;
    return false;
}

bool ActionGame::PointerHeld() const {
    return engine().GetInput().GetPointer();
}

float ActionGame::CameraHeight() const {
    return _CAM_Tran ? _CAM_Tran->Position().y : 0;
}

void ActionGame::SetCamera(rt::Vec2 p) {
    if (!_CAM_Tran) return;
    _CAM_Tran->SetPosition(p);
    // Applied at once, so the camera does not lag until the next LateUpdate.
    if (auto* cam = _CAM_Tran->Get<ActionCamera>()) cam->Apply();
}

void ActionGame::ShakeCamera() {
    if (_CAM_Tran) {
        rt::tw::ShakePosition(*_CAM_Tran, kFailureShake);
    } else {
        // A game drawn on the canvas shakes its play field by the same world distance.
        rt::tw::ShakeDef onCanvas = kFailureShake;
        // 0.4 world units become 0.4 * 128 = 51.2 canvas units.
        onCanvas.strength = kFailureShake.strength * kCanvasUnitsPerWorldUnit;
        rt::tw::ShakePosition(*_PlayGround, onCanvas);
    }
}

void ActionGame::YouFailed() {
    if (!_ImPlaying) return;
    MakeGameOver();
}

void ActionGame::MakeGameOver() {
    _ImPlaying = false;
    // A second call during the delay stops here, so the score is not handed over twice.
    if (ending_) return;
    ending_ = true;
    StopPlay();
    ShakeCamera();
    StartPlayRoutine(RunGameOver());
}

rt::Routine ActionGame::RunGameOver() {
    if (def_.realTimeDelay)
        co_await rt::WaitRealSeconds(def_.endDelay);
    else
        co_await rt::WaitSeconds(def_.endDelay);
    AllContainerToHide();
    ending_ = false;
    HandOverScore(FinalScore());
}

rt::Sprite ActionGame::Avatar(int member) const {
    // An index outside the list, or a list still empty before Awake, gives an empty sprite.
    if (member < 0 || member >= int(_MemsAvatars.size())) return {};
    return _MemsAvatars[size_t(member)];
}
