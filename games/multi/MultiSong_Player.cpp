/*
 * Drives one player's half of a title quiz: it swaps between countdown, options and win views and
 * turns an option press into a marked result for the controller. ShowTheOptions shuffles the
 * titles and remembers where the right one landed, and UserAnswer compares the pressed index with
 * that place. The picked_ flag and the cover together decide whether a press still counts, and
 * ShowTheOptions clears both for each new question.
 */
#include "games/multi/MultiSong_Player.h"

#include <algorithm>
#include <cmath>

#include "core/RandomizeGlobal.h"
#include "games/multi/MultiSong_Control.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

void MultiSong_Player::SetMeUp(int theID) {
    myID = theID;
    for (rt::Image* img : _AllMyColoredImage)
        if (img) img->color = myThemeColor;
}

void MultiSong_Player::DisplayThePoints(int theSCORE) {
    for (size_t i = 0; i < _MyScoreDisplay.size(); ++i)
        if (_MyScoreDisplay[i]) _MyScoreDisplay[i]->SetActive(int(i) < theSCORE);
}

int MultiSong_Player::ShownPoints() const {
    int n = 0;
    for (rt::Node* mark : _MyScoreDisplay) n += mark && mark->ActiveSelf() ? 1 : 0;
    return n;
}

void MultiSong_Player::DisplayTheTimer(float tLeft) {
    // With 1.5 s left the ring gets 1.5 / 3 = 0.5 and the number is 1 + 1 = 2. At exactly 0 the
    // ring is empty but the number is still 1.
    _CDFill->SetFillAmount(tLeft / MultiSong_Control::_PRPTotal);
    // 3, 2, 1: the full countdown shows 3, not 4.
    const int shown = std::min(int(MultiSong_Control::_PRPTotal), int(std::floor(tLeft)) + 1);
    _CDText->SetText(std::to_string(shown));
}

void MultiSong_Player::HideMarks() {
    for (rt::Node* m : _OCrorrect)
        if (m) m->SetActive(false);
    for (rt::Node* m : _OWrong)
        if (m) m->SetActive(false);
}

void MultiSong_Player::ShowTheOptions(const std::vector<std::string>& _OStrings) {
    Lock(false);
    HideMarks();
    picked_ = false;
    const std::vector<std::string> order = RandomizeGlobal::ShuffleListString(_OStrings);
    // Stays -1 when no shown title matches; UserAnswer then marks no option as right and reports
    // any pick as wrong.
    _CorrectCHOICE = -1;
    for (size_t i = 0; i < _ONames.size(); ++i) {
        const std::string title = i < order.size() ? order[i] : std::string();
        if (_ONames[i]) _ONames[i]->SetText(title);
        // The shuffle loses the original positions, so the right title is found again by its text,
        // and the first slot holding it is kept.
        if (!_OStrings.empty() && title == _OStrings[0] && _CorrectCHOICE < 0)
            _CorrectCHOICE = int(i);
    }
    _CTNPreparing->SetActive(false);
    _CTNQuiz->SetActive(true);
}

std::vector<std::string> MultiSong_Player::Titles() const {
    std::vector<std::string> out;
    for (rt::Text* t : _ONames) out.push_back(t ? t->GetText() : std::string());
    return out;
}

void MultiSong_Player::UserAnswer(int uPick) {
    if (uPick < 0 || uPick >= int(_ONames.size())) return;
    // A covered panel takes no pick; a pick made in the frame the other player took the
    // question (before the cover came down) is still marked, and the controller ignores it.
    if (picked_ || _AnswerableLock->ActiveSelf()) return;
    // Set before the controller is told, so a second press on this panel is dropped even while the
    // cover is still up.
    picked_ = true;
    const bool right = uPick == _CorrectCHOICE;
    // The right option is marked whatever was picked, so a wrong pick shows both marks.
    if (_CorrectCHOICE >= 0 && size_t(_CorrectCHOICE) < _OCrorrect.size())
        _OCrorrect[size_t(_CorrectCHOICE)]->SetActive(true);
    if (!right && size_t(uPick) < _OWrong.size()) _OWrong[size_t(uPick)]->SetActive(true);
    if (_CONTROL) _CONTROL->AnUserAnswer(myID, right);
}

void MultiSong_Player::Lock(bool locked) {
    _AnswerableLock->SetActive(locked);
}

void MultiSong_Player::ShowPreparing() {
    node().SetActive(true);
    _CTNPreparing->SetActive(true);
    _CTNQuiz->SetActive(false);
    _CTNWon->SetActive(false);
    // Starts the view at a full ring and the number 3, so nothing of the last countdown is seen.
    DisplayTheTimer(MultiSong_Control::_PRPTotal);
}

void MultiSong_Player::ShowWon() {
    _CTNQuiz->SetActive(false);
    _CTNPreparing->SetActive(false);
    _CTNWon->SetActive(true);
}

void MultiSong_Player::ResetView() {
    node().SetActive(true);
    _CTNPreparing->SetActive(false);
    _CTNQuiz->SetActive(false);
    _CTNWon->SetActive(false);
    Lock(false);
    HideMarks();
    DisplayThePoints(0);
}
