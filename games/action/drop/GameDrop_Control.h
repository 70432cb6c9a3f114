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

class GameDrop_Control : public ActionGame {
  public:
    GameDrop_Control();

    static inline const std::string _NForPads = "PAD";

    // --- scene data ---------------------------------------------------------------------------
    rt::Node* _CHA_OBJ = nullptr;
    rt::Rigidbody2D* _CHA_Bodie = nullptr;
    MyTRIGGER2D* _CHA_Trigger = nullptr;
    rt::SpriteRenderer* _CHA_Avatar = nullptr;
    float avatarSize = 1;
    // Builds one pad (its looks and collider) on the node it is given.
    std::function<void(rt::Node&, GameDrop_Pad&)> _PRFPad;
    rt::Node* _CContainer = nullptr;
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

  protected:
    void NeedSceneData(SceneDataCheck& check) const override {
        ActionGame::NeedSceneData(check);
        NeedWorldStage(check);
        check.Need("_CHA_OBJ", _CHA_OBJ);
        check.Need("_CHA_Bodie", _CHA_Bodie);
        check.Need("_CHA_Trigger", _CHA_Trigger);
        check.Need("_CHA_Avatar", _CHA_Avatar);
        check.Need("_CContainer", _CContainer);
    }
};
