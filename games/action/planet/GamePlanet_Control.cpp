/*
 * Runs a round in which a ball is launched from planet to planet up a column. Planets are built
 * once into a pool and laid out by PutAPlanetOn, each above the last. On a planet the ball is its
 * child and is carried along; a tap detaches it and LateUpdate flies it straight the way it then
 * points. APlanetLanded ends the flight, and the next jump opens only when the landing animation
 * is over. _Flying and _JumpAble hold this state and are not both true at once.
 */
#include "games/action/planet/GamePlanet_Control.h"

#include <algorithm>
#include <cmath>

#include "core/MyUtilities.h"
#include "games/action/ActionCamera.h"
#include "games/action/ActionSceneKit.h"
#include "games/action/planet/GamePlanet_Planet.h"
#include "games/frame/GameOverlay.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/tween/Tween.h"

namespace {
constexpr float kDegToRad = 3.14159265f / 180;
constexpr float kLaunchShrink = 0.2f;
constexpr float kCameraAbove = 2;

// One row of the placement table, by the count of planets placed before.
struct Row {
    int moving, skull;  // chances in percent
    float scaleMin, scaleMax, torqueMin, torqueMax, gapMin, gapMax;
};
// The count excludes the planet being placed: the eighth planet comes with c = 7 and cannot be a
// skull, the ninth with c = 8 has a 10 percent chance. The first planet ignores the count and gets
// fixed values.
Row RowFor(int c, bool first) {
    if (first) return {0, 0, 0.2f, 0.2f, 120, 120, 2, 3};
    if (c <= 7) return {20, 0, 0.15f, 0.2f, 120, 160, 2, 3};
    if (c <= 15) return {30, 10, 0.12f, 0.2f, 140, 180, 2, 4};
    if (c <= 25) return {45, 15, 0.12f, 0.2f, 160, 200, 3, 5};
    return {60, 20, 0.12f, 0.2f, 180, 220, 3, 6};
}
}  // namespace

GamePlanet_Control::GamePlanet_Control()
    : ActionGame({.timedInit = true, .showsScore = false, .endDelay = 1}) {}

void GamePlanet_Control::InitThings() {
    rt::Physics::SetGravity({0, 0});
    if (!_PRFPlanet) return;
    for (int i = 0; i < _AmountOfPool; ++i) {
        rt::Node& n = _PalanetsContainer->AddChild("PoolBlock" + std::to_string(i));
        auto& p = n.Add<GamePlanet_Planet>();
        _PRFPlanet(n, p);
        p.InitMe(*this, *_CHA_OBJ);
        _PoolBlock.push_back(&p);
    }
}

void GamePlanet_Control::MakeANewGame() {
    ResetFrame();
    theSCORE = 0;
    landedOn = nullptr;
    // With no pictures the upper bound stays 1, which leaves 0 as the pick.
    _PickedAVATAR = rt::Random::Global().Range(0, std::max(1, int(_MemsAvatars.size())));
    actionkit::SetWorldSprite(*_CHA_Avatar, Avatar(_PickedAVATAR), {avatarSize, avatarSize});
    // The last round may have ended with the ball on a planet, so it goes back to the playground
    // before its local place, scale and rotation are set; they would otherwise be relative to that
    // planet.
    _CHA_OBJ->SetParent(*_PlayGround, false);
    _CHA_OBJ->SetLocalPosition({0, -3});
    _CHA_OBJ->SetLocalScale(_CHA_ScaleFree);
    _CHA_OBJ->SetLocalRotation(0);
    SetCamera({0, 0});
    _SpawnCounter = 0;
    // The first planet is straight above the ball, which waits at x 0 with no rotation, so the
    // opening launch heads directly for it.
    _PForTheBlock = {0, 1};
    for (size_t i = 0; i < _PoolBlock.size(); ++i) PutAPlanetOn(*_PoolBlock[i], i == 0);
    _JumpAble = false;
    _Flying = false;
    ShowReadyLayers();
}

void GamePlanet_Control::PutAPlanetOn(GamePlanet_Planet& thatPLANET, bool theFirstOne) {
    rt::Random& rnd = rt::Random::Global();
    const Row row = RowFor(_SpawnCounter, theFirstOne);
    rt::Color colour = rt::Color::White();
    // Entry 0 is kept for skull planets, so the others draw from 1 on; with fewer than two colours
    // they stay white.
    if (_CLRForPlanets.size() > 1)
        colour = _CLRForPlanets[size_t(rnd.Range(1, int(_CLRForPlanets.size())))];
    bool moving = false, dead = false;
    float scale = row.scaleMin, torque = row.torqueMin;
    if (!theFirstOne) {
        // The two draws are independent, so a skull planet can move as well: at 30 and 10 percent,
        // about 3 planets in 100 do both.
        moving = rnd.Range(0, 100) < row.moving;
        dead = rnd.Range(0, 100) < row.skull;
    }
    if (dead) {
        if (!_CLRForPlanets.empty()) colour = _CLRForPlanets[0];
        // A skull planet has a fixed size and keeps the row's lowest torque, without the random
        // sign the others get.
        scale = 0.12f;
    } else if (!theFirstOne) {
        scale = rnd.Range(row.scaleMin, row.scaleMax);
        torque = rnd.Range(row.torqueMin, row.torqueMax);
        if (rnd.Range(0, 100) < 50) torque = -torque;
    }
    thatPLANET.node().SetLocalPosition(_PForTheBlock);
    thatPLANET.node().SetActive(true);
    thatPLANET.CustomizeMe(dead, colour, scale, torque, moving);
    // The gap drawn here is the distance to the next planet. The first stands at 1 and its gap is
    // 2 to 3, so the second stands between 3 and 4.
    _PForTheBlock = {rnd.Range(-2.0f, 2.0f), _PForTheBlock.y + rnd.Range(row.gapMin, row.gapMax)};
    ++_SpawnCounter;
}

void GamePlanet_Control::Update() {
    if (!Initialised() || Ending() || !TapDown()) return;
    if (!_ImPlaying && _Pregame->ActiveSelf()) {
        _Pregame->SetActive(false);
        _ImPlaying = true;
        LaunchTheBall(false);
        return;
    }
    if (_ImPlaying && _JumpAble && !_Flying) LaunchTheBall(true);
}

void GamePlanet_Control::LaunchTheBall(bool fromAPlanet) {
    GameOverlay::PlaySoundTap();
    // Ends the landing tweens, which would otherwise go on pulling the ball while it flies.
    rt::tw::KillOf(*_CHA_OBJ);
    // Keeping the world pose leaves the ball where the planet carried it, and its rotation at the
    // tap becomes the flight direction.
    _CHA_OBJ->SetParent(*_PlayGround, true);
    _CHA_OBJ->SetActive(true);
    if (fromAPlanet) rt::tw::ScaleTo(*_CHA_OBJ, _CHA_ScaleFree, kLaunchShrink);
    landedOn = nullptr;
    _JumpAble = false;
    _Flying = true;
}

void GamePlanet_Control::LateUpdate() {
    if (!_ImPlaying || !_Flying) return;
    const float a = _CHA_OBJ->Rotation() * kDegToRad;
    // Rotation 0 gives (0, 1), straight up, and 90 gives (-1, 0), to the left.
    const rt::Vec2 up{-std::sin(a), std::cos(a)};
    _CHA_OBJ->SetPosition(_CHA_OBJ->Position() + up * (_CHA_JumpVector.y * rt::Time().deltaTime));
    const float y = _CHA_OBJ->Position().y;
    // The camera only rises: with it at 0 a ball launched from -3 climbs to -2 before the view
    // follows. A ball flying downward is not followed and so leaves the view, which ends the
    // round.
    if (CameraHeight() - y < kCameraAbove) SetCamera({0, y + kCameraAbove});
    if (!_CHA_Avatar->IsVisible()) YouFailed(false);
}

void GamePlanet_Control::APlanetLanded(GamePlanet_Planet& planet) {
    _JumpAble = false;
    _Flying = false;
    landedOn = &planet;
    // The ball must be the planet's child before the landing tweens start, since they move it to
    // local (0, 0), the planet's centre.
    _CHA_OBJ->SetParent(planet.node(), true);
    StartPlayRoutine(RunAnimationLand());
}

rt::Routine GamePlanet_Control::RunAnimationLand() {
    rt::tw::KillOf(*_CHA_OBJ);
    rt::tw::ScaleTo(*_CHA_OBJ, _CHA_ScaleLanded, _DuraForAvatarToScale);
    rt::tw::MoveLocal(*_CHA_OBJ, {0, 0}, _DuraForAvatarToScale);
    rt::tw::RotateTo(*_CHA_OBJ, 0, _DuraForAvatarToScale);
    co_await rt::WaitSeconds(_DuraForAvatarToScale);
    // The round may have ended during the wait, and then no jump may open.
    if (_ImPlaying && !_Flying) _JumpAble = true;
}

void GamePlanet_Control::YouFailed(bool bySkull) {
    // Only the first failure of a round counts, whether from a skull or from leaving the view.
    if (!_ImPlaying) return;
    if (bySkull && !_DieFX.name.empty()) MyUtilities::SpawnAFXAtPosi(_DieFX, *_CHA_OBJ);
    MakeGameOver();
}

void GamePlanet_Control::StopPlay() {
    GameOverlay::PlaySoundWrong2();
    _Flying = false;
    _JumpAble = false;
    KillSceneTweens(RoundTweens::Kill);
}

float GamePlanet_Control::PlayerHeight() const {
    // The world height, which stays right while the ball is the child of a planet.
    return _CHA_OBJ->Position().y;
}

// Whole units climbed: 12.7 gives 12, while -0.4 floors to -1 and is raised to 0.
int GamePlanet_Control::FinalScore() const {
    // Leaving the screen below the start is no score, not a negative one.
    return std::max(0, int(std::floor(PlayerHeight())));
}
