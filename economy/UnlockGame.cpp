/*
 * Runs a quiz of stages that unlocks all features when the last one is passed. Start resumes at
 * the saved stage and plays the title, which leads to the question; UserAnswer then starts the
 * routine that shows a failure panel, a completion panel or, at the end, returns home. The panels'
 * buttons lead back to ShowTheQuestion. The stage number in theProgress is shared by all these
 * steps, and canPickAnswer admits one answer per question.
 */
#include "economy/UnlockGame.h"

#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Node.h"
#include "runtime/routine/Routine.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Text.h"

namespace {

constexpr int kPassedJingleWaits = 20;  // at most 2 s

void Show(rt::Node* n, bool on) {
    if (n) n->SetActive(on);
}

}  // namespace

void UnlockGame::Start() {
    theProgress = MyUtilities::GetSaveInt(_PKey, 0);
    // Four stages passed but no pass recorded (or a value out of range): start again.
    if (theProgress >= kStages || theProgress < 0) theProgress = 0;
    Show(_CTNQuiz, false);
    Show(_CTNIntro, false);
    Show(_CTNFail, false);
    for (rt::Node* c : _Completions) Show(c, false);
    StartRoutine(RunOpeningTitle());
}

// The tweens run alongside the waits. The halves start to move at 1.5 s, the line appears at 1.9 s
// and turns from 2.0 to 2.5 s, when the question follows.
rt::Routine UnlockGame::RunOpeningTitle() {
    Show(_CTNButtonStart, true);
    for (rt::Node* half : {_LG_Left, _LG_Right})
        if (half) half->SetAnchoredPosition({0, 0});
    if (_LG_Line) {
        _LG_Line->SetAnchoredPosition({0, 0});
        _LG_Line->SetLocalRotation(0);
        _LG_Line->SetActive(false);
    }
    if (_LG_BTText) {
        _LG_BTText->SetText(MyUtilities::TranslatedString("Home/UnlockGame"));
        _LG_BTText->visibleCharacters = 0;
        _LG_BTText->SetAlpha(1);
        rt::tw::Typewriter(*_LG_BTText, 1.0f);
    }
    co_await rt::WaitSeconds(1.5f);
    if (_LG_BTText) rt::tw::AlphaTo(*_LG_BTText, 0, 0.7f);
    if (_LG_Left) rt::tw::MoveAnchored(*_LG_Left, {60, 0}, 0.6f);
    if (_LG_Right) rt::tw::MoveAnchored(*_LG_Right, {-60, 0}, 0.6f);
    co_await rt::WaitSeconds(0.4f);
    Show(_LG_Line, true);
    co_await rt::WaitSeconds(0.1f);
    if (_LG_Line) rt::tw::RotateTo(*_LG_Line, 90, 0.5f);
    co_await rt::WaitSeconds(0.5f);
    ShowTheQuestion();
}

void UnlockGame::ShowTheQuestion() {
    StartRoutine(RunShowTheQuestion());
}

// Needs theProgress below kStages, as it indexes the names, years and question containers. Start
// and RunOnAnswer keep to that.
rt::Routine UnlockGame::RunShowTheQuestion() {
    canPickAnswer = false;
    if (_IT_Title) _IT_Title->SetText(_ENames[theProgress]);
    if (_IT_Year) _IT_Year->SetText(_EYears[theProgress]);
    Show(_CTNButtonStart, false);
    Show(_CTNQuiz, false);

    if (_IT_Line) {
        _IT_Line->SetLocalRotation(0);
        _IT_Line->SetSizeDelta({190, 10});
    }
    if (_IT_Top) _IT_Top->SetAnchoredPosition({0, -60});
    if (_IT_Bot) _IT_Bot->SetAnchoredPosition({0, 60});
    Show(_CTNIntro, true);
    if (_IT_Top) rt::tw::MoveAnchored(*_IT_Top, {0, 15}, 0.8f);
    if (_IT_Bot) rt::tw::MoveAnchored(*_IT_Bot, {0, -15}, 0.8f);
    if (_IT_Line) rt::tw::SizeTo(*_IT_Line, {360, 5}, 2.0f);
    co_await rt::WaitSeconds(2.0f);

    Show(_CTNIntro, false);
    Show(_CTNQuiz, true);
    for (rt::Node* q : _QContainers) Show(q, false);
    for (rt::Node* c : _Completions) Show(c, false);
    Show(_QContainers[theProgress], true);
    // Set last, so a tap during the two-second intro is ignored.
    canPickAnswer = true;
}

void UnlockGame::UserAnswer(bool crr) {
    // Only the first of several quick taps counts.
    if (!canPickAnswer) return;
    canPickAnswer = false;
    StartRoutine(RunOnAnswer(crr));
}

rt::Routine UnlockGame::RunOnAnswer(bool itCorrect) {
    // Hidden before theProgress moves on, while the index still names the answered question.
    Show(_QContainers[theProgress], false);
    bool passed = itCorrect && theProgress + 1 >= kStages;
    PlaySfx(passed ? 2 : itCorrect ? 0 : 1);
    co_await rt::WaitSeconds(0.4f);
    // The stage is not advanced, so a replay asks the same question again.
    if (!itCorrect) {
        Show(_CTNFail, true);
        co_return;
    }
    ++theProgress;
    MyUtilities::UpdateSaveInt(_PKey, theProgress);
    if (theProgress < kStages) {
        // Panels are numbered by the stage just finished: going from 0 to 1 shows panel 0.
        // ClickNextQuestion finds it by the same subtraction.
        int done = theProgress - 1;
        if (done < int(_Completions.size())) Show(_Completions[done], true);
        co_return;
    }
    MyUtilities::SetBool(MyConstant::_AllFeaturesUnlock, true);
    MyUtilities::UpdateSaveString(MyConstant::_DateUnlockedAllGame, MyUtilities::GetStringDate(0));
    // The scene change would cut the jingle short: let it end first (it is short).
    for (int i = 0; i < kPassedJingleWaits && _SFXPlayer && _SFXPlayer->IsPlaying(); ++i)
        co_await rt::WaitSeconds(0.1f);
    MyUtilities::BackToHome();
}

void UnlockGame::ClickNextQuestion() {
    // The panel's button: a second tap finds the panel already gone.
    int done = theProgress - 1;
    if (done < 0 || done >= int(_Completions.size()) || !_Completions[done] ||
        !_Completions[done]->ActiveSelf())
        return;
    _Completions[done]->SetActive(false);
    ShowTheQuestion();
}

void UnlockGame::ClickReplay() {
    if (!_CTNFail || !_CTNFail->ActiveSelf()) return;
    _CTNFail->SetActive(false);
    ShowTheQuestion();
}

void UnlockGame::PlaySfx(int k) {
    // A missing clip or player means silence; the quiz goes on.
    std::shared_ptr<rt::AudioClip> clip = _SFX[k].Get();
    if (!_SFXPlayer || !clip) return;
    _SFXPlayer->SetClip(std::move(clip));
    _SFXPlayer->Play();
}
