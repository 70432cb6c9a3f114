#pragma once
// One pooled turret of the Fly column: once it shows above the camera's centre it aims at the
// column (downwards when above the player, upwards when below), turns in 0.3 s and fires its
// one missile; when the missile leaves the screen it aims and fires again. Below the screen it
// goes back to the top of the column.
#include <string>

#include "core/FXTemplate.h"
#include "runtime/audio/SoundEffect.h"
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/routine/Routine.h"

namespace rt {
class AudioPlayer;
class SpriteRenderer;
}  // namespace rt
class GameFly_Control;
class GameFly_Missile;

class GameFly_Enemy : public rt::Component {
  public:
    static constexpr float rtTime = 0.3f;  // turning time before a shot

    GameFly_Control* _CONTROL = nullptr;
    GameFly_Missile* myBullet = nullptr;
    FXTemplate firedFX;
    rt::Node* theChaTran = nullptr;
    rt::Node* theCamTran = nullptr;
    rt::SpriteRenderer* myRenderer = nullptr;
    rt::AudioPlayer* mySound = nullptr;
    rt::SoundEffect shotSound;  // played by mySound once it is there
    rt::Vec2 missileForce{100, 160};
    bool imActivating = false;
    rt::Vec2 sAng{100, 140};

    void SetEnemyUp(GameFly_Control& control, rt::Node& player, rt::Node& camera,
                    const std::string& bulletName);
    // Rotation 0, not shooting, the missile back at the turret.
    void ResetMe();
    void ResetMyBullet();
    // Stops shooting; a shot already being aimed is not fired.
    void StopShooting();
    void CallToShoot(bool wResetBullet);
    void FireBullet();
    // The aiming range for a turret at (x, y) and the player at height playerY.
    static rt::Vec2 AimRange(rt::Vec2 turret, float playerY);
    void LateUpdate() override;

  private:
    rt::Routine RunAim(float angle);
    rt::RoutineId aiming_{};
};
