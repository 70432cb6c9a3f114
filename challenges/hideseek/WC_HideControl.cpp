/*
 * Plays the rounds as a chain of routines: RunRound deals the faces and starts the countdown, its
 * end brings RunHide, which covers and spins the ring and asks the question, and UserAnswerd hands
 * the tap to RunAnswer. That goes on to the next RunRound or to TheGameIsOver. pProgress carries
 * the right answers from round to round until CallNewGame clears it, and _CORRECT_CHOICE carries
 * the answer from the deal to the tap. answersOpen_ makes sure that a question takes a single
 * answer.
 */
#include "challenges/hideseek/WC_HideControl.h"

#include <algorithm>

#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "core/RandomizeGlobal.h"
#include "core/TimerControl.h"
#include "games/frame/GameOverlay.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

WC_HideControl::Spin WC_HideControl::DrawSpin() {
    rt::Random& rng = rt::Random::Global();
    // The part beyond the full turn is at least 30 degrees, so a slot never stops where its face
    // was seen. With a = 45 or 90 another slot stops exactly there.
    const int a = rng.Range(30, 120);
    return {float(a + 360), rng.Range(1.5f, 2.5f)};
}

int WC_HideControl::FacesForRound(int progress, int slots) {
    // Progress 0 gives two faces and 4 gives six; with three to choose from, progress 4 gives
    // three. The inner max keeps clamp's upper bound from falling below its lower one, which would
    // be undefined.
    return std::clamp(progress + 2, 0, std::max(slots, 0));
}

void WC_HideControl::Awake() {
    ChallengeGame::Awake();
    RegisterMessage("onTimeUp", [this](const rt::MessageArg&) { onTimeUp(); });
}

void WC_HideControl::InitThings() {
    // The timer reports to this node, where Awake registers onTimeUp.
    _TIMER->theControl = &node();
    _TxtPreWeekday->SetText(TodayWeekdayName());
    // The members that can hide: those with a name and a face slot of their own.
    const int members =
        std::min(static_cast<int>(_MFaces.size()), static_cast<int>(MyConstant::_Members.size()));
    // Numbers below the smaller count are valid in both lists. RunRound shuffles them, so their
    // order here doesn't matter.
    _rdArrayForPlay = RandomizeGlobal::CreatAnSimpleIntArray(members, false);
    AllContainerToHide();
}

void WC_HideControl::Ready() {
    if (!HasLifeLeft(true)) return;
    CallNewGame();
}

void WC_HideControl::AllContainerToHide() {
    ChallengeGame::AllContainerToHide();
    for (rt::Node* n : {_PlayUI, _Completion}) n->SetActive(false);
}

void WC_HideControl::CallNewGame() {
    // A replay from the end panel needs a life like the first game did.
    if (Initialised() && !HasLifeLeft(true)) return;
    StopRound(RoundTweens::Kill);
    answersOpen_ = false;
    pProgress = 0;
    AllContainerToHide();
    _Pregame->SetActive(true);
    GameOverlay::Show(kShowBackHome);
    GameOverlay::WeNeedLifeManager(true);
}

void WC_HideControl::NextRound() {
    StartPlayRoutine(RunRound());
}

void WC_HideControl::ChangeMemBTNActive(bool toOn) {
    for (rt::Button* b : _OBJMCircle)
        if (b) b->interactable = toOn;
}

void WC_HideControl::SetAllGameOBJActive(const std::vector<rt::Node*>& thePool, bool toActive) {
    for (rt::Node* n : thePool)
        if (n) n->SetActive(toActive);
}

void WC_HideControl::SetFacesActive(bool on) {
    for (rt::Image* face : _OBJAvatars)
        if (face) face->node().SetActive(on);
}

void WC_HideControl::DisplayIndicators() {
    // The round being played counts as lit: progress 0 lights the first mark, 4 all five.
    for (size_t i = 0; i < _ProIndicators.size(); ++i)
        if (_ProIndicators[i]) _ProIndicators[i]->SetActive(int(i) <= pProgress);
}

rt::Routine WC_HideControl::RunRound() {
    answersOpen_ = false;
    AllContainerToHide();
    _PlayUI->SetActive(true);
    for (rt::Node* n : {_CTNWatching, _CTNOrder, _CTNMemCircle}) n->SetActive(false);
    // Takes back the last spin while the ring is hidden, so the jump is not seen.
    _FullCircle->SetLocalRotation(0);
    ChangeMemBTNActive(false);
    DisplayIndicators();
    GameOverlay::Show(kShowBackHome);

    const int members = static_cast<int>(_rdArrayForPlay.size());
    if (members < 2 || Slots() < 2) {
        rt::LogError("hide-and-seek: too few faces or slots to play");
        co_return;
    }
    // After the shuffle the first featureMemAmount entries are this round's members, with no
    // member twice. The question picks from these alone, as Range leaves out its upper bound.
    _rdArrayForPlay = RandomizeGlobal::ShuffleInt(_rdArrayForPlay);
    featureMemAmount = FacesForRound(pProgress, std::min(Slots(), members));
    const std::vector<int> slotOrder = RandomizeGlobal::CreatAnSimpleIntArray(Slots(), true);
    idOfMemberPickedForQuestion =
        _rdArrayForPlay[size_t(rt::Random::Global().Range(0, featureMemAmount))];
    _CORRECT_CHOICE = -1;
    co_await rt::WaitSeconds(0.5f);

    SetFacesActive(false);
    SetAllGameOBJActive(_OBJCovers, false);
    _CTNMemCircle->SetActive(true);
    co_await rt::WaitSeconds(0.5f);

    for (int i = 0; i < featureMemAmount; ++i) {
        // Members and slots are paired by position: with members {5, 2}, slots {3, 6} and member 2
        // asked for, member 5 goes to slot 3, member 2 to slot 6, and _CORRECT_CHOICE becomes 6.
        const int slot = slotOrder[size_t(i)];
        const int member = _rdArrayForPlay[size_t(i)];
        if (member == idOfMemberPickedForQuestion) _CORRECT_CHOICE = slot;
        if (rt::Image* face = _OBJAvatars[size_t(slot)]) {
            face->SetSprite(_MFaces[size_t(member)]);
            face->node().SetActive(true);
            rt::tw::ShakeScale(face->node(), {.duration = 0.5f,
                                              .strength = {1, 1},
                                              .vibrato = 10,
                                              .randomness = 90,
                                              .fadeOut = true});
        }
        if (size_t(slot) < _OBJNames.size() && _OBJNames[size_t(slot)]) {
            _OBJNames[size_t(slot)]->SetText(MyConstant::_Members[size_t(member)]);
            _OBJNames[size_t(slot)]->node().SetActive(true);
        }
        co_await rt::WaitSeconds(0.5f);
    }

    _CTNWatching->SetActive(true);
    GameOverlay::Show(kShowBackHome);
    // The routine ends here; the round goes on when onTimeUp arrives.
    _TIMER->StartCountDown(_DurationForWatching);
}

void WC_HideControl::onTimeUp() {
    StartPlayRoutine(RunHide());
}

rt::Routine WC_HideControl::RunHide() {
    _CTNWatching->SetActive(false);
    for (rt::Text* name : _OBJNames)
        if (name) name->node().SetActive(false);
    // Every slot is covered, the empty ones too, so the faces' number tells nothing.
    for (rt::Node* cover : _OBJCovers) {
        if (!cover) continue;
        cover->SetActive(true);
        co_await rt::WaitSeconds(0.2f);
    }
    const Spin spin = DrawSpin();
    rt::tw::RotateTo(*_FullCircle, spin.degrees, spin.duration);
    // The extra half second lets the ring come to rest before the question. _CORRECT_CHOICE stays
    // right, since it is a slot's number, not a place, and the buttons turn with their slots.
    co_await rt::WaitSeconds(spin.duration + 0.5f);

    const std::string name = idOfMemberPickedForQuestion >= 0
                                 ? MyConstant::_Members[size_t(idOfMemberPickedForQuestion)]
                                 : std::string();
    // The term holds "ABC" once, where the member's name goes.
    std::string question = MyUtilities::TranslatedString("Challenge/HideQuestion");
    if (size_t at = question.find("ABC"); at != std::string::npos) question.replace(at, 3, name);
    _TxtTheOrder->SetText(question);
    _CTNOrder->SetActive(true);
    ChangeMemBTNActive(true);
    answersOpen_ = true;
}

void WC_HideControl::UserAnswerd(int orderPicked) {
    // One answer per question: the buttons close at the first, so a second tap in the second
    // before the next round can neither add a right answer nor fail a won round.
    if (!answersOpen_) return;
    answersOpen_ = false;
    ChangeMemBTNActive(false);
    SetAllGameOBJActive(_OBJCovers, false);
    // Names come back only where a face was dealt, because an empty slot's label may still hold an
    // earlier round's name.
    for (size_t s = 0; s < _OBJNames.size(); ++s)
        if (_OBJNames[s] && s < _OBJAvatars.size() && _OBJAvatars[s])
            _OBJNames[s]->node().SetActive(_OBJAvatars[s]->node().ActiveSelf());
    StartPlayRoutine(RunAnswer(orderPicked == _CORRECT_CHOICE));
}

rt::Routine WC_HideControl::RunAnswer(bool right) {
    if (!right) {
        GameOverlay::PlaySoundWrong1();
        co_await rt::WaitSeconds(1);
        TheGameIsOver(false);
        co_return;
    }
    pProgress += 1;
    DisplayIndicators();
    // Counted before the test: the fourth right answer makes 4 and leads to RunRound, the fifth
    // makes 5 and wins.
    if (pProgress < totalRound) {
        GameOverlay::PlaySoundCorrect();
        co_await rt::WaitSeconds(1);
        co_await RunRound();
        co_return;
    }
    GameOverlay::PlaySoundApplause();
    co_await rt::WaitSeconds(1);
    TheGameIsOver(true);
}

void WC_HideControl::TheGameIsOver(bool uWin) {
    AllContainerToHide();
    _Completion->SetActive(true);
    _CPT_Won->SetActive(uWin);
    _CPT_Fail->SetActive(!uWin);
    GameOverlay::Show(kShowNothing);
    // Winning returns early, so the life below is taken for a lost game alone.
    if (uWin) {
        if (!RecordChallengeWon()) rt::LogError("hide-and-seek: the won day was not stored");
        GameOverlay::WeNeedLifeManager(false);
        GameOverlay::ShowTheInterstitial();
        return;
    }
    // An advert only after a good run: a quick loss goes straight back to the game.
    if (pProgress > 2) GameOverlay::ShowTheInterstitial();
    GameOverlay::WeNeedLifeManager(true);
    CostALife();
}
