#pragma once
// The Fly game: a member flies straight up or straight down at a constant speed and each tap
// reverses it. Turrets on both sides of the column aim and fire missiles; a hit, or falling
// out of the screen, ends the game. The score is the height reached.
#include <functional>
#include <string>
#include <vector>

#include "core/FXTemplate.h"
#include "games/action/ActionGame.h"

namespace rt {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace rt
class MyTRIGGER2D;
class GameFly_Enemy;

// What the Fly scene's builder hands its controller.
struct FlySceneData : virtual ActionSceneData {
    Handed<rt::Node> _CHA_OBJ{this, "_CHA_OBJ"};
    rt::Node* _CHA_ArrowUp = nullptr;
    rt::Node* _CHA_ArrowDown = nullptr;
    Handed<rt::Rigidbody2D> _CHA_Bodie{this, "_CHA_Bodie"};
    Handed<MyTRIGGER2D> _CHA_Trigger{this, "_CHA_Trigger"};
    Handed<rt::SpriteRenderer> _CHA_Avatar{this, "_CHA_Avatar"};
    float avatarSize = 1;  // world units of the picture before the player's scale
    float _FORCE_Up = 200;
    Handed<rt::Node> _OContainer{this, "_OContainer"};
    std::function<void(rt::Node&, GameFly_Enemy&)> _PRFEnemy;  // builds one turret
    int poolAmount = 20;
    float firstYForEnemy = 6;
    FXTemplate _FXDie;
};

class GameFly_Control : public ActionGame, public FlySceneData {
  public:
    GameFly_Control();

    static inline const std::string eBullet = "MISSILE";

    // --- state -------------------------------------------------------------------------------
    bool _GoingUp = true;
    bool camToFollow = false;
    std::vector<GameFly_Enemy*> _PoolObs;
    int eeArrangeCount = 0;
    float currentYForEnemy = 6;
    float distanceForEnemy = 2;

    void MakeANewGame() override;
    void AnEnemyToBeArranged(GameFly_Enemy& theOne);
    void ClickStartGame();
    void PushTheCharacter();
    void ShowChaDirection();
    using ActionGame::YouFailed;
    // Hit by a missile (false) or fallen out of the screen (true).
    void YouFailed(bool scrWall);
    float PlayerHeight() const;
    void Update() override;
    void LateUpdate() override;

  protected:
    void InitThings() override;
    void StopPlay() override;
    int FinalScore() const override;
};
