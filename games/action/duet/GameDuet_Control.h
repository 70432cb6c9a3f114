#pragma once
// The Duet game: two members fly upwards side by side; each tap alternately pushes them
// apart and back together. Touching an obstacle or leaving the screen ends the game; the
// score is the height reached.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "games/action/ActionGame.h"

namespace rt {
class Rigidbody2D;
class SpriteRenderer;
class Trail;
}  // namespace rt
class MyTRIGGER2D;
class GameDuet_OBGroup;

class GameDuet_Control : public ActionGame {
  public:
    GameDuet_Control();

    static inline const std::string _NForObstacle = "OBSTACLE";

    // --- scene data ---------------------------------------------------------------------------
    std::array<rt::Node*, 2> _CHA_OBJs{};
    std::array<rt::Rigidbody2D*, 2> _CHA_Bodies{};
    std::array<rt::Trail*, 2> _CHA_Trails{};
    std::array<MyTRIGGER2D*, 2> _CHA_Trigger{};
    std::array<rt::SpriteRenderer*, 2> _CHA_Avatars{};
    float avatarSize = 1;  // world units of a character's picture before its scale
    // Group templates: each builds one group under the node it is given.
    std::vector<std::function<void(rt::Node&, GameDuet_OBGroup&)>> _PRFObs;
    rt::Node* _OContainer = nullptr;
    float theForce = 130;
    float yDistanceForObs = 6;
    float startScale = 0.3f, playScale = 0.1f;
    rt::Vec2 startLeft{-1, -2};
    float cameraAbove = 2;  // the camera looks this far above character 0

    // --- state -------------------------------------------------------------------------------
    std::vector<GameDuet_OBGroup*> _PoolObs;
    bool toCen = true;
    float yValueForNextObstacle = 6;
    std::array<int, 2> members{};

    void MakeANewGame() override;
    void ArrangeThisObstaclesGroup(GameDuet_OBGroup& group);
    void TapToStart();
    void TapInPlay();
    void Update() override;
    void LateUpdate() override;

  protected:
    void InitThings() override;
    void StopPlay() override;
    int FinalScore() const override;

  protected:
    void NeedSceneData(SceneDataCheck& check) const override {
        ActionGame::NeedSceneData(check);
        NeedWorldStage(check);
        check.Need("_OContainer", _OContainer);
    }
};
