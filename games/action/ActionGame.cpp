#include "games/action/ActionGame.h"

#include "games/frame/GameOverlay.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/input/Input.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/EventSystem.h"

namespace {
// The failure shake of every action game.
constexpr float kShakeSeconds = 0.4f;
constexpr float kShakeStrength = 0.4f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;
// The camera is 10 world units tall and the canvas 1280 units.
constexpr float kCanvasUnitsPerWorldUnit = 128;
}  // namespace

void ActionGame::Awake() {
    RegisterMessage("MakeANewGame", [this](const rt::MessageArg&) { MakeANewGame(); });
    RegisterMessage("YouFailed", [this](const rt::MessageArg&) { YouFailed(); });
    RegisterMessage("onTimeUp", [this](const rt::MessageArg&) { onTimeUp(); });
}

void ActionGame::Start() {
    AllContainerToHide();
    if (def_.timedInit)
        StartRoutine(RunInit());
    else
        InitNow();
}

rt::Routine ActionGame::RunInit() {
    GameOverlay::Show(kShowLoading);
    co_await rt::WaitEndOfFrame();
    InitNow();
}

void ActionGame::InitNow() {
    ClaimIdentity();
    _MemsAvatars = GameOverlay::MemberAvatars();
    GameOverlay::StopSong();
    InitThings();
    GameOverlay::SetGameOverUp(node());
    initialised_ = true;
    MakeANewGame();
}

void ActionGame::AllContainerToHide() {
    if (_Pregame) _Pregame->SetActive(false);
    if (_PlayGround) _PlayGround->SetActive(false);
    for (rt::Node* n : _PlayLayers) n->SetActive(false);
    GameOverlay::HideAll();
}

void ActionGame::KillSceneTweens(bool complete) {
    // Only the scene's own: the overlay's animations are not the game's to stop.
    std::vector<rt::Node*> nodes;
    auto walk = [&](auto& self, rt::Node& n) -> void {
        nodes.push_back(&n);
        for (auto& c : n.Children()) self(self, *c);
    };
    walk(walk, engine().SceneRoot());
    for (rt::Node* n : nodes) rt::tw::KillOf(*n, complete);
}

rt::RoutineId ActionGame::StartPlayRoutine(rt::Routine routine) {
    rt::RoutineId id = StartRoutine(std::move(routine));
    playRoutines_.push_back(id);
    return id;
}

void ActionGame::ResetFrame() {
    for (rt::RoutineId id : playRoutines_) StopRoutine(id);
    playRoutines_.clear();
    KillSceneTweens(true);
    ending_ = false;
    _ImPlaying = false;
}

void ActionGame::ShowReadyLayers() {
    AllContainerToHide();
    if (_Pregame) _Pregame->SetActive(true);
    if (_PlayGround) _PlayGround->SetActive(true);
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
    if (!in.GetPointerDown()) return false;
    // A tap on a button (the overlay's home button, a start button) belongs to the button.
    for (rt::Node* n = engine().Events().HitTest(in.PointerCanvas()); n; n = n->Parent())
        if (auto* b = n->Get<rt::Button>(); b && b->IsInteractable()) return false;
    return true;
}

bool ActionGame::PointerHeld() const {
    return engine().GetInput().GetPointer();
}

void ActionGame::ShakeCamera() {
    if (_CAM_Tran) {
        rt::tw::ShakePosition(*_CAM_Tran, kShakeSeconds, {kShakeStrength, kShakeStrength},
                              kShakeVibrato, kShakeRandomness, true);
    } else if (_PlayGround) {
        // A game drawn on the canvas shakes its play field by the same world distance.
        float s = kShakeStrength * kCanvasUnitsPerWorldUnit;
        rt::tw::ShakePosition(*_PlayGround, kShakeSeconds, {s, s}, kShakeVibrato, kShakeRandomness,
                              true);
    }
}

void ActionGame::YouFailed() {
    if (!_ImPlaying) return;
    MakeGameOver();
}

void ActionGame::MakeGameOver() {
    _ImPlaying = false;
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
    GameOverlay::CallToShowGameOver(FinalScore());
}

rt::Sprite ActionGame::Avatar(int member) const {
    if (member < 0 || member >= int(_MemsAvatars.size())) return {};
    return _MemsAvatars[size_t(member)];
}
