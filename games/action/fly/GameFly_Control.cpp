/*
 * Runs a round in which a member flies straight up or down at a set speed and each tap reverses
 * it. InitThings sets the name the member's trigger matches and fills the turret pool;
 * MakeANewGame resets the member, then lays out the turrets; ClickStartGame gives the first push.
 * Update flips _GoingUp and sets the new velocity, while LateUpdate moves the camera and spots a
 * fall out of view. Both ways to fail meet in YouFailed, and StopPlay halts the member and tells
 * the turrets to stop shooting.
 */
#include "games/action/fly/GameFly_Control.h"

#include <algorithm>
#include <cmath>

#include "core/MyConstant.h"
#include "core/MyTRIGGER2D.h"
#include "core/MyUtilities.h"
#include "games/action/ActionCamera.h"
#include "games/action/ActionSceneKit.h"
#include "games/action/fly/GameFly_Enemy.h"
#include "games/frame/GameOverlay.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/tween/Tween.h"

namespace {
constexpr rt::Vec2 kStart{0, -2};
constexpr float kReadyScale = 0.3f, kPlayScale = 0.1f, kShrinkSeconds = 1;
}  // namespace

GameFly_Control::GameFly_Control()
    : ActionGame({.timedInit = true, .showsScore = false, .endDelay = 1}) {}

void GameFly_Control::InitThings() {
    rt::Physics::SetGravity({0, 0});
    _CHA_Trigger->_ENABLE = true;
    _CHA_Trigger->_MyTargetCheckType = MyTRIGGER2D::ByName;
    _CHA_Trigger->_MatchedNames = {eBullet};
    // Without a builder or a camera the pool stays empty, and the loops over it do nothing.
    if (!_PRFEnemy || !_CAM_Tran) return;
    for (int i = 0; i < poolAmount; ++i) {
        rt::Node& n = _OContainer->AddChild("PoolObs" + std::to_string(i));
        auto& e = n.Add<GameFly_Enemy>();
        _PRFEnemy(n, e);
        e.SetEnemyUp(*this, *_CHA_OBJ, *_CAM_Tran, eBullet);
        _PoolObs.push_back(&e);
    }
}

void GameFly_Control::MakeANewGame() {
    ResetFrame();
    theSCORE = 0;
    _GoingUp = true;
    camToFollow = false;
    ShowChaDirection();
    int member = rt::Random::Global().Range(0, int(_MemsAvatars.size()));
    actionkit::SetWorldSprite(*_CHA_Avatar, Avatar(member), {avatarSize, avatarSize});
    _CHA_Bodie->SetBodyType(rt::BodyType2D::Kinematic);
    _CHA_Bodie->SetVelocity({0, 0});
    _CHA_OBJ->SetPosition(kStart);
    _CHA_OBJ->SetLocalScale(kReadyScale);
    SetCamera({0, 0});
    eeArrangeCount = 0;
    currentYForEnemy = firstYForEnemy;
    // Must be reset before the loop: AnEnemyToBeArranged only narrows this gap, so the last game's
    // value would carry over.
    distanceForEnemy = 2;
    for (GameFly_Enemy* e : _PoolObs) AnEnemyToBeArranged(*e);
    ShowReadyLayers();
}

void GameFly_Control::AnEnemyToBeArranged(GameFly_Enemy& theOne) {
    // Even counts go left and odd ones right: the first turret stands at x -2, the second at 2.
    theOne.node().SetLocalPosition({eeArrangeCount % 2 == 0 ? -2.0f : 2.0f, currentYForEnemy});
    const int k = ++eeArrangeCount;
    // The column closes up: gaps of 1.5 from the 30th placement, of 1 from the 40th.
    if (k >= poolAmount + 20)
        distanceForEnemy = 1;
    else if (k >= poolAmount + 10)
        distanceForEnemy = 1.5f;
    // The gap just chosen lies above this turret: it sets where the next one goes.
    currentYForEnemy += distanceForEnemy;
    theOne.ResetMe();
    theOne.node().SetActive(true);
}

void GameFly_Control::ClickStartGame() {
    if (_ImPlaying || Ending() || !_Pregame->ActiveSelf()) return;
    _CHA_Bodie->SetBodyType(rt::BodyType2D::Dynamic);
    _Pregame->SetActive(false);
    PushTheCharacter();
    rt::tw::ScaleTo(*_CHA_OBJ, kPlayScale, kShrinkSeconds);
    _ImPlaying = true;
}

void GameFly_Control::PushTheCharacter() {
    // The velocity a one-step push of _FORCE_Up gives, set at once: two pushes before the
    // next physics step must not add up to none and leave the member hanging in the air.
    const float v = _FORCE_Up * rt::Time().fixedDeltaTime / _CHA_Bodie->Mass();
    _CHA_Bodie->SetVelocity({0, _GoingUp ? v : -v});
    ShowChaDirection();
}

void GameFly_Control::ShowChaDirection() {
    if (_CHA_ArrowUp) _CHA_ArrowUp->SetActive(_GoingUp);
    if (_CHA_ArrowDown) _CHA_ArrowDown->SetActive(!_GoingUp);
}

void GameFly_Control::Update() {
    if (!Initialised() || !_ImPlaying || !TapDown()) return;
    GameOverlay::PlaySoundTap();
    _GoingUp = !_GoingUp;
    PushTheCharacter();
}

void GameFly_Control::LateUpdate() {
    if (!_ImPlaying) return;
    const float y = _CHA_OBJ->Position().y;
    // camToFollow waits for the member to regain the camera's height. If it turns down with the
    // camera at 10, drops to 8 and climbs again, the view holds at 10 until y reaches 10;
    // following at once would jerk it down to 8.
    if (!camToFollow) {
        if (y >= CameraHeight()) camToFollow = true;
    } else if (_GoingUp) {
        SetCamera({0, y});
    } else {
        camToFollow = false;  // flying down never moves the camera
    }
    // A climbing member is either coming back up to the camera or taking it along, so only a fall
    // can end the game this way.
    if (!_GoingUp && !_CHA_Avatar->IsVisible()) YouFailed(true);
}

void GameFly_Control::YouFailed(bool scrWall) {
    if (!_ImPlaying) return;
    // scrWall is true for a fall out of view, which gets no effect.
    if (!scrWall && !_FXDie.name.empty()) MyUtilities::SpawnAFXAtPosi(_FXDie, *_CHA_OBJ);
    MakeGameOver();
}

void GameFly_Control::StopPlay() {
    GameOverlay::PlaySoundExplosion();
    _CHA_Bodie->SetBodyType(rt::BodyType2D::Kinematic);
    _CHA_Bodie->SetVelocity({0, 0});
    for (GameFly_Enemy* e : _PoolObs) e->StopShooting();
}

float GameFly_Control::PlayerHeight() const {
    return _CHA_OBJ->Position().y;
}

int GameFly_Control::FinalScore() const {
    // Falling out below the start is no score, not a negative one.
    return std::max(0, int(std::floor(PlayerHeight())));
}
