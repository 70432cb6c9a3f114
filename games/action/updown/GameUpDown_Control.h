#pragma once
// The UpDown game: a member moves straight up or down, each tap reversing it. A coin waits
// at the top or the bottom edge; reaching it scores and sends it to the other edge. Monsters
// cross the screen at random heights, faster and more often as the score grows; touching one
// ends the game. The scene is laid out in canvas units (128 to a world unit).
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
class GameUpDown_Monster;

class GameUpDown_Control : public ActionGame {
  public:
    // Canvas units per world unit: the camera is 10 units tall, the canvas 1280.
    static constexpr float kUnit = 128;
    static inline const std::string _NForObstacle = "MONSTER";

    GameUpDown_Control();

    // --- scene data (canvas units) -----------------------------------------------------------
    rt::Node* _CHA_OBJ = nullptr;
    rt::Rigidbody2D* _CHA_Bodie = nullptr;
    MyTRIGGER2D* _CHA_Trigger = nullptr;
    rt::SpriteRenderer* _CHA_Avatar = nullptr;
    float _ChaSize_Ori = 180, _ChaSize_Play = 80;
    float _FORCE_Current = 250;
    rt::Node* _COIN_OBject = nullptr;
    float yForTheCoin = 420;
    rt::Node* _FXTop = nullptr;
    rt::Node* _FXBottom = nullptr;
    FXTemplate _FXCollected, _FXDie;
    std::function<void(rt::Node&, GameUpDown_Monster&)> _PRFPbstacle;
    rt::Node* _OContainer = nullptr;
    int _PoolAmountPreload = 30;
    float _MON_Size = 80;
    float _MON_maxY = 410;
    float _SCR_Width = 720;
    float firstMonsterDelay = 1;

    // --- state -------------------------------------------------------------------------------
    std::vector<GameUpDown_Monster*> _PoolObs;
    bool _GoingUp = true;
    rt::Vec2 _TargetPostion{0, 420};
    int& _SCORE = theSCORE;

    // The next delay (seconds) and speed (canvas units per second) ranges for a score.
    struct SpawnBand {
        float delayMin, delayMax, speedMin, speedMax;
    };
    static SpawnBand BandFor(int score);

    void MakeANewGame() override;
    void CoinCollected();
    void Push();
    // The first hidden monster of the pool, or null when all are crossing.
    GameUpDown_Monster* FreeMonster() const;
    void Update() override;

  protected:
    void InitThings() override;
    void StopPlay() override;

  private:
    rt::Routine LetSpawnAMonster(float delay);
    void ShowMarkers();

  protected:
    void NeedSceneData(SceneDataCheck& check) const override {
        ActionGame::NeedSceneData(check);
        NeedWorldStage(check);
        check.Need("_CHA_OBJ", _CHA_OBJ);
        check.Need("_CHA_Bodie", _CHA_Bodie);
        check.Need("_CHA_Trigger", _CHA_Trigger);
        check.Need("_CHA_Avatar", _CHA_Avatar);
        check.Need("_COIN_OBject", _COIN_OBject);
        check.Need("_FXTop", _FXTop);
        check.Need("_FXBottom", _FXBottom);
        check.Need("_OContainer", _OContainer);
    }
};
