/*
 * Turns taps into kicks of a physics body and follows it up a column of pooled obstacle groups.
 * Update starts play and kicks, then LateUpdate moves the camera and checks that the member is
 * still in view. The groups are built once in InitThings; MakeANewGame stacks them through
 * ArrangeThisObstaclesGroup, which groups left below call again to return to the top.
 * yValueForNextObstacle carries the next free height between those calls.
 */
#include "games/action/jumpy/GameJumpy_Control.h"

#include <algorithm>
#include <cmath>

#include "core/MyConstant.h"
#include "core/MyTRIGGER2D.h"
#include "core/MyUtilities.h"
#include "core/RandomizeGlobal.h"
#include "games/action/ActionCamera.h"
#include "games/action/ActionSceneKit.h"
#include "games/action/jumpy/GameJumpy_ObGroup.h"
#include "games/frame/GameOverlay.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/input/Input.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"

GameJumpy_Control::GameJumpy_Control()
    : ActionGame({.timedInit = false, .showsScore = false, .endDelay = 1}) {}

void GameJumpy_Control::InitThings() {
    rt::Physics::SetGravity({0, MyConstant::_DEF_GravityForce});
    _CHA_Trigger->_ENABLE = true;
    _CHA_Trigger->_MyTargetCheckType = MyTRIGGER2D::ByName;
    _CHA_Trigger->_MatchedNames = {_NForObstacle};
    for (auto& build : _PRFObs) {
        rt::Node& n = _OContainer->AddChild("PoolObs" + std::to_string(_PoolObs.size()));
        auto& group = n.Add<GameJumpy_ObGroup>();
        group._CONTROL = this;
        build(n, group);
        // The parts have to exist by now, as this call collects them and gives those with a body
        // the name that the trigger matches.
        group.AddObsChildToList(n);
        n.SetActive(false);
        _PoolObs.push_back(&group);
    }
}

void GameJumpy_Control::MakeANewGame() {
    ResetFrame();
    theSCORE = 0;
    const int member = rt::Random::Global().Range(0, int(_MemsAvatars.size()));
    actionkit::SetWorldSprite(*_CHA_Avatar, Avatar(member), {avatarSize, avatarSize});
    _CHA_Bodie->SetVelocity({0, 0});
    // A kinematic body ignores gravity, so the member hangs at the start until the first tap makes
    // it dynamic.
    _CHA_Bodie->SetBodyType(rt::BodyType2D::Kinematic);
    _CHA_OBJ->SetPosition(kStart);
    _CHA_OBJ->SetLocalRotation(0);
    SetCamera({0, 0});

    const std::vector<int> order = RandomizeGlobal::ShuffleInt(
        RandomizeGlobal::CreatAnSimpleIntArray(int(_PoolObs.size()), false));
    // Starting again from the bottom, a first height of 4 and a spacing of 6 put the groups at 4,
    // 10, 16 and so on.
    yValueForNextObstacle = firstYForObstacle;
    for (int k : order) ArrangeThisObstaclesGroup(*_PoolObs[size_t(k)]);
    ShowReadyLayers();
}

void GameJumpy_Control::ArrangeThisObstaclesGroup(GameJumpy_ObGroup& group) {
    group.node().SetActive(true);
    group.node().SetLocalPosition({0, yValueForNextObstacle});
    group.RenewMe();
    yValueForNextObstacle += yDistanceForObs;
}

bool GameJumpy_Control::OnRightHalf(float pixelX) const {
    // The width is halved in whole pixels: at 451 the border is 225, so 225.8 kicks right and
    // 224.9 kicks left.
    const int width = int(engine().ScreenSize().x);
    return int(std::floor(pixelX)) >= width / 2;
}

void GameJumpy_Control::Update() {
    if (!Initialised() || Ending() || !TapDown()) return;
    if (!_ImPlaying) {
        // Without the ready layer there is no game to start, so the tap is ignored. Otherwise the
        // tap that starts play is also the first kick.
        if (!_Pregame->ActiveSelf()) return;
        _ImPlaying = true;
        _CHA_Bodie->SetBodyType(rt::BodyType2D::Dynamic);
        _Pregame->SetActive(false);
    }
    PushTheCharacter(OnRightHalf(engine().GetInput().PointerPixel().x));
}

void GameJumpy_Control::PushTheCharacter(bool toRight) {
    GameOverlay::PlaySoundTap();
    // The velocity that a one-step kick from rest gives, set at once: each kick cancels the
    // current motion, and two taps before the next physics step are two kicks, not one twice
    // as strong.
    const float perForce = rt::Time().fixedDeltaTime / _CHA_Bodie->Mass();
    // With a step of 0.02 seconds and a mass of 1, forces of 300 and 50 give 6 units per second up
    // and 1 sideways.
    _CHA_Bodie->SetVelocity(
        {(toRight ? _FORCE_Side : -_FORCE_Side) * perForce, _FORCE_Up * perForce});
}

void GameJumpy_Control::LateUpdate() {
    if (!_ImPlaying) return;
    const float y = _CHA_OBJ->Position().y;
    // With the camera at 6 and cameraAbove at 2, a member at 5 is above 4 and lifts the camera to
    // 7.
    if (y > CameraHeight() - cameraAbove) SetCamera({0, y + cameraAbove});  // it only rises
    if (!_CHA_Avatar->IsVisible()) YouFailed(true);
}

void GameJumpy_Control::YouFailed(bool scrWall) {
    if (!_ImPlaying) return;
    if (!scrWall && !_FXDie.name.empty()) MyUtilities::SpawnAFXAtPosi(_FXDie, *_CHA_OBJ);
    MakeGameOver();
}

void GameJumpy_Control::StopPlay() {
    GameOverlay::PlaySoundError();
    // Stopping the body freezes the height that FinalScore reads below.
    _CHA_Bodie->SetBodyType(rt::BodyType2D::Kinematic);
    _CHA_Bodie->SetVelocity({0, 0});
    for (GameJumpy_ObGroup* g : _PoolObs) g->LetCallTheMove(false);
    theSCORE = FinalScore();
}

float GameJumpy_Control::PlayerHeight() const {
    return _CHA_OBJ->Position().y;
}

int GameJumpy_Control::FinalScore() const {
    // Falling out below the start is no score, not a negative one.
    return std::max(0, int(std::floor(PlayerHeight())));
}
