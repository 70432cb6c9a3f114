/*
 * Runs a round as a cycle of kick, tap and judgement. MakeANewGame lays out the wheel at rest, and
 * ClickStartGame starts the clock, the slots' reporting and the first kick. A tap stops both
 * bodies and compares the id last reported by the slots with the ordered one. A match goes through
 * ASuccesTap, which sets up the next order; a miss or the clock ends the game.
 */
#include "games/action/round/GameRoundControl.h"

#include <algorithm>
#include <cctype>

#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "core/RandomizeGlobal.h"
#include "core/TimerControl.h"
#include "games/action/round/GameRoundCharacter.h"
#include "games/frame/GameOverlay.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Text.h"

namespace {
std::string Upper(std::string s) {
    // The cast matters: passing toupper a negative char is undefined behaviour.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
// The wheel grows by one member when the score reaches one of these.
bool GrowsAt(int score) {
    return score == 2 || score == 4 || score == 7;
}
}  // namespace

GameRoundControl::GameRoundControl()
    : ActionGame({.timedInit = false, .showsScore = true, .endDelay = 0.5f}) {}

void GameRoundControl::InitThings() {
    rt::Physics::SetGravity({0, 0});
    rdArray = RandomizeGlobal::CreatAnSimpleIntArray(MyConstant::kMemberCount, false);
    theTimer->theControl = &node();
    for (GameRoundCharacter* c : _Characters)
        if (c) c->_CONTROL = this;
}

void GameRoundControl::MakeANewGame() {
    ResetFrame();
    canTap = false;
    SetScore(0);
    _FORCE_Current = _FORCE_Ori;
    currentAmount = _AmountMinimum;
    clWise = true;
    StopCircles();
    _MemGroup->SetLocalScale(1);
    _BodyMems->node().SetLocalRotation(0);
    _ClockCircle->SetLocalRotation(180);
    TurnItemToCheck(false);
    // Set after TurnItemToCheck(false), which writes -1 to the same field.
    _CurrentPointingID = 100;
    // Shuffle before ordering: OrderAMember draws from the new rdArray.
    RemixCharacter();
    OrderAMember();
    ArrangeMemsCircle();
    theTimer->counting = false;
    theTimer->MyDisplayReset(totalTime);
    if (theTimer->txtCount) theTimer->txtCount->node().SetActive(false);
    ShowReadyLayers();
}

// Slot i shows rdArray[i], so the first currentAmount entries are the members on the wheel.
// OrderAMember relies on this to name only a visible one.
void GameRoundControl::RemixCharacter() {
    rdArray = RandomizeGlobal::ShuffleInt(rdArray);
    for (int i = 0; i < kSlots && i < int(rdArray.size()); ++i)
        if (_Characters[size_t(i)])
            _Characters[size_t(i)]->SetMeUp(rdArray[size_t(i)], Avatar(rdArray[size_t(i)]));
}

void GameRoundControl::OrderAMember() {
    int index = rt::Random::Global().Range(0, currentAmount);
    currentMemOrder = rdArray[size_t(index)];
    if (currentMemOrder < int(MyConstant::_Members.size()))
        _OrderText->SetText(Upper(MyConstant::_Members[size_t(currentMemOrder)]));
}

// Spreads the holders evenly: 3 members stand at 0, 120 and 240 degrees, 4 at 0, 90, 180 and 270.
// Hiding all holders first also makes their slots forget the hand.
void GameRoundControl::ArrangeMemsCircle() {
    for (rt::Node* holder : _MemCircles)
        if (holder) holder->SetActive(false);
    const int n = std::clamp(currentAmount, 1, kSlots);
    for (int k = 0; k < n; ++k) {
        if (!_MemCircles[size_t(k)]) continue;
        _MemCircles[size_t(k)]->SetActive(true);
        _MemCircles[size_t(k)]->SetLocalRotation(360.0f / float(n) * float(k));
    }
}

void GameRoundControl::ClickStartGame() {
    if (_ImPlaying || Ending() || !Initialised()) return;
    _Pregame->SetActive(false);
    theTimer->StartCountDown(totalTime);
    if (theTimer->txtCount) theTimer->txtCount->node().SetActive(true);
    TurnItemToCheck(true);
    canTap = true;
    _ImPlaying = true;
    RotateThem();
}

// Expects both bodies at rest, since torque adds to any spin they have. At force 90 and variation
// 15 each kick lies between 75 and 105; a wheel kick of 80 with a hand kick of 95 becomes 80 and
// -95, or -80 and 95 when clWise is false.
void GameRoundControl::RotateThem() {
    rt::Random& rng = rt::Random::Global();
    const float f = _FORCE_Current;
    float wheel = rng.Range(f - _FORCE_Vari, f + _FORCE_Vari);
    float hand = rng.Range(f - _FORCE_Vari, f + _FORCE_Vari);
    // Wheel and hand always turn against each other.
    if (!clWise) wheel = -wheel;
    _BodyMems->AddTorque(wheel);
    _BodyClock->AddTorque(wheel > 0 ? -hand : hand);
}

void GameRoundControl::StopCircles() {
    _BodyMems->SetAngularVelocity(0);
    _BodyClock->SetAngularVelocity(0);
}

void GameRoundControl::Update() {
    if (_ImPlaying && TapDown()) TapOnScreen();
}

void GameRoundControl::TapOnScreen() {
    if (!canTap) return;
    // Locks out further taps until ASuccesTap has the next order ready; after a miss it stays
    // locked.
    canTap = false;
    StopCircles();
    if (_CurrentPointingID == currentMemOrder) {
        StartPlayRoutine(ASuccesTap());
        return;
    }
    GameOverlay::PlaySoundWrong2();
    MakeGameOver();
}

rt::Routine GameRoundControl::ASuccesTap() {
    GameOverlay::PlaySoundCorrect();
    SetScore(theSCORE + 1);
    rt::tw::ShakeScale(_OrderText->node(), {.duration = 0.4f});
    if (currentAmount < _AmountMaximum && GrowsAt(theSCORE)) {
        // Reporting stops before the slots change members, so no id from the old layout can count.
        TurnItemToCheck(false);
        ++currentAmount;
        rt::tw::ScaleTo(*_MemGroup, 0, fxTime);
        RemixCharacter();
        ArrangeMemsCircle();
        co_await rt::WaitSeconds(fxTime);
        // The clock may have run out meanwhile: the game is over then.
        if (!_ImPlaying) co_return;
        rt::tw::ScaleTo(*_MemGroup, 1, fxTime);
        TurnItemToCheck(true);
    }
    canTap = true;
    GainSpeed();
    if (MyUtilities::ChanceByPercentage(50)) ReverseRotate();
    RotateThem();
    // Drawn last, from the grown and reshuffled wheel, so a newly added member can be asked for at
    // once.
    OrderAMember();
}

// Switching off also drops the current id; switching on lets a slot already under the hand fill it
// again.
void GameRoundControl::TurnItemToCheck(bool toCheck) {
    if (!toCheck) _CurrentPointingID = -1;
    for (GameRoundCharacter* c : _Characters)
        if (c) c->SetChecking(toCheck);
}

// From 90 to the cap of 180 takes 30 right taps.
void GameRoundControl::GainSpeed() {
    if (_FORCE_Current < _FORCE_Max) _FORCE_Current += 3;
}

void GameRoundControl::ReverseRotate() {
    clWise = !clWise;
}

void GameRoundControl::onTimeUp() {
    if (!_ImPlaying) return;
    GameOverlay::PlaySoundError();
    MakeGameOver();
}

// The clock must stop here because a wrong tap ends the round with time left.
void GameRoundControl::StopPlay() {
    canTap = false;
    theTimer->counting = false;
    KillSceneTweens(RoundTweens::Complete);
}
