/*
 * Runs a round in which two runners climb side by side while a fixed set of road sections and
 * obstacles is used over and over. InitThings builds the pools once; MakeANewGame lays them upward
 * from running "next y" values that must be reset before anything is placed. In play, Update turns
 * touches into lane-change flags and LateUpdate moves the runners and then the camera. The spawn
 * area hangs on the camera, so this climb makes passed objects leave it, and their exit message
 * brings them back through AnObjectNeedRespawn, which also scores and raises the pace.
 */
#include "games/action/lane/GameLane_Control.h"

#include <cmath>

#include "core/MyConstant.h"
#include "core/MyTRIGGER2D.h"
#include "core/RandomizeGlobal.h"
#include "games/action/ActionCamera.h"
#include "games/action/ActionSceneKit.h"
#include "games/frame/GameOverlay.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/input/Input.h"
#include "runtime/physics/Physics.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/render/Trail.h"
#include "runtime/tween/Tween.h"

namespace {
constexpr float kShrinkSeconds = 0.3f;
constexpr float kRunnerStartY = -2;
constexpr float kCameraAbove = 2;
// The lane lines of a side: left runner -1.75 / -0.55, right runner 0.55 / 1.75.
float LeftLine(int side) {
    return side == 0 ? -GameLane_Control::xRight : GameLane_Control::xLeft;
}
float RightLine(int side) {
    return side == 0 ? -GameLane_Control::xLeft : GameLane_Control::xRight;
}
}  // namespace

GameLane_Control::GameLane_Control()
    : ActionGame({.timedInit = true, .showsScore = false, .endDelay = 1}) {}

void GameLane_Control::InitThings() {
    runningOnEditor = true;  // the desktop reads the mouse as pointer 0 beside the touches
    rt::Physics::SetGravity({0, 0});
    // The road sections carry trigger boxes too, so the runners' triggers match by name; otherwise
    // the road itself would count as a hit.
    for (MyTRIGGER2D* t : _CHA_Trigger) {
        if (!t) continue;
        t->_MyTargetCheckType = MyTRIGGER2D::ByName;
        t->_MatchedNames = {_NForObstacle};
    }
    if (_PRFObs)
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < _Preload_Amount_Obstacle; ++i) {
                // The node's name is what the triggers and AnObjectNeedRespawn tell the kinds
                // apart by, so pooled objects must keep it.
                rt::Node& n = _OContainer->AddChild(_NForObstacle);
                _PRFObs(n, side);
                _POOL_OBs[size_t(side)].push_back(&n);
            }
    if (_PRFRoad)
        for (int i = 0; i < _Preload_Amount_Road; ++i) {
            rt::Node& n = _RContainer->AddChild(_NForRoadBlocks);
            _PRFRoad(n);
            _PoolRoad.push_back(&n);
        }
    _SpawnTrigger->_MyTargetCheckType = MyTRIGGER2D::ByName;
    _SpawnTrigger->_MatchedNames = {_NForObstacle, _NForRoadBlocks};
    _SpawnTrigger->_ReicevedMSGObj = &node();
    _SpawnTrigger->_MSG_Exit = "AnObjectNeedRespawn";
    RegisterMessage("AnObjectNeedRespawn", [this](const rt::MessageArg& arg) {
        if (auto* n = std::get_if<rt::Node*>(&arg); n && *n) AnObjectNeedRespawn(**n);
    });
}

void GameLane_Control::MakeANewGame() {
    ResetFrame();
    starting_ = false;
    _SCORE = 0;
    theSCORE = 0;
    // Both runners draw from one shuffled list, so they differ as long as it has no repeats; it
    // needs at least two entries.
    std::vector<int> order = RandomizeGlobal::ShuffleInt(
        RandomizeGlobal::CreatAnSimpleIntArray(MyConstant::kMemberCount, false));
    members = {order[0], order[1]};
    for (size_t i = 0; i < 2; ++i) {
        _SpawnObsCount[i] = 0;
        _CHA_ChanginLane[i] = false;
        horizontalMoveVal[i] = 0;
        if (_CHA_Avatars[i])
            actionkit::SetWorldSprite(*_CHA_Avatars[i], Avatar(members[i]),
                                      {avatarSize, avatarSize});
        if (rt::Node* c = _CHA_OBJs[i]) {
            c->SetLocalScale(readyScale);
            // Both begin on their inner lines, at -0.55 and 0.55. The height of -2 plus
            // kCameraAbove gives 0, the camera's start, so the view does not jump when play
            // begins.
            c->SetLocalPosition({i == 0 ? -xLeft : xLeft, kRunnerStartY});
        }
        // Cleared after the move, so that the jump back to the start draws no streak.
        if (_CHA_Trails[i]) _CHA_Trails[i]->Clear();
        if (_CHA_Trigger[i]) _CHA_Trigger[i]->_ENABLE = true;
    }
    _SP_Curent = _SP_Ori;
    _SpawnTrigger->_ENABLE = true;
    SetCamera({0, 0});

    // Ten sections 2.55 apart have their centres from -3.8 to 19.15, and the next one recycled
    // goes to 21.7.
    yValForNextRoadblock = -3.8f;
    for (rt::Node* r : _PoolRoad) ArrangeThisRoadBlock(*r);
    yDistanceForObsRange = {3, 6};
    for (int side = 0; side < 2; ++side) {
        yValueForNextObstacle[size_t(side)] = rt::Random::Global().Range(3.0f, 4.0f);
        for (rt::Node* o : _POOL_OBs[size_t(side)]) ArrangeThisObstacle(*o, side);
    }
    ShowReadyLayers();
}

void GameLane_Control::ArrangeThisRoadBlock(rt::Node& road) {
    road.SetLocalPosition({0, yValForNextRoadblock});
    road.SetActive(true);
    yValForNextRoadblock += yValDistanceForRoadblock;
}

// Places the obstacle at its side's next height, then draws the gap to the one after it. A laneID
// other than 0 means the right side.
void GameLane_Control::ArrangeThisObstacle(rt::Node& obstacle, int laneID) {
    const size_t side = laneID == 0 ? 0 : 1;
    const bool outer = rt::Random::Global().Range(0, 100) < 50;
    const float x = side == 0 ? (outer ? -xRight : -xLeft) : (outer ? xRight : xLeft);
    obstacle.SetLocalPosition({x, yValueForNextObstacle[side]});
    obstacle.SetActive(true);
    // The count includes this obstacle, and the last test that holds wins: at 7 the first two hold
    // and the range ends as 2.5 to 4. Preloading 30 a side already takes the count past 10, so
    // obstacles placed again in play are 2.2 to 3.5 apart.
    const int k = ++_SpawnObsCount[side];
    // The gaps tighten as a side's obstacles come: the range is shared by both sides.
    if (k > 3) yDistanceForObsRange = {3, 4.5f};
    if (k > 6) yDistanceForObsRange = {2.5f, 4};
    if (k > 10) yDistanceForObsRange = {2.2f, 3.5f};
    yValueForNextObstacle[side] +=
        rt::Random::Global().Range(yDistanceForObsRange.x, yDistanceForObsRange.y);
}

void GameLane_Control::ClickStartGame() {
    if (_ImPlaying || starting_ || Ending() || !_Pregame->ActiveSelf()) return;
    // Set before the routine runs, so a second click cannot start it twice while _ImPlaying is
    // still false.
    starting_ = true;
    StartPlayRoutine(RunStartGame());
}

rt::Routine GameLane_Control::RunStartGame() {
    for (rt::Node* c : _CHA_OBJs)
        if (c) rt::tw::ScaleTo(*c, playScale, kShrinkSeconds);
    _Pregame->SetActive(false);
    // Play opens only after this frame is over, so the tap that pressed start is not also taken by
    // Update as a lane change. The shrinking goes on during the first moments of play.
    co_await rt::WaitEndOfFrame();
    starting_ = false;
    _ImPlaying = true;
}

int GameLane_Control::SideOfPixel(float pixelX) const {
    const int width = int(engine().ScreenSize().x);
    // With a width of 1081 the middle column is 540: pixel 539.9 floors to 539 and steers the left
    // runner, 540.2 the right one.
    return int(std::floor(pixelX)) >= width / 2 ? 1 : 0;
}

void GameLane_Control::TapChangeLane(int laneID) {
    GameOverlay::PlaySoundTap();
    const size_t i = laneID == 0 ? 0 : 1;
    if (!_CHA_OBJs[i]) return;
    const float x = _CHA_OBJs[i]->LocalPosition().x;
    // A resting runner stands on its line or slightly past it, so the tests include the line and
    // everything beyond. At the start the left runner is exactly on its right line and the right
    // runner on its left line, so a first tap sends either outward.
    if (x <= LeftLine(laneID))
        _CHA_FromLeftToRight[i] = true;
    else if (x >= RightLine(laneID))
        _CHA_FromLeftToRight[i] = false;
    else
        _CHA_FromLeftToRight[i] = !_CHA_FromLeftToRight[i];  // turns back mid-way
    // Only the request is stored; LateUpdate does the moving.
    _CHA_ChanginLane[i] = true;
}

void GameLane_Control::Update() {
    if (!Initialised() || !_ImPlaying) return;
    // Every touch that begins this frame steers the runner of its half, so two fingers move
    // both runners at once.
    for (const rt::PointerState& p : engine().GetInput().Pointers()) {
        if (!p.down || OnButton(p.canvas)) continue;
        if (p.id == 0 && !runningOnEditor) continue;
        TapChangeLane(SideOfPixel(p.pixel.x));
    }
}

void GameLane_Control::LateUpdate() {
    if (!_ImPlaying) return;
    const float dt = rt::Time().deltaTime;
    for (int side = 0; side < 2; ++side) {
        const size_t i = size_t(side);
        rt::Node* c = _CHA_OBJs[i];
        if (!c) continue;
        horizontalMoveVal[i] = 0;
        if (_CHA_ChanginLane[i]) {
            const float x = c->LocalPosition().x;
            // Arrival is tested before the step and the runner is not snapped to the line, so it
            // can rest up to one step beyond: 0.08 units at speed 4.8 and 60 frames a second. This
            // does not add up, since the next change is again measured against the lines.
            const bool arrived =
                _CHA_FromLeftToRight[i] ? x >= RightLine(side) : x <= LeftLine(side);
            if (arrived)
                _CHA_ChanginLane[i] = false;
            else
                horizontalMoveVal[i] = _CHA_FromLeftToRight[i] ? _SP_Curent : -_SP_Curent;
        }
        const rt::Vec2 p = c->LocalPosition();
        c->SetLocalPosition({p.x + horizontalMoveVal[i] * dt, p.y + _SP_Curent * dt});
    }
    // Both runners climb by the same step, so following the first keeps both in view.
    if (_CHA_OBJs[0]) SetCamera({0, _CHA_OBJs[0]->Position().y + kCameraAbove});
}

void GameLane_Control::AnObjectNeedRespawn(rt::Node& theOBJ) {
    // Only what the run has left behind: an object that a replay moved out of the area is
    // already placed ahead.
    if (!_ImPlaying || !_CAM_Tran || theOBJ.Position().y >= _CAM_Tran->Position().y) return;
    if (theOBJ.Name() == _NForRoadBlocks) {
        ++_SCORE;
        theSCORE = _SCORE;
        // The pace goes from 4.8 to 4.9 at 3 points and nears 8 at about 96. The limit is tested
        // before adding, so the last step may pass it by less than _SP_Add.
        if (_SCORE % 3 == 0 && _SP_Curent < _SP_Max) _SP_Curent += _SP_Add;
        ArrangeThisRoadBlock(theOBJ);
    } else if (theOBJ.Name() == _NForObstacle) {
        // Obstacles stand at 0.55 or 1.75 either side of 0, so the sign of x gives back the side
        // each was built and coloured for.
        ArrangeThisObstacle(theOBJ, theOBJ.Position().x > 0 ? 1 : 0);
    }
}

void GameLane_Control::StopPlay() {
    GameOverlay::PlaySoundError();
    // No further contact is reported after the end; MakeANewGame switches these triggers on again.
    for (MyTRIGGER2D* t : _CHA_Trigger)
        if (t) t->_ENABLE = false;
}
