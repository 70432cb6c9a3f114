/*
 * Shows one player's side of a round by switching views on and off, and passes that player's
 * presses on to the controller. The controller drives the order: loading, ready, names or waiting,
 * reveal, and at the end the win. HideViews clears the half before a new view is turned on, while
 * canClickAnswer and liveAt_ together decide when a name counts.
 */
#include "games/multi/windowrace/GameMultiENL_Player.h"

#include "core/MyUtilities.h"
#include "games/multi/windowrace/GameMultiENL_Control.h"
#include "games/puzzle/MemberWindowView.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"

namespace {
// A null image or texture leaves everything as it is. White replaces the card colour that the
// builder gave the image.
void ShowIn(rt::Image* image, const std::shared_ptr<rt::Texture>& texture) {
    if (!image || !texture) return;
    image->SetSprite(MyUtilities::SpriteFromATexture2D(texture));
    image->color = rt::Color::White();
}
}  // namespace

void GameMultiENL_Player::SetUp(int theID) {
    myID = theID;
    HideViews();
}

void GameMultiENL_Player::HideViews() {
    for (rt::Node* n : {_CTNWon, _CTNPhoto, _CTNQuiz, _LoadingPhoto, _BTNAnswer, _TxtWaiting})
        n->SetActive(false);
    canClickAnswer = false;
}

void GameMultiENL_Player::CallWhenStartNewGame() {
    node().SetActive(true);
    HideViews();
    mySCORE = 0;
    DisplayMyScore();
}

void GameMultiENL_Player::CallShowWhenLoadPhoto() {
    HideViews();
    _CTNPhoto->SetActive(true);
    _Photo->node().SetActive(false);
    // RevealTheSecret turned the window and its frame off in the round before, so they have to
    // come back here.
    _WindowRect->SetActive(true);
    _WindowFrame->SetActive(true);
    _WindowPhoto->node().SetActive(false);
    _LoadingPhoto->SetActive(true);
}

void GameMultiENL_Player::ReadyToAnswer(const std::shared_ptr<rt::Texture>& pSpr, int crc,
                                        const EnlStage& mapInfo) {
    _CorrectAnswerID = crc;
    ShowIn(_Photo, pSpr);
    ShowIn(_WindowPhoto, pSpr);
    _WindowPhoto->node().SetActive(true);
    const float width = _PContainerRect->Size().x;
    // Stage positions are in authoring units: 720 authored and 432 shown give s = 0.6, so a window
    // 200 wide becomes 120. The rotation needs no scaling.
    const float s = width / _EditedWidth;
    _WindowRect->SetAnchoredPosition({mapInfo.x * s, mapInfo.y * s});
    _WindowRect->SetSize({mapInfo.width * s, mapInfo.height * s});
    _WindowRect->SetLocalRotation(mapInfo.rotation);
    _LoadingPhoto->SetActive(false);
    _BTNAnswer->SetActive(true);
}

void GameMultiENL_Player::LateUpdate() {
    // The photo lies still in the photo area while the window sits over a part of it. Nothing
    // before the controller set the panel up: only then is its scene data known to be whole.
    if (!_CONTROL) return;
    FollowMemberWindow(_WindowPhoto->node(), *_PContainerRect, *_WindowRect, *_WindowFrame);
}

void GameMultiENL_Player::ClickAnswer() {
    if (!_BTNAnswer->ActiveSelf() || !_CONTROL) return;
    if (_CONTROL->ARacePress(myID)) ShowTheNames();
}

void GameMultiENL_Player::HideRaceButton() {
    _BTNAnswer->SetActive(false);
    _TxtWaiting->SetActive(true);
}

void GameMultiENL_Player::ShowTheNames() {
    HideViews();
    _CTNQuiz->SetActive(true);
    // Has to come after HideViews, which clears this flag.
    canClickAnswer = true;
    liveAt_ = rt::Time().time + kNamesLiveAfter;
}

void GameMultiENL_Player::UserAnswer(int aID) {
    // A race press at 10.0 makes the names live from 10.3; a tap at 10.2 is dropped without using
    // up the answer.
    if (!canClickAnswer || aID < 0 || aID >= kMembers || rt::Time().time < liveAt_) return;
    canClickAnswer = false;
    if (_CONTROL) _CONTROL->AnAnswer(myID, aID == _CorrectAnswerID);
}

void GameMultiENL_Player::RevealTheSecret() {
    HideViews();
    _CTNPhoto->SetActive(true);
    _WindowRect->SetActive(false);
    _WindowFrame->SetActive(false);
    _Photo->node().SetActive(true);
}

void GameMultiENL_Player::GainScore() {
    mySCORE += 1;
    DisplayMyScore();
}

void GameMultiENL_Player::DisplayMyScore() {
    // A score of 2 lights marks 0 and 1 and turns the rest off, so the same loop also clears the
    // row for a new game.
    for (size_t i = 0; i < _ScoreIndicators.size(); ++i)
        if (_ScoreIndicators[i]) _ScoreIndicators[i]->SetActive(int(i) < mySCORE);
}

void GameMultiENL_Player::ShowWon() {
    // Goes first, since the HideViews inside it would hide the banner again.
    RevealTheSecret();
    _CTNWon->SetActive(true);
}
