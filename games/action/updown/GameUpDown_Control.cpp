/*
 * Drives a character that moves up or down and reverses on a tap, while a coin swaps ends and
 * monsters cross sideways. InitThings fills the monster pool and MakeANewGame resets the scene.
 * The first tap in Update starts the motion and the spawning routine, which runs until play ends.
 * Positions and speeds are kept in screen units and divided by kUnit on their way into the world.
 */
#include "games/action/updown/GameUpDown_Control.h"

#include "core/FXPool.h"
#include "core/LiteMove_PathMove.h"
#include "core/MyConstant.h"
#include "core/MyTRIGGER2D.h"
#include "core/MyUtilities.h"
#include "games/action/ActionSceneKit.h"
#include "games/action/updown/GameUpDown_Monster.h"
#include "games/frame/GameOverlay.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/tween/Tween.h"

namespace {
constexpr float kResizeSeconds = 0.4f;
}

GameUpDown_Control::GameUpDown_Control()
    : ActionGame({.timedInit = true, .showsScore = true, .endDelay = 1.2f}) {}

GameUpDown_Control::SpawnBand GameUpDown_Control::BandFor(int score) {
    if (score <= 4) return {0.5f, 0.7f, 320, 350};
    if (score <= 9) return {0.4f, 0.6f, 340, 370};
    if (score <= 14) return {0.3f, 0.5f, 360, 400};
    return {0.2f, 0.4f, 380, 420};
}

void GameUpDown_Control::InitThings() {
    rt::Physics::SetGravity({0, 0});
    _SCR_Width = MyUtilities::GetUIScreenSize().x;
    _CHA_Trigger->_MyTargetCheckType = MyTRIGGER2D::ByName;
    // The pooled monsters below are created under this same name, which is how the trigger
    // recognises them.
    _CHA_Trigger->_MatchedNames = {_NForObstacle};
    // Without a builder the pool stays empty, and the spawning routine just waits for the round to
    // end.
    if (!_PRFPbstacle) return;
    for (int i = 0; i < _PoolAmountPreload; ++i) {
        rt::Node& n = _OContainer->AddChild(_NForObstacle);
        auto& m = n.Add<GameUpDown_Monster>();
        _PRFPbstacle(n, m);
        n.SetActive(false);
        _PoolObs.push_back(&m);
    }
}

void GameUpDown_Control::MakeANewGame() {
    ResetFrame();
    SetScore(0);
    _GoingUp = true;
    int member = rt::Random::Global().Range(0, MyConstant::kMemberCount);
    actionkit::SetWorldSprite(*_CHA_Avatar, Avatar(member),
                              {_ChaSize_Play / kUnit, _ChaSize_Play / kUnit});
    // Kinematic holds the character still until the first tap makes it dynamic, which Push needs
    // for its force to act.
    _CHA_Bodie->SetBodyType(rt::BodyType2D::Kinematic);
    _CHA_Bodie->SetVelocity({0, 0});
    _CHA_OBJ->SetPosition({0, 0});
    // The picture is sized for play, so the ready size is a scale: 200 before play and 100 in play
    // would give 2. The first tap eases it to 1.
    _CHA_OBJ->SetLocalScale(_ChaSize_Ori / _ChaSize_Play);
    _CHA_Trigger->_ENABLE = false;
    _TargetPostion = {0, yForTheCoin};
    _COIN_OBject->SetPosition(_TargetPostion / kUnit);
    for (GameUpDown_Monster* m : _PoolObs) m->EndOfPath();
    ShowReadyLayers();
    ShowMarkers();
}

void GameUpDown_Control::ShowMarkers() {
    _FXTop->SetActive(_TargetPostion.y > 0);
    _FXBottom->SetActive(_TargetPostion.y < 0);
}

void GameUpDown_Control::Update() {
    if (!Initialised() || Ending() || !TapDown()) return;
    if (_ImPlaying) {
        if (_PlayGround->ActiveSelf()) {
            _GoingUp = !_GoingUp;
            Push();
        }
        return;
    }
    if (!_Pregame->ActiveSelf()) return;
    // The starting tap does not flip _GoingUp, so a round begins upward.
    _Pregame->SetActive(false);
    _CHA_Trigger->_ENABLE = true;
    rt::tw::ScaleTo(*_CHA_OBJ, 1, kResizeSeconds);
    _CHA_Bodie->SetBodyType(rt::BodyType2D::Dynamic);
    _ImPlaying = true;
    Push();
    StartPlayRoutine(LetSpawnAMonster(firstMonsterDelay));
}

// Without the reset, a tap while rising would roughly cancel the motion instead of reversing it.
void GameUpDown_Control::Push() {
    // From rest every time: the speed never builds up.
    _CHA_Bodie->SetVelocity({0, 0});
    _CHA_Bodie->AddForce({0, _GoingUp ? _FORCE_Current : -_FORCE_Current});
}

void GameUpDown_Control::CoinCollected() {
    if (!_ImPlaying) return;
    GameOverlay::PlaySoundCorrect();
    SetScore(theSCORE + 1);
    // Picked before the sign flips, so the effect plays at the end just reached.
    rt::Node* marker = _TargetPostion.y > 0 ? _FXTop : _FXBottom;
    if (!_FXCollected.name.empty()) FXPool::Get().Spawn(_FXCollected, marker->Position());
    _TargetPostion.y = -_TargetPostion.y;
    _COIN_OBject->SetPosition(_TargetPostion / kUnit);
    ShowMarkers();
}

GameUpDown_Monster* GameUpDown_Control::FreeMonster() const {
    for (GameUpDown_Monster* m : _PoolObs)
        if (m->Free()) return m;
    return nullptr;
}

// The argument delays only the first monster; later waits come from the band for the score at each
// launch.
rt::Routine GameUpDown_Control::LetSpawnAMonster(float delay) {
    rt::Random& rng = rt::Random::Global();
    for (;;) {
        co_await rt::WaitSeconds(delay);
        if (!_ImPlaying) co_return;
        // Every monster still crossing: this one waits for the first to come free.
        if (!FreeMonster()) co_await rt::WaitUntil([this] { return !_ImPlaying || FreeMonster(); });
        // The wait above also ends when play does. Past this check FreeMonster cannot return null.
        if (!_ImPlaying) co_return;
        GameUpDown_Monster& m = *FreeMonster();
        int side = rng.Range(0, 2);
        float y = rng.Range(-_MON_maxY, _MON_maxY);
        SpawnBand band = BandFor(theSCORE);
        delay = rng.Range(band.delayMin, band.delayMax);
        float speed = rng.Range(band.speedMin, band.speedMax);
        // Just past the screen's edge (our positions are from the centre), so that a monster
        // shows as soon as it is launched.
        float x = _SCR_Width / 2 + _MON_Size;
        // Side 1 starts on the left. With a width of 1000 and a size of 100, x goes from 600 to
        // -600 and the target -x is 600; y is shared, so the crossing is level.
        if (side == 1) x = -x;
        m.Launch(rt::Vec2{x, y} / kUnit, rt::Vec2{-x, y} / kUnit, speed / kUnit);
    }
}

void GameUpDown_Control::StopPlay() {
    GameOverlay::PlaySoundError();
    for (GameUpDown_Monster* m : _PoolObs)
        if (m->_Mover) m->_Mover->ChangeMyStatus(false);
    // Zeroed before the switch, because a kinematic body keeps moving at whatever velocity it has.
    _CHA_Bodie->SetVelocity({0, 0});
    _CHA_Bodie->SetBodyType(rt::BodyType2D::Kinematic);
    GameOverlay::PlaySoundError();
    if (!_FXDie.name.empty()) FXPool::Get().Spawn(_FXDie, _CHA_OBJ->Position());
}
