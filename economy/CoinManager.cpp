#include "economy/CoinManager.h"

#include <algorithm>
#include <cmath>

#include "app/PlatformCalls.h"
#include "app/ads/AdsNetwork.h"
#include "app/ui/AlertCover.h"
#include "core/MyUtilities.h"
#include "economy/UpperText.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Text.h"

void CoinManager::Awake() {
    RegisterMessage("WatchRewardSuccess", [this](const rt::MessageArg&) { WatchRewardSuccess(); });
    ReCheckMyCoin();
}

void CoinManager::CallTheCOINHelper(bool toEnable) {
    _ENABLE = toEnable;
    if (myHeaderInfo) myHeaderInfo->SetActive(toEnable);
    if (myDialog) myDialog->SetActive(false);
    EndCover();
    if (toEnable) {
        CheckTimeForCollect();
        RelayoutHeader();
    }
}

void CoinManager::CheckTimeForCollect() {
    haveFreeCollect = false;
    if (_FreeCollectSignHeader) _FreeCollectSignHeader->SetActive(false);
    if (MyUtilities::GetSaveString(kLastFreeKey, "").empty()) {
        haveFreeCollect = true;
    } else {
        double e = MyUtilities::TimeDistance(kLastFreeKey).TotalSeconds();
        if (e < 0) {
            // The wall clock went back: count from now, so the wait is neither skipped nor
            // stretched to the old future moment.
            MyUtilities::SaveBinaryTime(kLastFreeKey);
            e = 0;
        }
        if (e > kFreeCollectInterval)
            haveFreeCollect = true;
        else
            _MomentToHaveFreeCollect = rt::Time().time + (kFreeCollectInterval - e);
    }
    ShowMyCOINStatus();
}

void CoinManager::ShowMyCOINStatus() {
    if (_FreeCollectSignHeader) _FreeCollectSignHeader->SetActive(haveFreeCollect);
    if (myDialog && myDialog->ActiveSelf() && haveFreeCollect && _watitingTimeForFreeDialog)
        _watitingTimeForFreeDialog->SetText(
            MyUtilities::TranslatedString("Dialog/FreeCollectCoin"));
    ReCheckMyCoin();
}

void CoinManager::ShowCoinDialog() {
    if (myDialog) {
        myDialog->SetActive(true);
        // Above the other overlay layers (the no-life dialog sends here when coins are short).
        node().SetAsLastSibling();
    }
    CheckTimeForCollect();
    ShowWaitingTime();
}

void CoinManager::CloseCoinDialog() {
    if (myDialog) myDialog->SetActive(false);
    EndCover();
}

void CoinManager::ShowCoinDialogInstead() {
    if (!coveringOthers_) {
        alert_cover::Cover();
        coveringOthers_ = true;
    }
    ShowCoinDialog();
}

void CoinManager::EndCover() {
    if (!coveringOthers_) return;
    coveringOthers_ = false;
    alert_cover::Uncover();
}

void CoinManager::ReCheckMyCoin() {
    myCOIN = MyUtilities::GetSaveIntIn(kCashKey, 0, 0, kMaxBalance);
    std::string text = std::to_string(myCOIN);
    if (_coinAmountHeader) _coinAmountHeader->SetText(text);
    if (_coinAmountDialog) _coinAmountDialog->SetText(text);
    if (myHeaderInfo && myHeaderInfo->ActiveSelf()) RelayoutHeader();
}

void CoinManager::RelayoutHeader() {
    // The header grows with the balance so that long numbers never leave it.
    if (!myHeaderInfo || !_coinAmountHeader) return;
    float textWidth = std::max(60.0f, _coinAmountHeader->PreferredWidth());
    rt::Node& amount = _coinAmountHeader->node();
    amount.SetSizeDelta({textWidth, amount.SizeDelta().y});
    myHeaderInfo->SetSizeDelta({textWidth + 125, myHeaderInfo->SizeDelta().y});
}

bool CoinManager::GainSomeCoin(int gAmount, const std::vector<rt::PrefStore::Entry>& alongside) {
    int balance = MyUtilities::GetSaveIntIn(kCashKey, 0, 0, kMaxBalance);
    int updated = std::clamp(MyUtilities::SaturatingAdd(balance, gAmount), 0, kMaxBalance);
    std::vector<rt::PrefStore::Entry> entries = alongside;
    entries.push_back({kCashKey, updated});
    bool saved = MyUtilities::UpdateSaveBatch(entries);
    if (!saved) rt::LogError("coin balance could not be saved");
    ReCheckMyCoin();  // shows what is stored either way
    return saved;
}

void CoinManager::ClickCollectFree() {
    if (!haveFreeCollect) return;
    // The coins and the moment they were collected are one write: a kill between two writes
    // would let the same coins be collected again.
    if (!GainSomeCoin(kFreeCollectAmount, {{kLastFreeKey, MyUtilities::BinaryTimeNow()}})) {
        MyUtilities::TellSaveFailed();
        return;
    }
    CheckTimeForCollect();
}

void CoinManager::ClickAdCollect() {
    if (MyUtilities::RunningOnWindowsEditor()) {
        GainSomeCoin(kAdvertAmount);
        return;
    }
    AdsNetwork* ads = AdsNetwork::Instance();
    if (ads && ads->CheckRewardVideo()) ads->PlayRewardVideo(&node());
}

void CoinManager::WatchRewardSuccess() {
    GainSomeCoin(kAdvertAmount);
}

void CoinManager::LateUpdate() {
    ShowWaitingTime();
}

void CoinManager::ShowWaitingTime() {
    // The dialog keeps its countdown even where the header is off (opened for lack of coins).
    bool dialogOpen = myDialog && myDialog->ActiveSelf();
    if ((!_ENABLE && !dialogOpen) || haveFreeCollect) return;
    double now = rt::Time().time;
    if (now >= _MomentToHaveFreeCollect) {
        haveFreeCollect = true;
        if (_watitingTimeForFreeDialog)
            _watitingTimeForFreeDialog->SetText(
                MyUtilities::TranslatedString("Dialog/FreeCollectCoin"));
        if (_FreeCollectSignHeader) _FreeCollectSignHeader->SetActive(true);
        return;
    }
    if (!dialogOpen || !_watitingTimeForFreeDialog) return;
    double r = _MomentToHaveFreeCollect - now;
    int minutes = int(std::floor(r / 60));
    int seconds = int(std::floor(std::fmod(r, 60.0)));
    _watitingTimeForFreeDialog->SetText(std::to_string(minutes) + ":" + std::to_string(seconds));
}

// --- purchases -------------------------------------------------------------------------------

void CoinManager::SpendSomeCoin(int wPrice, bool showConfirmation, rt::Node* theOrder,
                                const std::string& rMessage, const std::string& popUpdaMessage) {
    if (wPrice < 0) {
        rt::LogError("refused a purchase at a negative price");
        return;
    }
    pending_ = true;
    ++purchaseSerial_;
    _Price = wPrice;
    _CUSTOMER = theOrder;
    _MSGforCustomer = rMessage;

    ReCheckMyCoin();
    if (MyUtilities::RunningOnWindowsEditor()) {
        // The development shortcut skips the question, never the balance check.
        MyUtilities::_DebugOnEditor("SPEND COINs: " + popUpdaMessage);
        CompleteThePayment();
        return;
    }
    if (myCOIN < wPrice) {
        pending_ = false;
        ShowBrokeAlert();
        return;
    }
    if (!showConfirmation) {
        CompleteThePayment();
        return;
    }
    uint64_t serial = purchaseSerial_;
    platform_calls::ShowAlert(MyUtilities::TranslatedString("Common/Confirm?"), popUpdaMessage,
                              {UpperText(MyUtilities::TranslatedString("Common/Yes")),
                               UpperText(MyUtilities::TranslatedString("Common/No"))},
                              [this, serial](int button) {
                                  // A late answer to a question about an earlier purchase is
                                  // not this purchase's.
                                  if (serial == purchaseSerial_) ConfirmSpend(button);
                              });
}

void CoinManager::ConfirmSpend(int buttonIndex) {
    if (buttonIndex == 0)
        CompleteThePayment();
    else
        pending_ = false;
}

void CoinManager::CompleteThePayment() {
    // Answered once: a second confirmation of the same purchase finds nothing pending.
    if (!pending_) return;
    pending_ = false;
    rt::Node* customer = _CUSTOMER;
    _CUSTOMER = nullptr;
    if (customer && !CustomerStillThere(customer)) {
        // The buyer's scene was replaced while the question was open: nothing to deliver.
        rt::LogWarning("coin buyer left before paying; nothing charged");
        return;
    }
    ReCheckMyCoin();
    if (myCOIN < _Price) {
        // The balance changed while the question was open.
        ShowBrokeAlert();
        return;
    }
    if (!MyUtilities::UpdateSaveInt(kCashKey, myCOIN - _Price)) {
        rt::LogError("coin payment could not be saved; nothing was bought");
        ReCheckMyCoin();
        return;
    }
    ReCheckMyCoin();
    rt::SendMessage(customer, _MSGforCustomer);
}

bool CoinManager::CustomerStillThere(rt::Node* customer) const {
    bool found = false;
    engine().ForEachNode(
        [&](rt::Node& n) {
            if (&n == customer && !n.IsDestroyed()) found = true;
        },
        false);
    return found;
}
void CoinManager::ShowBrokeAlert() {
    // The coin dialog, where coins can be collected, follows the alert rather than standing
    // under it, and the dialog that asked (the no-life dialog) waits out of sight until it
    // closes.
    uint64_t scene = engine().SceneGeneration();
    platform_calls::ShowAlert("Oops!", MyUtilities::TranslatedString("Dialog/Broke"),
                              {MyUtilities::TranslatedString("App/Ok")}, [this, scene](int) {
                                  if (engine().SceneGeneration() == scene) ShowCoinDialogInstead();
                              });
}
