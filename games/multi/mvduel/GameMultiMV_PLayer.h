#pragma once
// One player's half of the MV duel: the still under its 5 x 3 blocks, the backgrounds of
// holding and waiting for the turn, the pass and answer buttons of the turn holder, the four
// video names, and the win banner. Both halves show the same blocks: a block removed on one
// vanishes from the other.
#include <array>
#include <string>
#include <vector>

#include "games/frame/SceneData.h"
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {
class GridLayout;
class Image;
class Text;
}  // namespace rt

class GameMultiMV_Control;
class QuizOptions;

// What the scene's builder hands each GameMultiMV_PLayer.
struct MultiMVPlayerSceneData : SceneData {
    // the turn holder has no block left to remove
    Handed<rt::Node> _TxtIntruction{this, "_TxtIntruction"};
    Handed<rt::Node> _TxtMustAnswer{this, "_TxtMustAnswer"};
    Handed<rt::Node> _LoadingPhoto{this, "_LoadingPhoto"};
    Handed<QuizOptions> _MyQuizHelper{this, "_MyQuizHelper"};
    Handed<rt::Node> _BGRMyTurn{this, "_BGRMyTurn"};
    Handed<rt::Node> _BGROpTurn{this, "_BGROpTurn"};
    Handed<rt::Node> _CTNWon{this, "_CTNWon"};
    Handed<rt::Node> _CTNMV{this, "_CTNMV"};
    // the pass button, inside the action choice
    Handed<rt::Node> _CTNActionChoice{this, "_CTNActionChoice"};
    // beside it, or in its middle when there is no pass
    Handed<rt::Node> _BTNSkip{this, "_BTNSkip"};
    Handed<rt::Node> _BTNAnswer{this, "_BTNAnswer"};
    Handed<rt::Node> _CTNQuiz{this, "_CTNQuiz"};
    Handed<rt::Node> _CTNBLocks{this, "_CTNBLocks"};
    // the video's name, shown when the game is over
    Handed<rt::Image> _MVPhoto{this, "_MVPhoto"};
    Handed<rt::Text> _TxtMVName{this, "_TxtMVName"};
    std::vector<rt::Node*> _MyBlocks;
    std::array<rt::Color, 2> _CLForBLocks{};
    Handed<rt::GridLayout> myGrid{this, "myGrid"};
};

class GameMultiMV_PLayer : public rt::Component, public MultiMVPlayerSceneData {
  public:
    static constexpr int gridX = 5, gridY = 3;
    static constexpr int kBlocks = gridX * gridY;

    GameMultiMV_Control* _CONTROL = nullptr;
    int myID = 0;
    bool itsMyTurn = false;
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
