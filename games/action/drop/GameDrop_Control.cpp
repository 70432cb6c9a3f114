/*
 * Runs a round in which a ball falls by physics past rows of pads that share one tilt angle.
 * InitThings fills the pad pool, MakeANewGame lays the pads out and parks the ball, and the first
 * tap in Update releases it. From then on LateUpdate moves the camera, checks for failure and
 * turns the pads while the pointer is held. The score is the depth read from the ball's position,
 * so the ball must stay where it failed until the score has been taken.
 */
#include "games/action/drop/GameDrop_Control.h"

#include <algorithm>
#include <cmath>

#include "core/FXPool.h"
#include "core/MyConstant.h"
#include "core/MyTRIGGER2D.h"
#include "games/action/ActionCamera.h"
#include "games/action/ActionSceneKit.h"
#include "games/action/drop/GameDrop_Pad.h"
#include "games/frame/GameOverlay.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/input/Input.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"

GameDrop_Control::GameDrop_Control()
    : ActionGame({.timedInit = true, .showsScore = false, .endDelay = 1}) {}

void GameDrop_Control::InitThings() {
    rt::Physics::SetGravity({0, MyConstant::_DEF_GravityForce});
    // The ball's trigger matches by node name, so the pads below must be created under this same
    // name.
    _CHA_Trigger->_MyTargetCheckType = MyTRIGGER2D::ByName;
    _CHA_Trigger->_MatchedNames = {_NForPads};
    if (!_PRFPad) return;
    for (int i = 0; i < _PoolAmountPreload; ++i) {
        rt::Node& n = _CContainer->AddChild(_NForPads);
        auto& pad = n.Add<GameDrop_Pad>();
        // Set before the builder runs, so the builder can already rely on it. The pad then stays
        // inactive until a new game arranges it.
        pad._CONTROL = this;
        _PRFPad(n, pad);
        n.SetActive(false);
        _PoolObs.push_back(&pad);
    }
}

void GameDrop_Control::MakeANewGame() {
    ResetFrame();
    _FingerHolding = false;
    int member = rt::Random::Global().Range(0, MyConstant::kMemberCount);
    actionkit::SetWorldSprite(*_CHA_Avatar, Avatar(member), {avatarSize, avatarSize});
    // A kinematic body ignores gravity, so the ball waits above the first pad while the start
    // layer is up. Clearing both velocities stops the last fall from carrying over.
    _CHA_Bodie->SetBodyType(rt::BodyType2D::Kinematic);
    _CHA_Bodie->SetVelocity({0, 0});
    _CHA_Bodie->SetAngularVelocity(0);
    _CHA_OBJ->SetPosition(startPosition);
    _CHA_OBJ->SetRotation(0);
    _CHA_Trigger->_ENABLE = false;

    yValueForNextCloud = 0;
    _PoolArrangedCount = 0;
    for (size_t i = 0; i < _PoolObs.size(); ++i) ArrangeThisObstaclesGroup(*_PoolObs[i], i == 0);
    // The pads were just arranged with the last round's angle; this levels them.
    _CurrentAngle = 0;
    ApplyTilt();
    SetCamera({0, 0});
    theSCORE = 0;
    ShowReadyLayers();
}

// Puts a pad in the next row, in a column other than the last one, so two rows running never share
// a column unless there is no other to choose. The first pad lies at 0, 0 and pad n at -n times
// yDistanceForCloud. The exact float comparison works because the last x was copied from the same
// list or is 0.
void GameDrop_Control::ArrangeThisObstaclesGroup(GameDrop_Pad& oCloud, bool firstCLOUD) {
    float x = 0;
    if (firstCLOUD) {
        _LastPosiXOfCloud = 0;
    } else {
        _AvaiXValue.clear();
        for (float c : _XValueForClouds)
            if (c != _LastPosiXOfCloud) _AvaiXValue.push_back(c);
        if (!_AvaiXValue.empty())
            x = _AvaiXValue[size_t(rt::Random::Global().Range(0, int(_AvaiXValue.size())))];
        _LastPosiXOfCloud = x;
    }
    oCloud.node().SetPosition({x, firstCLOUD ? 0 : yValueForNextCloud});
    oCloud.node().SetRotation(_CurrentAngle);
    oCloud.RenewMe();
    oCloud.node().SetActive(true);
    yValueForNextCloud -= yDistanceForCloud;
    ++_PoolArrangedCount;
}

bool GameDrop_Control::OnRightHalf(float pixelX) const {
    int width = int(engine().ScreenSize().x);
    // Whole pixels are compared: at a width of 1081 the right half starts at pixel 540.
    return int(std::floor(pixelX)) >= width / 2;
}

void GameDrop_Control::Update() {
    if (!Initialised() || Ending()) return;
    const rt::Input& in = engine().GetInput();
    if (TapDown()) {
        _FingerHolding = true;
        if (_PlayGround->ActiveSelf() && !_ImPlaying) {
            _Pregame->SetActive(false);
            _CHA_Bodie->SetBodyType(rt::BodyType2D::Dynamic);
            _CHA_Trigger->_ENABLE = true;
            _ImPlaying = true;
        }
    }
    // Testing the held state as well ends the hold even if the release itself was not seen in this
    // frame.
    if (in.GetPointerUp() || !in.GetPointer()) _FingerHolding = false;
}

void GameDrop_Control::LateUpdate() {
    if (!_ImPlaying) return;
    float y = _CHA_OBJ->Position().y;
    // The camera stays one unit below the ball, so y = -4 gives -5. At y = 1 this yields 0, the
    // starting height, so following begins without a jump.
    if (y < 1) SetCamera({0, y - 1});
    const bool offSide = sideBound > 0 && std::abs(_CHA_OBJ->Position().x) > sideBound;
    if (offSide || !_CHA_Avatar->IsVisible()) {
        YouFailed();
        return;
    }
    if (_FingerHolding) {
        // A per-frame step: the pads turn faster at a higher frame rate.
        _CurrentAngle += OnRightHalf(engine().GetInput().PointerPixel().x) ? -_GainAngleOnHold
                                                                           : _GainAngleOnHold;
        // A maxTilt of 0 means no limit, as a sideBound of 0 means no side check.
        if (maxTilt > 0) _CurrentAngle = std::clamp(_CurrentAngle, -maxTilt, maxTilt);
        ApplyTilt();
    }
}

void GameDrop_Control::ApplyTilt() {
    for (GameDrop_Pad* p : _PoolObs) p->node().SetRotation(_CurrentAngle);
}

void GameDrop_Control::OneMoreCloudLanded() {
    if (_SmokeFX.name.empty()) return;
    // The puff appears just inside the ball's lower edge: 0.315 below the centre for a size of
    // 0.7.
    FXPool::Get().Spawn(_SmokeFX, _CHA_OBJ->Position() + rt::Vec2{0, -avatarSize * 0.45f});
}

void GameDrop_Control::StopPlay() {
    GameOverlay::PlaySoundError();
    _CHA_Bodie->SetBodyType(rt::BodyType2D::Kinematic);
    _CHA_Bodie->SetVelocity({0, 0});
    _FingerHolding = false;
}

// Whole units fallen below 0, so y = -7.3 scores 7; theSCORE is not used.
int GameDrop_Control::FinalScore() const {
    return int(std::floor(-_CHA_OBJ->Position().y));
}
