/*
 * Keeps a coin balance in the saved preferences: a gain, whether asked for by a caller or
 * triggered by the reward message registered in Awake, reads the balance, clamps the sum and
 * writes it back.
 */
#include "app/overlay/PlainCoinBridge.h"

#include <algorithm>

#include "app/ads/AdsNetwork.h"
#include "core/MyConstant.h"
#include "core/MyUtilities.h"

namespace {
const std::string& kCashKey = MyConstant::_CashKey;
}

void PlainCoinBridge::Awake() {
    RegisterMessage("WatchRewardSuccess",
                    [this](const rt::MessageArg&) { GainSomeCoin(kAdvertAmount); });
}

void PlainCoinBridge::SpendSomeCoin(int wPrice, bool, rt::Node*, const std::string& rMessage,
                                    const std::string&) {
    MyUtilities::_DebugOnEditor("no coin manager: purchase of " + std::to_string(wPrice) + " for " +
                                rMessage + " refused");
}

bool PlainCoinBridge::GainSomeCoin(int gAmount,
                                   const std::vector<rt::PrefStore::Entry>& alongside) {
    int updated =
        std::clamp(MyUtilities::SaturatingAdd(Balance(), gAmount), 0, MyConstant::_MaxCoinBalance);
    std::vector<rt::PrefStore::Entry> entries = alongside;
    // Joins the caller's entries, so the coins and whatever was recorded with them go to the save
    // in one call.
    entries.push_back({kCashKey, updated});
    return MyUtilities::UpdateSaveBatch(entries);
}

void PlainCoinBridge::ClickAdCollect() {
    AdsNetwork* ads = AdsNetwork::Instance();
    // Starting the video pays nothing here; the coins are added only when WatchRewardSuccess
    // arrives.
    if (ads && ads->CheckRewardVideo()) ads->PlayRewardVideo(&node());
}

int PlainCoinBridge::Balance() const {
    return MyUtilities::GetSaveIntIn(kCashKey, 0, 0, MyConstant::_MaxCoinBalance);
}
