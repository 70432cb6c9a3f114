#pragma once
// The Jumpy game: a member falls under gravity and each tap kicks it up and towards the tapped
// side. It climbs through a column of obstacle groups whose parts slide and spin once they come
// near; touching a part, or dropping out of the screen, ends the game. The score is the height
// reached.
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
class GameJumpy_ObGroup;

// What the Jumpy scene's builder hands its controller.
struct JumpySceneData : virtual ActionSceneData {
    Handed<rt::Node> _OContainer{this, "_OContainer"};
    // The group designs: each builds one group under the node it is given.
    std::vector<std::function<void(rt::Node&, GameJumpy_ObGroup&)>> _PRFObs;
    Handed<rt::Node> _CHA_OBJ{this, "_CHA_OBJ"};
    Handed<rt::Rigidbody2D> _CHA_Bodie{this, "_CHA_Bodie"};
    Handed<MyTRIGGER2D> _CHA_Trigger{this, "_CHA_Trigger"};
    Handed<rt::SpriteRenderer> _CHA_Avatar{this, "_CHA_Avatar"};
    float avatarSize = 1;  // world units of the member's picture
    float _FORCE_Up = 300;
    float _FORCE_Side = 50;
    float yDistanceForObs = 6;
    float firstYForObstacle = 4;
    float cameraAbove = 2;  // the camera rises to keep this far above the member
    FXTemplate _FXDie;
};

class GameJumpy_Control : public ActionGame, public JumpySceneData {
  public:
    GameJumpy_Control();

    static inline const std::string _NForObstacle = "OBSTACLE";
    static constexpr rt::Vec2 kStart{0, -2};

    // --- state -------------------------------------------------------------------------------
    std::vector<GameJumpy_ObGroup*> _PoolObs;
    float yValueForNextObstacle = 4;

    void MakeANewGame() override;
    // Shows the group on top of the column, renewed and at rest.
    void ArrangeThisObstaclesGroup(GameJumpy_ObGroup& group);
    void PushTheCharacter(bool toRight);
    // Whether a tap at this pixel column kicks to the right (the middle column does).
    bool OnRightHalf(float pixelX) const;
    using ActionGame::YouFailed;
    // Hit an obstacle (false) or left the screen (true).
    void YouFailed(bool scrWall);
    float PlayerHeight() const;
    void Update() override;
    void LateUpdate() override;

  protected:
    void InitThings() override;
    void StopPlay() override;
    int FinalScore() const override;
};
