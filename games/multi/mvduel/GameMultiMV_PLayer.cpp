/*
 * Shows one half of the duel as a small state machine and passes the turn holder's actions to the
 * controller. Loading, a turn change and the end each start from HideViews and then switch on what
 * they need, so nothing lingers from the state before. Within a turn a block is picked first, then
 * comes a pass or an answer; ClickAnswer opens the quiz, whose events return through UserAnswered.
 * The flags itsMyTurn, removedThisTurn_ and answering_ enforce that order. LetSetUp has to run
 * before play, since it connects the quiz and sizes the grid.
 */
#include "games/multi/mvduel/GameMultiMV_PLayer.h"

#include "core/MyUtilities.h"
#include "core/QuizOptions.h"
#include "games/multi/mvduel/GameMultiMV_Control.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/GridLayout.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

void GameMultiMV_PLayer::LetSetUp(int mid) {
    myID = mid;
    _MyQuizHelper->soundOnAnswer = false;
    _MyQuizHelper->_EVAnswerCorrect.AddListener([this] { UserAnswered(true); });
    _MyQuizHelper->_EVAnswerWrong.AddListener([this] { UserAnswered(false); });
    // A checkerboard on five columns: even indexes in the second colour, odd in the first.
    for (size_t i = 0; i < _MyBlocks.size(); ++i)
        if (auto* img = _MyBlocks[i]->Get<rt::Image>()) img->color = _CLForBLocks[i % 2 ? 0 : 1];
    myGrid->columns = gridX;
    // The cells fill the still exactly: 576 x 324 gives cells of 115.2 x 108.
    myGrid->cellSize = {_CTNMV->Size().x / gridX, _CTNMV->Size().y / gridY};
    HideViews();
}

void GameMultiMV_PLayer::HideViews() {
    for (rt::Node* n : {_BGRMyTurn, _BGROpTurn, _CTNWon, _CTNMV, _TxtIntruction, _TxtMustAnswer,
                        _CTNActionChoice, _CTNQuiz, _LoadingPhoto})
        if (n) n->SetActive(false);
    _TxtMVName->node().SetActive(false);
}

void GameMultiMV_PLayer::CallShowWhenLoadPhoto() {
    HideViews();
    itsMyTurn = removedThisTurn_ = answering_ = false;
    TurnTheGrid(true);
    for (rt::Node* b : _MyBlocks) b->SetActive(true);
    ChangeAllBlocksInteractable(false);
    // Keeps the last game's still out of sight until LetTheGameStart has set the new one.
    _MVPhoto->node().SetActive(false);
    _CTNMV->SetActive(true);
    _CTNBLocks->SetActive(true);
    _LoadingPhoto->SetActive(true);
}

void GameMultiMV_PLayer::TurnTheGrid(bool toOn) {
    myGrid->SetEnabled(toOn);
    if (toOn) myGrid->Rebuild();
}

void GameMultiMV_PLayer::ChangeAllBlocksInteractable(bool canInter) {
    for (rt::Node* b : _MyBlocks)
        if (auto* button = b->Get<rt::Button>()) button->interactable = canInter;
}

void GameMultiMV_PLayer::LetTheGameStart(bool mTurn, const std::vector<std::string>& optLIST) {
    aList = optLIST;
    if (_CONTROL && _CONTROL->_LoadedMVSprite) {
        _MVPhoto->SetSprite(MyUtilities::SpriteFromATexture2D(_CONTROL->_LoadedMVSprite));
        _MVPhoto->color = rt::Color::White();
        _MVPhoto->node().SetActive(true);
    }
    if (_CONTROL) _TxtMVName->SetText(_CONTROL->Stage().videoName);
    // CallShowWhenLoadPhoto rebuilt the grid before it switched the blocks back on, so this is the
    // rebuild that finds them all active. It has to happen before the controller turns the grid
    // off.
    myGrid->Rebuild();
    ChangeMyTurnStatus(mTurn);
}

void GameMultiMV_PLayer::PlayAtPhase(int pID) {
    ChangeMyTurnStatus(pID == myID);
}

void GameMultiMV_PLayer::ChangeMyTurnStatus(bool mTurn) {
    HideViews();
    itsMyTurn = mTurn;
    // A new turn starts with no block taken, so the pass is refused until ABlockPicked sets the
    // flag again.
    removedThisTurn_ = answering_ = false;
    _BGRMyTurn->SetActive(mTurn);
    _BGROpTurn->SetActive(!mTurn);
    _CTNMV->SetActive(true);
    const bool blocksLeft = BlocksLeft() > 0;
    ChangeAllBlocksInteractable(mTurn && blocksLeft);
    if (!mTurn) return;
    if (blocksLeft) {
        _TxtIntruction->SetActive(true);
        return;
    }
    // Nothing left to remove, so nothing to pass for: the turn holder must answer.
    _TxtMustAnswer->SetActive(true);
    ShowActions(false);
}

void GameMultiMV_PLayer::ShowActions(bool withPass) {
    _CTNActionChoice->SetActive(true);
    _BTNSkip->SetActive(withPass);
    const rt::Vec2 at = _BTNAnswer->AnchoredPosition();
    // With a pass, the answer button mirrors it: a pass button at x = -155 puts the answer at 155.
    // Without one, 0 centres it. The position is set on each call because the last turn may have
    // left it in the other place.
    _BTNAnswer->SetAnchoredPosition({withPass ? -_BTNSkip->AnchoredPosition().x : 0, at.y});
}

void GameMultiMV_PLayer::ABlockPicked(int bid) {
    if (!itsMyTurn || removedThisTurn_ || answering_ || bid < 0 || bid >= int(_MyBlocks.size()) ||
        !_MyBlocks[size_t(bid)]->ActiveSelf())
        return;
    removedThisTurn_ = true;
    if (_CONTROL) _CONTROL->ABlockRemoved(myID, bid);
    // One block a turn: the others stay disabled until ChangeMyTurnStatus enables them for a later
    // turn.
    ChangeAllBlocksInteractable(false);
    _TxtIntruction->SetActive(false);
    ShowActions(true);
}

void GameMultiMV_PLayer::HideBlock(int bid) {
    if (bid >= 0 && bid < int(_MyBlocks.size())) _MyBlocks[size_t(bid)]->SetActive(false);
}

int GameMultiMV_PLayer::BlocksLeft() const {
    int n = 0;
    for (rt::Node* b : _MyBlocks) n += b->ActiveSelf() ? 1 : 0;
    return n;
}

void GameMultiMV_PLayer::ClickSkip() {
    if (!itsMyTurn || !removedThisTurn_ || answering_) return;
    if (_CONTROL) _CONTROL->PassTheTurn(myID);
}

void GameMultiMV_PLayer::ClickAnswer() {
    // The answer comes after a removed block, or when there is none left to remove.
    if (!itsMyTurn || answering_ || (!removedThisTurn_ && BlocksLeft() > 0)) return;
    answering_ = true;
    // The options take the place of the still, so the player answers without seeing it.
    for (rt::Node* n : {_CTNActionChoice, _CTNMV, _TxtMustAnswer}) n->SetActive(false);
    _CTNQuiz->SetActive(true);
    _MyQuizHelper->SetUpAnswers(aList, true);
}

void GameMultiMV_PLayer::UserAnswered(bool aCorrect) {
    if (!answering_) return;
    // Cleared before reporting, so each opened quiz passes on one answer at most.
    answering_ = false;
    if (_CONTROL) _CONTROL->AnAnswer(myID, aCorrect);
}

void GameMultiMV_PLayer::ShowWhenGameOver(bool imTheWinner) {
    HideViews();
    itsMyTurn = answering_ = false;
    ChangeAllBlocksInteractable(false);
    for (rt::Node* b : _MyBlocks) b->SetActive(false);
    // HideViews has just hidden the still, and ClickAnswer had done so earlier on the answering
    // half. With the blocks gone, both players now see the whole picture.
    _CTNMV->SetActive(true);
    _TxtMVName->node().SetActive(true);
    _CTNWon->SetActive(imTheWinner);
}
