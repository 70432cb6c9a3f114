#pragma once
// The coin balance: earned at game over, by a free collection every two minutes and by
// rewarded adverts; spent on hints, photo saves and lives. A child of the global overlay,
// reached through its bridges. Shows a coin header (balance, free-collect sign) and a coin
// dialog (balance, waiting time, collect and advert buttons).
#include <cstdint>
#include <string>

#include "app/overlay/CoinBridge.h"
#include "core/MyConstant.h"
#include "runtime/core/Component.h"

namespace rt {
class Node;
class Text;
}  // namespace rt

class CoinManager : public rt::Component, public CoinBridge {
  public:
    static constexpr int kFreeCollectAmount = 5;
    static constexpr double kFreeCollectInterval = 120;  // seconds
    static constexpr int kAdvertAmount = 40;
    // Coins for completing a puzzle stage.
    static inline int _puzzleCompletedBonus = 5;
    static inline const std::string kCashKey = MyConstant::_CashKey;
    static constexpr int kMaxBalance = MyConstant::_MaxCoinBalance;
    static inline const std::string kLastFreeKey = "LastTimeIGetFree";

    // Scene data, set by the layout.
    rt::Node* myHeaderInfo = nullptr;
    rt::Node* _FreeCollectSignHeader = nullptr;
    rt::Node* myDialog = nullptr;
    rt::Text* _coinAmountHeader = nullptr;
    rt::Text* _coinAmountDialog = nullptr;
    rt::Text* _watitingTimeForFreeDialog = nullptr;

    void Awake() override;
    // The waiting-time display, after every update of the frame.
    void LateUpdate() override;

    void CallTheCOINHelper(bool toEnable) override;
    void CheckTimeForCollect();
    void ShowMyCOINStatus();
    void ShowCoinDialog();
    void CloseCoinDialog();
    void ReCheckMyCoin();
    bool GainSomeCoin(int gAmount,
                      const std::vector<rt::PrefStore::Entry>& alongside = {}) override;
    void ClickCollectFree();
    void ClickAdCollect() override;
    void WatchRewardSuccess();

    // Charges wPrice, asking first when showConfirmation; on success calls rMessage by name on
    // theOrder. Short of coins: the "Oops!" alert and the coin dialog, and nothing else.
    void SpendSomeCoin(int wPrice, bool showConfirmation, rt::Node* theOrder,
                       const std::string& rMessage, const std::string& popUpdaMessage) override;
    // Answer of the confirmation: button 0 pays, any other does nothing.
    void ConfirmSpend(int buttonIndex);
    void CompleteThePayment();

    int Balance() const { return myCOIN; }
    bool HaveFreeCollect() const { return haveFreeCollect; }
    bool IsEnabled() const { return _ENABLE; }
    bool HasPendingPurchase() const { return pending_; }

  private:
    // Opens the coin dialog in place of the modal layers open under it, until it closes.
    void ShowCoinDialogInstead();
    void EndCover();
    void ShowWaitingTime();
    void ShowBrokeAlert();
    void RelayoutHeader();
    bool CustomerStillThere(rt::Node* customer) const;

    int myCOIN = 0;
    bool _ENABLE = false;
    bool haveFreeCollect = false;
    double _MomentToHaveFreeCollect = 0;  // game-clock second

    bool coveringOthers_ = false;  // the dialog put the layers under it away
    bool pending_ = false;
    uint64_t purchaseSerial_ = 0;  // tells the answer of an older confirmation apart
    int _Price = 0;
    rt::Node* _CUSTOMER = nullptr;
    std::string _MSGforCustomer;
};
