/*
 * Drives one turret's cycle of aiming, turning and firing. LateUpdate opens the cycle when the
 * turret shows above the camera's height, CallToShoot draws an angle and starts RunAim, and RunAim
 * ends in FireBullet. The missile closes the loop by calling CallToShoot again. imActivating gates
 * the steps, and aiming_ keeps the one pending aim so that it can be cancelled.
 */
#include "games/action/fly/GameFly_Enemy.h"

#include <cmath>

#include "core/MyUtilities.h"
#include "games/action/fly/GameFly_Control.h"
#include "games/action/fly/GameFly_Missile.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/tween/Tween.h"

namespace {
constexpr float kDegToRad = 3.14159265f / 180;
}

void GameFly_Enemy::SetEnemyUp(GameFly_Control& control, rt::Node& player, rt::Node& camera,
                               const std::string& bulletName) {
    _CONTROL = &control;
    theChaTran = &player;
    theCamTran = &camera;
    if (myBullet) {
        myBullet->node().SetName(bulletName);
        myBullet->myDAD = this;
    }
}

void GameFly_Enemy::ResetMe() {
    StopShooting();
    // A turn still running would overwrite the zero rotation set next, so it is killed first.
    rt::tw::KillOf(node());
    node().SetLocalRotation(0);
    ResetMyBullet();
}

void GameFly_Enemy::ResetMyBullet() {
    if (!myBullet) return;
    rt::Node& m = myBullet->node();
    if (myBullet->myBody) {
        // The speed of the last flight must go, or the next shot's force would add to it.
        myBullet->myBody->SetVelocity({0, 0});
        myBullet->myBody->SetAngularVelocity(0);
    }
    m.SetLocalRotation(0);
    m.SetLocalPosition({0, 0});
    myBullet->imActivated = false;
    m.SetActive(true);
}

void GameFly_Enemy::StopShooting() {
    imActivating = false;
    if (aiming_) StopRoutine(aiming_);
    aiming_ = {};
}

rt::Vec2 GameFly_Enemy::AimRange(rt::Vec2 turret, float playerY) {
    // Counter-clockwise from straight up: above the player aim down and inwards, below it up
    // and inwards.
    if (turret.y >= playerY) return turret.x > 0 ? rt::Vec2{100, 140} : rt::Vec2{-140, -100};
    // A turret at (3, 0) with the player at height 5 gets 40 to 80 degrees, which points up and to
    // the left.
    return turret.x > 0 ? rt::Vec2{40, 80} : rt::Vec2{-80, -40};
}

void GameFly_Enemy::CallToShoot(bool wResetBullet) {
    if (!imActivating) return;
    if (wResetBullet || (myBullet && !myBullet->node().ActiveSelf())) ResetMyBullet();
    sAng = AimRange(node().Position(), theChaTran ? theChaTran->Position().y : 0);
    const float angle = rt::Random::Global().Range(sAng.x, sAng.y);
    // A second call replaces the pending aim, so two aims never fire the one missile.
    if (aiming_) StopRoutine(aiming_);
    aiming_ = StartRoutine(RunAim(angle));
}

rt::Routine GameFly_Enemy::RunAim(float angle) {
    rt::tw::RotateTo(node(), angle, rtTime);
    co_await rt::WaitSeconds(rtTime);
    aiming_ = {};
    FireBullet();
}

void GameFly_Enemy::FireBullet() {
    if (!imActivating || !_CONTROL || !_CONTROL->_ImPlaying || !myBullet) return;
    if (mySound) {
        mySound->SetClip(shotSound.Get());
        mySound->Play();
    }
    const float a = node().Rotation() * kDegToRad;
    // Straight up turned counter-clockwise by a: 0 degrees gives (0, 1), 90 degrees gives (-1, 0).
    const rt::Vec2 top{-std::sin(a), std::cos(a)};
    const float force = rt::Random::Global().Range(missileForce.x, missileForce.y);
    if (myBullet->myBody) myBullet->myBody->AddForce(top * force);
    myBullet->imActivated = true;
    if (!firedFX.name.empty()) MyUtilities::SpawnAFXAtPosi(firedFX, node());
}

void GameFly_Enemy::LateUpdate() {
    if (!_CONTROL || !_CONTROL->_ImPlaying || !myRenderer) return;
    const bool visible = myRenderer->IsVisible();
    const float camY = _CONTROL->CameraHeight();
    const float y = node().Position().y;
    // The height test tells a turret already passed from one still waiting out of view above.
    if (imActivating && !visible && y < camY) {
        StopShooting();
        _CONTROL->AnEnemyToBeArranged(*this);
    } else if (!imActivating && visible && y > camY) {
        imActivating = true;
        CallToShoot(false);
    }
}
