#pragma once
// The global overlay: one interface layer created by the first home-menu opening and kept
// across every scene change. It carries what every game needs and no game draws itself:
// loading indicator, back-home and pause buttons, pause dialog, score header, game-over
// panel, no-more-level dialog, the share and advert pop-ups and the promotion banner. It is
// the only way games reach the coin and life managers.
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/NodeRef.h"
#include "app/overlay/UIOBjects.h"
#include "runtime/core/Component.h"
#include "runtime/storage/PrefStore.h"

namespace rt {
class Node;
class Text;
}  // namespace rt

class CoinBridge;
class LifeBridge;
class PromotionBanner;

class GlobaCanvas : public rt::Component {
  public:
    GlobaCanvas();
    ~GlobaCanvas() override;
    // The overlay of this run, or null before the home menu created it.
    static GlobaCanvas* Instance();
    // The way home of a scene that is no game: the overlay's back-home button when the overlay
    // exists, the scene's own button (may be null) otherwise.
    static void ShowWayHome(rt::Node* ownBackHome);

    // --- elements (scene data of the overlay layout) ---------------------------------------
    rt::Node* _Loading = nullptr;
    rt::Node* _BackHomeBTN = nullptr;
    rt::Node* _PauseGameBTN = nullptr;
    rt::Node* _PauseGameDialog = nullptr;
    rt::Node* _GameOverOBJ = nullptr;
    rt::Text* _TXTScore = nullptr;
    rt::Text* _TXTBest = nullptr;
    std::array<rt::Node*, 3> _Stars{};
    rt::Node* _CTNCoinBonusGameOver = nullptr;
    rt::Text* _TXTCoinBonusGameOver = nullptr;
    rt::Node* _MissionCompletedInform = nullptr;
    rt::Node* _CTNScoreHeader = nullptr;  // the pill behind the score header text
    rt::Text* _TxtScoreHeader = nullptr;
    rt::Node* _NoMoreLevel = nullptr;
    rt::Node* _PopUp_Ads = nullptr;
    rt::Node* _PopUp_Share = nullptr;
    rt::Node* _CTNPromotion = nullptr;
    PromotionBanner* _Promotion = nullptr;  // the banner's controller, on _CTNPromotion
    CoinBridge* _COIN = nullptr;
    LifeBridge* _LIVES = nullptr;

    // --- state ------------------------------------------------------------------------------
    NodeRef _CurrentGameControl;
    std::string _CtrlReplayGameMessage;
    NodeRef _CurrentPauseControl;
    std::string _MSGPauseGame, _MSGResumeGame;
    std::string _LeaderboardID;
    std::string _ProgressKey;
    static constexpr std::array<int, 3> _BonusForMiniGames = {2, 5, 10};
    // Key of the day a daily mission was last completed: + mission index.
    static inline const std::string kMissionDoneKeyPrefix = "DM_LastDateCompletedMisisonID_";

    // --- display ----------------------------------------------------------------------------
    // Once, at creation: starts the news and cross-promotion downloads when the entry quiz
    // has been passed.
    void CallInit();
    void UIElementToShow(std::initializer_list<UIOBjects> _UE);
    void UIElementToShow(const std::vector<UIOBjects>& _UE);
    void AllMyContainerToHide();
    void ShowScoreHeaderValue(const std::string& sVAL);
    // 0 the advert pop-up, 1 the share pop-up; other values nothing.
    void CallShowPopUp(int pType);
    void ClickClosePopUp();
    void ClickShareTheApp();
    void ClickAdCollect();

    // --- game registration and game over ------------------------------------------------
    void SetGameOverUp(rt::Node* theGControl, const std::string& theMSG);
    void SetPauseGameUp(rt::Node* ctrlOBJ, const std::string& pMS, const std::string& rMS);
    void CallPauseGame();
    void ClickResumeGame();
    // The game-over procedure. A second call while the panel is open is ignored, so a game
    // that reports its end twice neither stacks panels nor pays its bonus twice.
    void CallToShowGameOver(int _SCORE);
    void ClickReplayGame();
    void ClickOpenLeaderBoard();
    void ClickGoHome();
    // Whether the last game over marked a daily mission as done (for tests and the notice).
    bool LastGameOverCompletedMission() const { return missionJustCompleted_; }

    // --- coin and life bridges ----------------------------------------------------------------
    void WeNeedCoinManager(bool yes);
    void LetSpendSomeCoinSpendSomeCoin(int wPrice, bool showConfirmation, rt::Node* theOrder,
                                       const std::string& rMessage, const std::string& iTitle);
    // False when the coins, or what goes with them, were not stored.
    bool IEarnedSomeCoins(int eAmount, const std::vector<rt::PrefStore::Entry>& alongside = {});
    void WeNeedLifeManager(bool yes);
    bool IHaveLiveLeft(bool andShowNoLifeIfNeed);
    void LifeToChange(int cAmount);

    // --- puzzle stages --------------------------------------------------------------------------
    void CallShowDialogNoMoreLevel(const std::string& pKey);
    void ClickResetPuzzleProgress();

    void ShowMyPromotion();
    // Lays the game-over panel's rows out under one another, leaving out the hidden ones.
    void StackGameOverRows();

  private:
    bool CheckMissionCompleted(int stars);
    bool missionJustCompleted_ = false;
};
