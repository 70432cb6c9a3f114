/*
 * Runs a round of Duet from pool to score. InitThings builds one group per template, MakeANewGame
 * resets the pair and stacks the groups, and the first tap turns the bodies dynamic and sets
 * _ImPlaying. After that each tap flips toCen and pushes the two bodies in opposite directions,
 * while LateUpdate moves the camera with character 0. The groups share yValueForNextObstacle: each
 * placement, at the start or when a group recycles itself, takes the next free height.
 */
#include "games/action/duet/GameDuet_Control.h"

#include <cmath>

#include "core/MyConstant.h"
#include "core/MyTRIGGER2D.h"
#include "core/RandomizeGlobal.h"
#include "games/action/ActionCamera.h"
#include "games/action/ActionSceneKit.h"
#include "games/action/duet/GameDuet_OBGroup.h"
#include "games/frame/GameOverlay.h"
#include "runtime/core/Node.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/render/Trail.h"
#include "runtime/tween/Tween.h"

namespace {
constexpr float kShrinkSeconds = 0.3f;
}

GameDuet_Control::GameDuet_Control()
    : ActionGame({.timedInit = true, .showsScore = false, .endDelay = 1}) {}

void GameDuet_Control::InitThings() {
    rt::Physics::SetGravity({0, 0});
    for (MyTRIGGER2D* t : _CHA_Trigger) {
        t->_MyTargetCheckType = MyTRIGGER2D::ByName;
        t->_MatchedNames = {_NForObstacle};
    }
    for (auto& build : _PRFObs) {
        rt::Node& n = _OContainer->AddChild("PoolObs" + std::to_string(_PoolObs.size()));
        auto& group = n.Add<GameDuet_OBGroup>();
        group._CONTROL = this;
        build(n, group);
        // The parts must exist before they can be listed, so this follows build. The group then
        // stays inactive until it is placed.
        group.AddObsChildToList();
        n.SetActive(false);
        _PoolObs.push_back(&group);
    }
}

void GameDuet_Control::MakeANewGame() {
    ResetFrame();
    // Two entries of one shuffled list cannot be the same member, as two separate draws could.
    std::vector<int> order = RandomizeGlobal::ShuffleInt(
        RandomizeGlobal::CreatAnSimpleIntArray(MyConstant::kMemberCount, false));
    members = {order[0], order[1]};
    for (size_t i = 0; i < 2; ++i) {
        actionkit::SetWorldSprite(*_CHA_Avatars[i], Avatar(members[i]), {avatarSize, avatarSize});
        _CHA_Bodies[i]->SetBodyType(rt::BodyType2D::Kinematic);
        _CHA_Bodies[i]->SetVelocity({0, 0});
        _CHA_OBJs[i]->SetPosition({i == 0 ? startLeft.x : -startLeft.x, startLeft.y});
        _CHA_OBJs[i]->SetLocalScale(startScale);
        _CHA_Trails[i]->Clear();
        _CHA_Trigger[i]->_ENABLE = false;
    }

    // With a spacing of 6 and five groups the heights are 6, 12, 18, 24 and 30, and the first
    // recycled group lands at 36.
    yValueForNextObstacle = yDistanceForObs;
    for (GameDuet_OBGroup* g : _PoolObs) g->node().SetActive(false);
    std::vector<int> groups = RandomizeGlobal::CreatAnSimpleIntArray(int(_PoolObs.size()), true);
    for (int k : groups) ArrangeThisObstaclesGroup(*_PoolObs[size_t(k)]);

    SetCamera({0, 0});
    toCen = true;
    theSCORE = 0;
    ShowReadyLayers();
}

void GameDuet_Control::ArrangeThisObstaclesGroup(GameDuet_OBGroup& group) {
    group.node().SetActive(true);
    group.node().SetPosition({0, yValueForNextObstacle});
    group.RenewMe();
    yValueForNextObstacle += yDistanceForObs;
}

void GameDuet_Control::Update() {
    if (!Initialised() || Ending() || !TapDown()) return;
    if (_ImPlaying)
        TapInPlay();
    else if (_Pregame->ActiveSelf())
        TapToStart();
}

void GameDuet_Control::TapToStart() {
    for (int i = 0; i < 2; ++i) {
        rt::tw::ScaleTo(*_CHA_OBJs[size_t(i)], playScale, kShrinkSeconds);
        rt::Rigidbody2D& b = *_CHA_Bodies[size_t(i)];
        b.SetBodyType(rt::BodyType2D::Dynamic);
        // Character 0 (left) to the upper right, character 1 (right) to the upper left.
        b.AddForce({theForce - 2 * theForce * float(i), theForce});
    }
    _Pregame->SetActive(false);
    _ImPlaying = true;
}

void GameDuet_Control::TapInPlay() {
    GameOverlay::PlaySoundTap();
    // toCen starts true, so with a force of 130 the first tap gives character 0 -130 and character
    // 1 -130 + 260 = 130, against their starting push; the next tap swaps the signs.
    const float s = toCen ? -theForce : theForce;
    toCen = !toCen;
    for (int i = 0; i < 2; ++i) {
        rt::Rigidbody2D& b = *_CHA_Bodies[size_t(i)];
        // Without clearing the sideways speed, the new push would only cancel the last one, as
        // both are equally strong. The climb speed is kept.
        b.SetVelocity({0, b.Velocity().y});
        b.AddForce({s - 2 * s * float(i), 0});
        _CHA_Trigger[size_t(i)]->_ENABLE = true;
    }
}

void GameDuet_Control::LateUpdate() {
    if (!_ImPlaying) return;
    SetCamera({0, _CHA_OBJs[0]->Position().y + cameraAbove});
    // The pair moves symmetrically: character 0 stands for both.
    if (!_CHA_Avatars[0]->IsVisible()) YouFailed();
}

void GameDuet_Control::StopPlay() {
    GameOverlay::PlaySoundError();
    for (rt::Rigidbody2D* b : _CHA_Bodies) {
        b->SetBodyType(rt::BodyType2D::Kinematic);
        b->SetVelocity({0, 0});
    }
    for (GameDuet_OBGroup* g : _PoolObs) g->_EVCallTheMoveOff.Invoke();
}

int GameDuet_Control::FinalScore() const {
    return int(std::floor(_CHA_OBJs[0]->Position().y));
}
