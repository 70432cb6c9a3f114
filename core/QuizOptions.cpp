/*
 * Finds the answer buttons among the node's children once, then deals shuffled texts onto them for
 * each question. The label and mark lists run in parallel, and a button's index in them is what
 * its listener passes to UserAnswer. SetUpAnswers records where the right text landed, and
 * canClick decides whether a pick counts.
 */
#include "core/QuizOptions.h"

#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "core/RandomizeGlobal.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

namespace {
void Show(const std::vector<rt::Node*>& marks, int i, bool on) {
    if (i >= 0 && i < int(marks.size()) && marks[size_t(i)]) marks[size_t(i)]->SetActive(on);
}

void PlaySound(const char* which) {
    if (rt::Engine* e = rt::Engine::Current())
        rt::SendMessage(e->FindNode(MyConstant::_GLBNameForGoodiesManager), which);
}

rt::Node* DirectChild(const rt::Node& parent, const std::string& name) {
    for (auto& c : parent.Children())
        if (!c->IsDestroyed() && c->Name() == name) return c.get();
    return nullptr;
}
}  // namespace

void QuizOptions::InitComponentsIfNeed() {
    // Runs once only; a second pass would list each button twice and add a second listener to it.
    if (opInited) return;
    opInited = true;
    for (auto& child : node().Children()) {
        rt::Node& b = *child;
        if (b.IsDestroyed() || b.Name().rfind("Answer", 0) != 0) continue;
        int index = int(_TXTNames.size());
        rt::Node* label = DirectChild(b, "Text");
        // A missing label or mark is stored as null rather than skipped, so that one index fits
        // all three lists.
        _TXTNames.push_back(label ? label->Get<rt::Text>() : nullptr);
        _ResCorrect.push_back(DirectChild(b, "Correct"));
        _ResWrong.push_back(DirectChild(b, "Wrong"));
        rt::Button* button = b.Get<rt::Button>();
        if (!button) button = &b.Add<rt::Button>();
        button->AddListener([this, index] { UserAnswer(index); });
    }
}

int QuizOptions::AmountOfOptions() {
    InitComponentsIfNeed();
    return int(_TXTNames.size());
}

void QuizOptions::SetUpAnswers(const std::vector<std::string>& aString, bool canAnswerImme) {
    InitComponentsIfNeed();
    if (aString.empty()) {
        canClick = false;
        return;
    }
    const std::string right = aString[0];
    std::vector<std::string> shown = RandomizeGlobal::ShuffleListString(aString);
    correctPick = -1;
    // Extra buttons keep their old text, and extra answers are not shown; a list no longer than
    // the buttons guarantees the right answer a place.
    for (size_t i = 0; i < _TXTNames.size() && i < shown.size(); ++i) {
        if (_TXTNames[i]) _TXTNames[i]->SetText(shown[i]);
        if (shown[i] == right) correctPick = int(i);
    }
    for (size_t i = 0; i < _ResCorrect.size(); ++i) Show(_ResCorrect, int(i), false);
    for (size_t i = 0; i < _ResWrong.size(); ++i) Show(_ResWrong, int(i), false);
    canClick = canAnswerImme;
    MyUtilities::_DebugOnEditor("answer: " + right + " at " + std::to_string(correctPick));
}

void QuizOptions::UserAnswer(int picked) {
    if (!canClick) return;
    // Closed before anything else happens, so a second tap cannot answer the same question again.
    canClick = false;
    if (showTheCorrectAnswer) Show(_ResCorrect, correctPick, true);
    if (picked == correctPick) {
        Show(_ResCorrect, picked, true);
        if (soundOnAnswer) PlaySound("PlaySoundCorrect");
        _EVAnswerCorrect.Invoke();
    } else {
        Show(_ResWrong, picked, true);
        // Reopened before the hook runs, so a hook that sets canClick or deals a new question has
        // the last word.
        if (multilpeAnswer) canClick = true;
        if (soundOnAnswer) PlaySound("PlaySoundWrong1");
        _EVAnswerWrong.Invoke();
    }
}
