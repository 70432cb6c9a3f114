#pragma once
// The Drop game: a member falls through an endless column of pads. Holding a finger on the
// right or left half of the screen tilts every pad clockwise or anticlockwise, steering the
// fall from pad to pad; leaving the screen ends the game. The score is the depth reached.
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
class GameDrop_Pad;

// What the Drop scene's builder hands its controller.
struct DropSceneData : virtual ActionSceneData {
    Handed<rt::Node> _CHA_OBJ{this, "_CHA_OBJ"};
    Handed<rt::Rigidbody2D> _CHA_Bodie{this, "_CHA_Bodie"};
    Handed<MyTRIGGER2D> _CHA_Trigger{this, "_CHA_Trigger"};
    Handed<rt::SpriteRenderer> _CHA_Avatar{this, "_CHA_Avatar"};
    float avatarSize = 1;
    // Builds one pad (its looks and collider) on the node it is given.
    std::function<void(rt::Node&, GameDrop_Pad&)> _PRFPad;
    Handed<rt::Node> _CContainer{this, "_CContainer"};
    int _PoolAmountPreload = 30;
    std::vector<float> _XValueForClouds{-1.6f, 0, 1.6f};
    float yDistanceForCloud = 1.6f;
    float _GainAngleOnHold = 2;
    // The tilt stops at this many degrees either way (scene data; 0: no limit).
    float maxTilt = 0;
    // The member has flown off the side once its centre is this far from the middle (scene
    // data; 0: only when it leaves the screen).
    float sideBound = 0;
    FXTemplate _SmokeFX;
    rt::Vec2 startPosition{0, 2};
};

class GameDrop_Control : public ActionGame, public DropSceneData {
  public:
    GameDrop_Control();

    static inline const std::string _NForPads = "PAD";

    // --- state -------------------------------------------------------------------------------
    std::vector<GameDrop_Pad*> _PoolObs;
    std::vector<float> _AvaiXValue;
    float _LastPosiXOfCloud = 0;
    float yValueForNextCloud = 0;
    int _PoolArrangedCount = 0;
    float _CurrentAngle = 0;
    bool _FingerHolding = false;

    void MakeANewGame() override;
    void ArrangeThisObstaclesGroup(GameDrop_Pad& oCloud, bool firstCLOUD);
    void OneMoreCloudLanded();
    // Whether a pointer at this pixel column tilts the pads clockwise (the right half, the
    // middle column included).
    bool OnRightHalf(float pixelX) const;
    void Update() override;
    void LateUpdate() override;

  protected:
    void InitThings() override;
    void StopPlay() override;
    int FinalScore() const override;

  private:
    void ApplyTilt();
};
