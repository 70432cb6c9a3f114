#pragma once
// The Lane game: two members run up the screen side by side, each in its own pair of lanes. A
// tap on the left half moves the left runner to its other lane, a tap on the right half the
// right one; both halves may be tapped at once. Obstacles come down all four lanes; touching
// one ends the game. Every road section passed scores, and the pace rises every three points.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "games/action/ActionGame.h"
#include "runtime/core/Math.h"

namespace rt {
class SpriteRenderer;
class Trail;
}  // namespace rt
class MyTRIGGER2D;

// What the Lane scene's builder hands its controller.
struct LaneSceneData : virtual ActionSceneData {
    Handed<rt::Node> _OContainer{this, "_OContainer"};
    Handed<rt::Node> _RContainer{this, "_RContainer"};
    std::function<void(rt::Node&, int side)> _PRFObs;  // builds one obstacle of a side
    std::function<void(rt::Node&)> _PRFRoad;           // builds one road section
    int _Preload_Amount_Obstacle = 30;
    int _Preload_Amount_Road = 10;
    float yValDistanceForRoadblock = 2.55f;
    Handed<MyTRIGGER2D> _SpawnTrigger{this, "_SpawnTrigger"};
    std::array<rt::Node*, 2> _CHA_OBJs{};
    std::array<rt::Trail*, 2> _CHA_Trails{};
    std::array<MyTRIGGER2D*, 2> _CHA_Trigger{};
    std::array<rt::SpriteRenderer*, 2> _CHA_Avatars{};
    float avatarSize = 1;  // world units of a runner's picture before its scale
    float readyScale = 0.2f, playScale = 0.1f;
    float _SP_Ori = 4.8f, _SP_Add = 0.1f, _SP_Max = 8;
};

class GameLane_Control : public ActionGame, public LaneSceneData {
  public:
    GameLane_Control();

    static inline const std::string _NForObstacle = "OBSTACLE";
    static inline const std::string _NForRoadBlocks = "RoadBlock";
    static constexpr float xLeft = 0.55f;   // the inner lane line of each side
    static constexpr float xRight = 1.75f;  // the outer lane line

    // --- state -------------------------------------------------------------------------------
    bool runningOnEditor = false;  // the desktop's mouse counts like a touch (pointer 0)
    int _SCORE = 0;
    std::vector<rt::Node*> _PoolRoad;
    std::array<std::vector<rt::Node*>, 2> _POOL_OBs;
    std::array<int, 2> _SpawnObsCount{};
    float yValForNextRoadblock = -3.8f;
    rt::Vec2 yDistanceForObsRange{3, 6};
    std::array<float, 2> horizontalMoveVal{};
    std::array<float, 2> yValueForNextObstacle{};
    float _SP_Curent = 4.8f;
    std::array<bool, 2> _CHA_ChanginLane{};
    std::array<bool, 2> _CHA_FromLeftToRight{};
    std::array<int, 2> members{};

    void MakeANewGame() override;
    void ArrangeThisRoadBlock(rt::Node& road);
    void ArrangeThisObstacle(rt::Node& obstacle, int laneID);
    void ClickStartGame();
    void TapChangeLane(int laneID);
    // A pooled object has left the spawn area: placed again ahead (a road section also scores).
    void AnObjectNeedRespawn(rt::Node& theOBJ);
    // Which runner a touch at this pixel column steers: 1 (right) from the middle column on.
    int SideOfPixel(float pixelX) const;
    void Update() override;
    void LateUpdate() override;

  protected:
    void InitThings() override;
    void StopPlay() override;
    int FinalScore() const override { return _SCORE; }

  private:
    rt::Routine RunStartGame();
    bool starting_ = false;
};
