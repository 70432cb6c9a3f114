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

// What the UpDown scene's builder hands its controller (canvas units).
struct UpDownSceneData : virtual ActionSceneData {
    Handed<rt::Node> _CHA_OBJ{this, "_CHA_OBJ"};
    Handed<rt::Rigidbody2D> _CHA_Bodie{this, "_CHA_Bodie"};
    Handed<MyTRIGGER2D> _CHA_Trigger{this, "_CHA_Trigger"};
    Handed<rt::SpriteRenderer> _CHA_Avatar{this, "_CHA_Avatar"};
    float _ChaSize_Ori = 180, _ChaSize_Play = 80;
    float _FORCE_Current = 250;
    Handed<rt::Node> _COIN_OBject{this, "_COIN_OBject"};
    float yForTheCoin = 420;
    Handed<rt::Node> _FXTop{this, "_FXTop"};
    Handed<rt::Node> _FXBottom{this, "_FXBottom"};
    FXTemplate _FXCollected, _FXDie;
    std::function<void(rt::Node&, GameUpDown_Monster&)> _PRFPbstacle;
    Handed<rt::Node> _OContainer{this, "_OContainer"};
    int _PoolAmountPreload = 30;
    float _MON_Size = 80;
    float _MON_maxY = 410;
    float _SCR_Width = 720;
    float firstMonsterDelay = 1;
};

class GameUpDown_Control : public ActionGame, public UpDownSceneData {
  public:
    // Canvas units per world unit: the camera is 10 units tall, the canvas 1280.
    static constexpr float kUnit = 128;
    static inline const std::string _NForObstacle = "MONSTER";

    GameUpDown_Control();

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
};
