/*
 * Runs the overlay shared by the scenes: it switches the overlay's elements on and off, passes
 * button presses to the registered game and carries out the game-over procedure. A game registers
 * a node and message names with SetGameOverUp and SetPauseGameUp; pause, resume and replay are
 * then sent to that node by name. CallToShowGameOver stores the best score and stars, pays the
 * bonus, checks the daily mission and only then lays out and opens the panel. Coin and life
 * requests are forwarded to the two bridges, with a defined answer when a bridge is null.
 */
#include "app/overlay/GlobaCanvas.h"

#include <climits>

#include "app/AppExtensions.h"
#include "app/PlatformCalls.h"
#include "app/ads/AdsNetwork.h"
#include "app/overlay/CoinBridge.h"
#include "app/overlay/LifeBridge.h"
#include "app/promotion/PromotionBanner.h"
#include "app/ui/AlertCover.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Text.h"

namespace {
// Set by the constructor and cleared by the destructor; null means there is no overlay.
GlobaCanvas* instance = nullptr;

// Accepts null, so an element the layout did not supply is simply skipped.
void Show(rt::Node* n, bool on) {
    if (n) n->SetActive(on);
}
}  // namespace

GlobaCanvas::GlobaCanvas() {
    instance = this;
}

GlobaCanvas::~GlobaCanvas() {
    // Only the registered overlay clears the pointer: one destroyed after a newer one was built
    // must not unregister its successor.
    if (instance == this) instance = nullptr;
}

GlobaCanvas* GlobaCanvas::Instance() {
    return instance;
}

void GlobaCanvas::ShowWayHome(rt::Node* ownBackHome) {
    if (instance) instance->UIElementToShow({UIOBjects::BackHomeBTN});
    // Exactly one way home is offered, so the scene's own button is also switched off when the
    // overlay exists.
    if (ownBackHome) ownBackHome->SetActive(instance == nullptr);
}

void GlobaCanvas::CallInit() {
    AllMyContainerToHide();
    if (MyUtilities::AllFeatureOfTheGameAreUnlocked() && _Promotion) _Promotion->StartDownloads();
}

void GlobaCanvas::UIElementToShow(std::initializer_list<UIOBjects> _UE) {
    UIElementToShow(std::vector<UIOBjects>(_UE));
}

void GlobaCanvas::UIElementToShow(const std::vector<UIOBjects>& _UE) {
    // The list is the complete new display, not an addition: what it leaves out is hidden, and an
    // empty list clears the overlay, coin and life displays included.
    AllMyContainerToHide();
    for (UIOBjects e : _UE) {
        switch (e) {
            case UIOBjects::Loading:
                Show(_Loading, true);
                break;
            case UIOBjects::BackHomeBTN:
                Show(_BackHomeBTN, true);
                break;
            case UIOBjects::GameOver:
                Show(_GameOverOBJ, true);
                break;
            case UIOBjects::ScoreTXT:
                Show(_CTNScoreHeader, true);
                break;
            case UIOBjects::NoMoreLEvel:
                Show(_NoMoreLevel, true);
                break;
            case UIOBjects::PauseGameButton:
                Show(_PauseGameBTN, true);
                break;
        }
    }
}

void GlobaCanvas::AllMyContainerToHide() {
    // A dialog put away under an open alert stays away once the screen is cleared.
    alert_cover::Forget();
    // The bonus and mission rows are left out because they sit inside the game-over panel, and
    // CallToShowGameOver sets both anew before opening it.
    for (rt::Node* n : {_Loading, _BackHomeBTN, _PauseGameBTN, _PauseGameDialog, _GameOverOBJ,
                        _CTNPromotion, _CTNScoreHeader, _PopUp_Ads, _PopUp_Share, _NoMoreLevel})
        Show(n, false);
    WeNeedCoinManager(false);
    WeNeedLifeManager(false);
}

void GlobaCanvas::ShowScoreHeaderValue(const std::string& sVAL) {
    if (_TxtScoreHeader) _TxtScoreHeader->SetText(sVAL);
}

void GlobaCanvas::CallShowPopUp(int pType) {
    if (pType == 0) Show(_PopUp_Ads, true);
    if (pType == 1) Show(_PopUp_Share, true);
}

void GlobaCanvas::ClickClosePopUp() {
    Show(_PopUp_Ads, false);
    Show(_PopUp_Share, false);
}

void GlobaCanvas::ClickShareTheApp() {
    Show(_PopUp_Share, false);
    platform_calls::ShareTheApp();
}

void GlobaCanvas::ClickAdCollect() {
    Show(_PopUp_Ads, false);
    if (_COIN) _COIN->ClickAdCollect();
}

// --- game registration and game over --------------------------------------------------------

void GlobaCanvas::SetGameOverUp(rt::Node* theGControl, const std::string& theMSG) {
    // Only the message name is kept; it is sent when replay is tapped, so it must match what the
    // node answers to.
    _CurrentGameControl = theGControl;
    _CtrlReplayGameMessage = theMSG;
}

void GlobaCanvas::SetPauseGameUp(rt::Node* ctrlOBJ, const std::string& pMS,
                                 const std::string& rMS) {
    _CurrentPauseControl = ctrlOBJ;
    _MSGPauseGame = pMS;
    _MSGResumeGame = rMS;
}

void GlobaCanvas::CallPauseGame() {
    Show(_PauseGameDialog, true);
    // The node given to SetPauseGameUp comes first; without one the message goes to the node
    // registered for game over. ClickResumeGame chooses the same way, so both messages reach the
    // same receiver.
    rt::Node* target =
        _CurrentPauseControl ? _CurrentPauseControl.Get() : _CurrentGameControl.Get();
    rt::SendMessage(target, _MSGPauseGame);
}

void GlobaCanvas::ClickResumeGame() {
    Show(_PauseGameDialog, false);
    rt::Node* target =
        _CurrentPauseControl ? _CurrentPauseControl.Get() : _CurrentGameControl.Get();
    rt::SendMessage(target, _MSGResumeGame);
}

void GlobaCanvas::CallToShowGameOver(int _SCORE) {
    if (_GameOverOBJ && _GameOverOBJ->ActiveSelf()) {
        MyUtilities::_DebugOnEditor("game over while the panel is open: ignored");
        return;
    }
    // Remembered in the member because the leaderboard button is tapped later. The same string is
    // also the save key of the best score.
    _LeaderboardID = MyVari::GetPlayingLeaderboardID();
    if (AdsNetwork* ads = AdsNetwork::Instance()) ads->ShowTheInterstial(0);
    Show(_CTNCoinBonusGameOver, false);

    int best = MyUtilities::GetSaveIntIn(_LeaderboardID, 0, 0, INT_MAX);
    std::string bestLine =
        MyUtilities::TranslatedString("Common/HighScore") + ": " + std::to_string(best);
    std::string scoreLine =
        _SCORE <= 0 ? MyUtilities::TranslatedString("Common/NoScore")
                    : MyUtilities::TranslatedString("Common/Score") + ": " + std::to_string(_SCORE);

    // The saved star count only ever rises here, while the panel shows the stars of this round: 2
    // lights the first two and leaves the third dark.
    int stars = MyUtilities::CalculateBestStar(_SCORE);
    if (stars > MyVari::GetBestStarOfPlayingGame())
        MyUtilities::UpdateSaveInt(MyVari::GetKeyForBestStarOfPlayingGame(), stars);
    for (int k = 0; k < 3; ++k) Show(_Stars[k], k < stars);

    // Strictly greater: with a best of 120, a score of 120 keeps the old line, while 121 is
    // stored, reported and announced as a new high.
    if (_SCORE > best) {
        bestLine = MyUtilities::TranslatedString("Common/NewHigh");
        MyUtilities::UpdateSaveInt(_LeaderboardID, _SCORE);
        platform_calls::ReportScore(_LeaderboardID, _SCORE);
    }
    if (_TXTScore) _TXTScore->SetText(scoreLine);
    if (_TXTBest) _TXTBest->SetText(bestLine);

    if (stars >= 1) {
        // One star pays 2 coins, two pay 5 and three pay 10. The index relies on stars being from
        // 1 to 3.
        int bonus = _BonusForMiniGames[stars - 1];
        // Shown only once stored: a bonus the device could not keep is not claimed.
        bool saved = IEarnedSomeCoins(bonus);
        if (!saved) MyUtilities::TellSaveFailed();
        Show(_CTNCoinBonusGameOver, saved);
        if (_TXTCoinBonusGameOver) _TXTCoinBonusGameOver->SetText("+" + std::to_string(bonus));
    }

    missionJustCompleted_ = CheckMissionCompleted(stars);
    Show(_MissionCompletedInform, missionJustCompleted_);
    // Must follow both decisions above, since the layout depends on which rows are switched on.
    // The panel opens after it, already in its final shape.
    StackGameOverRows();
    Show(_GameOverOBJ, true);
    ShowMyPromotion();
}

void GlobaCanvas::StackGameOverRows() {
    // The coin bonus and the mission badge come and go: the rows above the buttons close up
    // and the panel's top comes down to them, so no empty band is left under the score. The
    // buttons keep their place on the screen (below its middle, where a player's last taps of
    // a lost game land), 28 apart.
    rt::Node* panel = _GameOverOBJ ? _GameOverOBJ->Find("CTNPanel") : nullptr;
    if (!panel) return;
    // Changes only y, so the two lower buttons keep their left and right places. The names must
    // match those given in the layout.
    auto at = [panel](const char* name, float y) {
        if (rt::Node* n = panel->Find(name)) n->Layout().anchoredPosition.y = y;
    };
    float y = -398;  // under the best-score line, from the panel's top
    // y is the lower edge of what has been placed so far. With both rows shown, the bonus is
    // centred at -398 - 22 - 36 = -456 and ends at -492; the mission is centred at -539 and ends
    // at -568. A hidden row leaves y as it was.
    auto stack = [&](rt::Node* row, const char* name, float gap, float height) {
        if (!row || !row->ActiveSelf()) return;
        at(name, y - gap - height / 2);
        y -= gap + height;
    };
    stack(_CTNCoinBonusGameOver, "_CTNCoinBonusGameOver", 22, 72);
    stack(_MissionCompletedInform, "_MissionCompletedInform", 18, 58);
    // Canvas units from the screen's middle, up: the replay button's centre, the centre of the
    // row under it, and the panel's bottom.
    constexpr float kReplay = -130, kRow = -250, kBottom = -332;
    // Half the replay button's height plus a gap of 40 above it. With both rows y is -568 and top
    // 528; with neither, y is -398 and top 358.
    const float top = kReplay + 50 + 40 - y;
    // The buttons hang from the panel's top edge, so subtracting top turns a screen height into a
    // panel offset: -130 - 528 = -658.
    at("ClickReplayGame", kReplay - top);
    at("ClickOpenLeaderBoard", kRow - top);
    at("ClickGoHome", kRow - top);
    // The panel is placed by its centre: top 528 and bottom -332 give centre 98 and height 860.
    panel->Layout().anchoredPosition.y = (top + kBottom) / 2;
    panel->Layout().sizeDelta.y = top - kBottom;
}

// Needs two stars and a game on today's list. Marks the mission as done and returns true only the
// first time that day, so replaying the game does not bring the badge back.
bool GlobaCanvas::CheckMissionCompleted(int stars) {
    if (stars < 2) return false;
    auto& today = AppExtensions::Get().todayMissionGames;
    if (!today) return false;
    // Type and id joined by an underscore, such as "2_7" for type 2, game 7; the list entries must
    // be written the same way.
    std::string me =
        std::to_string(MyVari::_PlayingGameType) + "_" + std::to_string(MyVari::_PlayingGameID);
    std::vector<std::string> list = today();
    for (size_t m = 0; m < list.size(); ++m) {
        if (list[m] != me) continue;
        // The key follows the position in the list, not the game. Storing the date instead of a
        // flag lets the mission be completed again on another day without a reset.
        std::string key = kMissionDoneKeyPrefix + std::to_string(m);
        std::string date = MyUtilities::GetStringDate(0);
        if (MyUtilities::GetSaveString(key, "") == date) return false;
        MyUtilities::UpdateSaveString(key, date);
        return true;
    }
    return false;
}

void GlobaCanvas::ClickReplayGame() {
    // The panel is not closed here. While it stays open, CallToShowGameOver ignores further calls.
    rt::SendMessage(_CurrentGameControl.Get(), _CtrlReplayGameMessage);
}

void GlobaCanvas::ClickOpenLeaderBoard() {
    platform_calls::ShowLeaderboard(_LeaderboardID);
}

void GlobaCanvas::ClickGoHome() {
    MyUtilities::BackToHome();
}

// --- coin and life bridges ----------------------------------------------------------------------

void GlobaCanvas::WeNeedCoinManager(bool yes) {
    if (_COIN) _COIN->CallTheCOINHelper(yes);
}

void GlobaCanvas::LetSpendSomeCoinSpendSomeCoin(int wPrice, bool showConfirmation,
                                                rt::Node* theOrder, const std::string& rMessage,
                                                const std::string& iTitle) {
    if (_COIN) _COIN->SpendSomeCoin(wPrice, showConfirmation, theOrder, rMessage, iTitle);
}

bool GlobaCanvas::IEarnedSomeCoins(int eAmount,
                                   const std::vector<rt::PrefStore::Entry>& alongside) {
    // Without a coin manager only the accompanying entries are written, and the result speaks for
    // them alone.
    bool saved =
        _COIN ? _COIN->GainSomeCoin(eAmount, alongside) : MyUtilities::UpdateSaveBatch(alongside);
    return saved;
}

void GlobaCanvas::WeNeedLifeManager(bool yes) {
    if (_LIVES) _LIVES->CallTheLIFEHelper(yes);
}

bool GlobaCanvas::IHaveLiveLeft(bool andShowNoLifeIfNeed) {
    // Without a life manager play is never blocked.
    return _LIVES ? _LIVES->IHaveLifeLeft(andShowNoLifeIfNeed) : true;
}

void GlobaCanvas::LifeToChange(int cAmount) {
    if (_LIVES) _LIVES->MyLifeIsChanged(cAmount);
}

// --- puzzle stages ------------------------------------------------------------------------------

void GlobaCanvas::CallShowDialogNoMoreLevel(const std::string& pKey) {
    _ProgressKey = pKey;
    Show(_NoMoreLevel, true);
}

void GlobaCanvas::ClickResetPuzzleProgress() {
    // Written before the scene is replayed, so that the restarted scene can already read the 0.
    if (!_ProgressKey.empty()) MyUtilities::UpdateSaveInt(_ProgressKey, 0);
    Show(_NoMoreLevel, false);
    MyUtilities::ReplayCurrentScene();
}

void GlobaCanvas::ShowMyPromotion() {
    if (_Promotion) _Promotion->ShowMyPromotion();
    Show(_CTNPromotion, true);
}
