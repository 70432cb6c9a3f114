#pragma once
// The ZicZag game: a member slides diagonally up a zig-zag path of square blocks and each tap
// reverses its sideways direction. Leaving the path ends the game; every block passed scores,
// and the slide speeds up every four points.
#include <functional>
#include <string>
#include <vector>

#include "games/action/ActionGame.h"
#include "runtime/core/Math.h"
#include "runtime/routine/Routine.h"

namespace rt {
class Rigidbody2D;
class SpriteRenderer;
class Trail;
}  // namespace rt
class GameZicZag_Character;

// What the ZicZag scene's builder hands its controller.
struct ZicZagSceneData : virtual ActionSceneData {
    Handed<rt::Node> _PathContainer{this, "_PathContainer"};
    // Builds one block on the node it is given; its first child is its contact area.
    std::function<void(rt::Node&)> _PRFBock;
    rt::Vec2 _SCLOfBlock{1, 1};  // the template's scale, read at set-up
    Handed<rt::Node> _CHA_OBJ{this, "_CHA_OBJ"};
    Handed<rt::Rigidbody2D> _CHA_Bodie{this, "_CHA_Bodie"};
    Handed<rt::Trail> _CHA_Trail{this, "_CHA_Trail"};
    Handed<GameZicZag_Character> _CHA_Trigger{this, "_CHA_Trigger"};
    Handed<rt::SpriteRenderer> _CHA_Avatar{this, "_CHA_Avatar"};
    float avatarSize = 0.5f;
    float _FORCE_Ori = 100;
    float _FORCE_Add = 5;
    float _FORCE_Max = 400;
    rt::Vec2 _StationPosition{0, -1};
    float cameraAbove = 1;
};

class GameZicZag_Control : public ActionGame, public ZicZagSceneData {
  public:
    GameZicZag_Control();

    static inline const std::string _NForBlock = "BLOCK";
    static constexpr float _DistanceForBlock = 0.585f;  // step between blocks, in x and in y
    static constexpr float _TurnBackX = 1.65f;          // the path turns back at +-1.755
    static constexpr int _AmountOfPool = 60;

    // --- state -------------------------------------------------------------------------------
    std::vector<rt::Node*> _PoolBlock;
    rt::Vec2 _PForTheBlock{0, -1};
    bool _ToTheRightDirection = true;
    float _FORCE_Current = 100;
    int _SCORE = 0;

    void MakeANewGame() override;
    // Puts the block at the next position and chooses the one after it.
    void ArrangeAPatchBlock(rt::Node& _GO, bool _PreparingGame);
    void ClickStartGame();
    void TapChangeDirection();
    // A block the player has left behind: scored, shrunk, then placed again on top.
    void ABlockPasses(rt::Node& block);
    void Update() override;
    void LateUpdate() override;

  protected:
    void InitThings() override;
    void StopPlay() override;
    int FinalScore() const override { return _SCORE; }

  private:
    rt::Routine RunReuseBlock(rt::Node* block);
};
