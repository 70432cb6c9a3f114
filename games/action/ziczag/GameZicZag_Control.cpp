/*
 * Turns a fixed pool of blocks into a path without end: MakeANewGame lays them all from the start
 * position, and each block left behind returns through ABlockPasses to be scored, shrunk and laid
 * again at the upper end. _PForTheBlock carries the path from call to call as the place of the
 * next block, so blocks have to be arranged one after another. ClickStartGame gives the member its
 * opening push, and later taps replace only the sideways part of its velocity.
 */
#include "games/action/ziczag/GameZicZag_Control.h"

#include "core/MyConstant.h"
#include "games/action/ActionCamera.h"
#include "games/action/ActionSceneKit.h"
#include "games/action/ziczag/GameZicZag_Character.h"
#include "games/frame/GameOverlay.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/render/Trail.h"
#include "runtime/tween/Tween.h"

namespace {
constexpr float kReuseWait = 0.4f;      // a passed block stays this long ...
constexpr float kShrinkSeconds = 0.4f;  // ... then shrinks away before it is placed on top
// Equals the default _FORCE_Add, so both parts of the velocity grow alike; changing one alone
// would bend the slide away from 45 degrees.
constexpr float kSpeedUpPush = 5;       // the upward push that goes with each speed-up
}  // namespace

GameZicZag_Control::GameZicZag_Control()
    : ActionGame({.timedInit = false, .showsScore = false, .endDelay = 1}) {}

void GameZicZag_Control::InitThings() {
    rt::Physics::SetGravity({0, 0});
    _CHA_Trigger->_CONTROL = this;
    _CHA_Trigger->_MatchedNames = _NForBlock;
    if (!_PRFBock) return;
    for (int i = 0; i < _AmountOfPool; ++i) {
        rt::Node& n = _PathContainer->AddChild("PoolBlock" + std::to_string(i));
        _PRFBock(n);
        if (!n.Children().empty()) n.Children().front()->SetName(_NForBlock);
        if (i == 0) _SCLOfBlock = n.LocalScale();
        n.SetActive(false);
        _PoolBlock.push_back(&n);
    }
}

void GameZicZag_Control::MakeANewGame() {
    ResetFrame();
    _SCORE = 0;
    theSCORE = 0;
    int member = rt::Random::Global().Range(0, int(_MemsAvatars.size()));
    actionkit::SetWorldSprite(*_CHA_Avatar, Avatar(member), {avatarSize, avatarSize});
    _CHA_Bodie->SetVelocity({0, 0});
    _CHA_OBJ->SetPosition(_StationPosition);
    _CHA_Trail->Clear();
    _CHA_Trigger->_ENABLE = false;
    // The last game's block may lie far above the start, and OnTriggerEnter2D accepts only a
    // higher one, so keeping it would shut out the new path's first blocks.
    _CHA_Trigger->_MyCurrentPathBlock = nullptr;
    _FORCE_Current = _FORCE_Ori;
    SetCamera({0, 0});
    _PForTheBlock = _StationPosition;
    // Only the first block may set the start direction, because the opening push must head for the
    // block that follows it.
    for (size_t i = 0; i < _PoolBlock.size(); ++i) ArrangeAPatchBlock(*_PoolBlock[i], i == 0);
    ShowReadyLayers();
}

void GameZicZag_Control::ArrangeAPatchBlock(rt::Node& _GO, bool _PreparingGame) {
    _GO.SetLocalPosition(_PForTheBlock);
    // A reused block arrives shrunk to zero, so its scale has to be restored.
    _GO.SetLocalScale(_SCLOfBlock);
    _GO.SetActive(true);
    const float d = _DistanceForBlock, x = _PForTheBlock.x;
    float next;
    // From x = 0, three steps right reach 1.755, past 1.65, so the next block goes back to 1.17.
    // The limit lies well between those two columns, so rounding in the sums cannot move the turn.
    if (x >= _TurnBackX) {
        next = x - d;
    } else if (x <= -_TurnBackX) {
        next = x + d;
    } else {
        bool right = rt::Random::Global().Range(0, 100) < 50;
        next = right ? x + d : x - d;
        if (_PreparingGame) _ToTheRightDirection = right;  // the start push goes that way
    }
    _PForTheBlock = {next, _PForTheBlock.y + d};
}

void GameZicZag_Control::ClickStartGame() {
    if (_ImPlaying || Ending() || !_Pregame->ActiveSelf()) return;
    _Pregame->SetActive(false);
    _CHA_Trigger->_ENABLE = true;
    _CHA_Bodie->AddForce({_ToTheRightDirection ? _FORCE_Current : -_FORCE_Current, _FORCE_Current});
    _ImPlaying = true;
}

void GameZicZag_Control::TapChangeDirection() {
    GameOverlay::PlaySoundTap();
    _ToTheRightDirection = !_ToTheRightDirection;
    // The sideways velocity a one-step push of the current strength gives, set at once: two
    // taps before the next physics step must cancel as two turns, not as two pushes.
    const float v = _FORCE_Current * rt::Time().fixedDeltaTime / _CHA_Bodie->Mass();
    _CHA_Bodie->SetVelocity({_ToTheRightDirection ? v : -v, _CHA_Bodie->Velocity().y});
}

void GameZicZag_Control::ABlockPasses(rt::Node& block) {
    if (_ImPlaying) StartPlayRoutine(RunReuseBlock(&block));
}

rt::Routine GameZicZag_Control::RunReuseBlock(rt::Node* block) {
    ++_SCORE;
    theSCORE = _SCORE;
    // With a mass of 2 and a 0.02 s step, the upward speed gains 5 * 0.02 / 2 = 0.05 from this
    // push, while the sideways speed catches up at the next tap, when it is computed from the new
    // strength.
    if (_SCORE % 4 == 0 && _FORCE_Current < _FORCE_Max) {
        _FORCE_Current += _FORCE_Add;
        _CHA_Bodie->AddForce({0, kSpeedUpPush});
    }
    co_await rt::WaitSeconds(kReuseWait);
    // Play may have ended during either wait, so it is checked again after each one before the
    // block is touched.
    if (_ImPlaying) rt::tw::ScaleTo(*block, 0.0f, kShrinkSeconds);
    co_await rt::WaitSeconds(kShrinkSeconds);
    if (_ImPlaying) {
        rt::tw::KillOf(*block);  // the shrink must not outlive the new placement
        ArrangeAPatchBlock(*block, false);
    }
}

void GameZicZag_Control::Update() {
    if (!Initialised() || !_ImPlaying || !TapDown()) return;
    TapChangeDirection();
}

void GameZicZag_Control::LateUpdate() {
    if (_ImPlaying) SetCamera({0, _CHA_OBJ->Position().y + cameraAbove});
}

void GameZicZag_Control::StopPlay() {
    GameOverlay::PlaySoundWrong2();
    GameOverlay::PlaySoundError();
    _CHA_Bodie->SetVelocity({0, 0});
    // The shrinking blocks freeze where they are.
    KillSceneTweens(RoundTweens::Kill);
}
