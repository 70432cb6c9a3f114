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

// What the Duet scene's builder hands its controller.
struct DuetSceneData : virtual ActionSceneData {
    // The two characters, 0 on the left.
    std::array<Handed<rt::Node>, 2> _CHA_OBJs{{{this, "_CHA_OBJs[0]"}, {this, "_CHA_OBJs[1]"}}};
    std::array<Handed<rt::Rigidbody2D>, 2> _CHA_Bodies{
        {{this, "_CHA_Bodies[0]"}, {this, "_CHA_Bodies[1]"}}};
    std::array<Handed<rt::Trail>, 2> _CHA_Trails{
        {{this, "_CHA_Trails[0]"}, {this, "_CHA_Trails[1]"}}};
    std::array<Handed<MyTRIGGER2D>, 2> _CHA_Trigger{
        {{this, "_CHA_Trigger[0]"}, {this, "_CHA_Trigger[1]"}}};
    std::array<Handed<rt::SpriteRenderer>, 2> _CHA_Avatars{
        {{this, "_CHA_Avatars[0]"}, {this, "_CHA_Avatars[1]"}}};
    float avatarSize = 1;  // world units of a character's picture before its scale
    // Group templates: each builds one group under the node it is given.
    std::vector<std::function<void(rt::Node&, GameDuet_OBGroup&)>> _PRFObs;
    Handed<rt::Node> _OContainer{this, "_OContainer"};
    float theForce = 130;
    float yDistanceForObs = 6;
    float startScale = 0.3f, playScale = 0.1f;
    rt::Vec2 startLeft{-1, -2};
    float cameraAbove = 2;  // the camera looks this far above character 0
};

class GameDuet_Control : public ActionGame, public DuetSceneData {
  public:
    GameDuet_Control();

    static inline const std::string _NForObstacle = "OBSTACLE";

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
};
