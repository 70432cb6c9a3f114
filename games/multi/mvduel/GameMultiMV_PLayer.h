#pragma once
// One player's half of the MV duel: the still under its 5 x 3 blocks, the backgrounds of
// holding and waiting for the turn, the pass and answer buttons of the turn holder, the four
// video names, and the win banner. Both halves show the same blocks: a block removed on one
// vanishes from the other.
#include <array>
#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {
class GridLayout;
class Image;
class Text;
}  // namespace rt

class GameMultiMV_Control;
class QuizOptions;

class GameMultiMV_PLayer : public rt::Component {
  public:
    static constexpr int gridX = 5, gridY = 3;
    static constexpr int kBlocks = gridX * gridY;

    GameMultiMV_Control* _CONTROL = nullptr;
    int myID = 0;
    bool itsMyTurn = false;
    QuizOptions* _MyQuizHelper = nullptr;
    rt::Node* _BGRMyTurn = nullptr;
    rt::Node* _BGROpTurn = nullptr;
    rt::Node* _CTNWon = nullptr;
    rt::Node* _CTNMV = nullptr;
    rt::Node* _TxtIntruction = nullptr;
    rt::Node* _TxtMustAnswer = nullptr;  // the turn holder has no block left to remove
    rt::Node* _CTNActionChoice = nullptr;
    rt::Node* _BTNSkip = nullptr;    // the pass button, inside the action choice
    rt::Node* _BTNAnswer = nullptr;  // beside it, or in its middle when there is no pass
    rt::Node* _CTNQuiz = nullptr;
    rt::Node* _CTNBLocks = nullptr;
    rt::Node* _LoadingPhoto = nullptr;
    rt::Image* _MVPhoto = nullptr;
    rt::Text* _TxtMVName = nullptr;  // the video's name, shown when the game is over
    std::vector<rt::Node*> _MyBlocks;
    std::array<rt::Color, 2> _CLForBLocks{};
    rt::GridLayout* myGrid = nullptr;
    std::vector<std::string> aList;

    // The id, the option panel without sounds, the blocks' colours and the grid's cells.
    void LetSetUp(int mid);
    // Loading: views hidden, all blocks back in the grid, the loading sign.
    void CallShowWhenLoadPhoto();
    // The still is in: the loading sign goes, the turn status is drawn.
    void LetTheGameStart(bool mTurn, const std::vector<std::string>& optLIST);
    void ChangeMyTurnStatus(bool mTurn);
    // Redraws the turn status for the turn of player pID.
    void PlayAtPhase(int pID);
    // A block button (its index in the grid).
    void ABlockPicked(int bid);
    // The pass button: the turn goes to the other player.
    void ClickSkip();
    // The answer button: the four names in this panel's own order.
    void ClickAnswer();
    // The option panel's answer.
    void UserAnswered(bool aCorrect);
    // The end: the whole still, and the win banner for the winner.
    void ShowWhenGameOver(bool imTheWinner);
    // The grid layout on (placing the blocks) or off (removed blocks leave holes).
    void TurnTheGrid(bool toOn);
    void ChangeAllBlocksInteractable(bool canInter);

    // The block vanishes from this panel.
    void HideBlock(int bid);
    int BlocksLeft() const;
    bool Answering() const { return answering_; }

  private:
    void HideViews();
    void ShowActions(bool withPass);
    bool removedThisTurn_ = false;  // the turn holder took its block: pass or answer now
    bool answering_ = false;
};
