/*
 * Runs the rounds of copying a heart pattern. CreatAQuestion fills _ChosenIDs, UserPickAHeart
 * strikes off each position found, and the last one scores and starts RunNextQuestion, which draws
 * the next pattern after a short pause. theSCORE sets the difficulty and also starts the clock,
 * and canTap keeps the board closed between patterns. Running out of time ends the round through
 * onTimeUp.
 */
#include "games/action/heart/GameHeart_Control.h"

#include <algorithm>

#include "core/LiteMove_RotateFull.h"
#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "core/RandomizeGlobal.h"
#include "core/TimerControl.h"
#include "games/frame/GameOverlay.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
constexpr float kHeartShakeSeconds = 0.3f;
constexpr float kBoardTurnSeconds = 0.2f;
constexpr float kNextQuestionDelay = 0.3f;

void ShakeScale(rt::Node& n, float seconds) {
    rt::tw::ShakeScale(n, {.duration = seconds});
}

// The list must not be empty, since the drawn number is used directly as an index.
template <class T>
T Pick(const std::vector<T>& list) {
    return list[size_t(rt::Random::Global().Range(0, int(list.size())))];
}
}  // namespace

GameHeart_Control::GameHeart_Control()
    : ActionGame(
          {.timedInit = false, .showsScore = true, .endDelay = 0.6f, .realTimeDelay = true}) {}

void GameHeart_Control::InitThings() {
    rdArray = RandomizeGlobal::CreatAnSimpleIntArray(MyConstant::kMemberCount, false);
    theTimer->theControl = &node();
    // Each listener copies k, because the loop variable is gone by the time a button is tapped.
    for (size_t k = 0; k < _BTNHeartPicker.size(); ++k)
        _BTNHeartPicker[k]->AddListener([this, k] { UserPickAHeart(int(k)); });
}

void GameHeart_Control::MakeANewGame() {
    ResetFrame();
    AllContainerToHide();
    // The score is cleared before CreatAQuestion runs, as that reads it to choose the difficulty.
    SetScore(0);
    _AvaChangeCount = 0;
    rdArray = RandomizeGlobal::ShuffleInt(rdArray);
    // CreatAQuestion leaves the spinner alone below score 4 and never turns _VariDirection off, so
    // the still, upright board of a new game has to be restored here.
    _RotatingScript->ChangeMyStatus(false);
    _RotatingScript->_VariDirection = false;
    _NAngle = 0;
    _RotatingScript->SetMyAngle(0);
    theTimer->counting = false;
    theTimer->MyDisplayReset(totalTime);
    ShowReadyLayers();
    CreatAQuestion();
}

void GameHeart_Control::CreatAQuestion() {
    const int s = theSCORE;
    rt::Random& rng = rt::Random::Global();
    // Scores 0 and 1 give one heart, 2 and 3 give two, and from 4 on it is two or three, as the
    // integer Range leaves out its upper end.
    _HAmount = s <= 1 ? 1 : s <= 3 ? 2 : rng.Range(2, 4);

    // Scores 4 to 6 spin slowly and keep the angle at 0, 7 to 9 add a tilt of up to 60 degrees
    // either way, and from 10 on the slowest speeds are dropped and the angle can be anywhere in
    // the circle.
    if (s >= 4) {
        if (s <= 6) {
            _RAngle = {-0.2f, -0.1f, 0.1f, 0.2f};
        } else if (s <= 9) {
            _RAngle = {-0.3f, -0.2f, -0.1f, 0.1f, 0.2f, 0.3f};
            _NAngle = rng.Range(-60.0f, 60.0f);
            _RotatingScript->_VariDirection = true;
        } else {
            _RAngle = {-0.2f, -0.3f, 0.3f, 0.2f};
            _NAngle = rng.Range(0.0f, 360.0f);
        }
        rt::tw::RotateTo(*_PickerBoard, _NAngle, kBoardTurnSeconds);
        _RotatingScript->rAngle = Pick(_RAngle);
        _RotatingScript->ChangeMyStatus(true);
    }

    _ChosenIDs.clear();
    // A position indexes both boards, so the shorter list sets the limit.
    const int n = int(std::min(_SampleHearts.size(), _PLHearts.size()));
    std::vector<int> order = RandomizeGlobal::CreatAnSimpleIntArray(n, true);
    for (int k = 0; k < n; ++k) {
        _SampleHearts[size_t(k)]->SetActive(false);
        _PLHearts[size_t(k)]->SetActive(false);
        if (size_t(k) < _BTNHeartPicker.size()) _BTNHeartPicker[size_t(k)]->interactable = true;
    }
    for (int i = 0; i < std::min(_HAmount, n); ++i) {
        int pos = order[size_t(i)];
        _ChosenIDs.push_back(pos);
        rt::Node& heart = *_SampleHearts[size_t(pos)];
        heart.SetLocalScale(1);
        heart.SetActive(true);
        ShakeScale(heart, kHeartShakeSeconds);
    }
    ChangeTheAvatar();
    canTap = true;
}

void GameHeart_Control::ChangeTheAvatar() {
    if (rdArray.empty()) return;
    currentMember_ = rdArray[size_t(_AvaChangeCount)];
    // Wrapping round shows each entry of the shuffled list once before the first returns.
    _AvaChangeCount = (_AvaChangeCount + 1) % int(rdArray.size());
    rt::Sprite face = Avatar(currentMember_);
    for (rt::Image* img : _CAvatars) {
        img->SetSprite(face);
        if (face.Valid()) img->color = rt::Color::White();  // the placeholder tint goes
    }
}

void GameHeart_Control::UserPickAHeart(int k) {
    if (!canTap || _ChosenIDs.empty()) return;
    auto it = std::find(_ChosenIDs.begin(), _ChosenIDs.end(), k);
    if (it != _ChosenIDs.end()) {
        // With {5, 2} left, tapping 2 leaves {5} and returns below; tapping 5 then empties the
        // list and scores.
        _ChosenIDs.erase(it);
        GameOverlay::PlaySoundCorrect();
        rt::Node& heart = *_PLHearts[size_t(k)];
        heart.SetLocalScale(1);
        heart.SetActive(true);
        ShakeScale(heart, kHeartShakeSeconds);
        // The position is no longer in _ChosenIDs, so a second tap on it would count as a miss.
        _BTNHeartPicker[size_t(k)]->interactable = false;
        if (!_ChosenIDs.empty()) return;
        SetScore(theSCORE + 1);
        PlayCorrectFX();
        canTap = false;
        StartPlayRoutine(RunNextQuestion());
        return;
    }
    GameOverlay::PlaySoundWrong1();
    // Before the first copied pattern the clock does not run, so a miss costs nothing.
    if (theSCORE > 0) {
        theTimer->penaltyTime(penaltySeconds);
        if (theTimer->counting && theTimer->txtCount)
            ShakeScale(theTimer->txtCount->node(), kHeartShakeSeconds);
    }
}

rt::Routine GameHeart_Control::RunNextQuestion() {
    co_await rt::WaitSeconds(kNextQuestionDelay);
    // The clock may have run out during the pause: the game is over then.
    if (Ending()) co_return;
    CreatAQuestion();
    // This holds only after the first copied pattern, so the clock is started once per game and
    // later patterns do not refill it.
    if (theSCORE == 1) {
        theTimer->StartCountDown(totalTime);
        _ImPlaying = true;
        _Instruction->SetActive(false);
    }
}

// Scale and alpha are set afresh because the previous run ended at 1.4 and 0. Fade and growth both
// take 0.45 seconds, so the node is hidden once it has faded out.
void GameHeart_Control::PlayCorrectFX() {
    _FXCorrect->SetActive(true);
    _FXCorrect->SetLocalScale(0.6f);
    if (auto* img = _FXCorrect->Get<rt::Image>()) {
        img->SetAlpha(0.9f);
        rt::tw::AlphaTo(*img, 0, 0.45f);
    }
    rt::tw::ScaleTo(*_FXCorrect, 1.4f, 0.45f).OnComplete([fx = _FXCorrect.get()] {
        fx->SetActive(false);
    });
}

void GameHeart_Control::onTimeUp() {
    if (Ending()) return;
    // Closes the board at once, so a late tap cannot score during the end delay.
    canTap = false;
    KillSceneTweens(RoundTweens::Complete);
    _RotatingScript->ChangeMyStatus(false);
    // The failure: its sound and the shake, kept visible for the end delay.
    GameOverlay::PlaySoundError();
    MakeGameOver();
}
