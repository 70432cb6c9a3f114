#include "app/overlay/PlainCoinBridge.h"

#include <algorithm>

#include "app/ads/AdsNetwork.h"
#include "core/MyConstant.h"
#include "core/MyUtilities.h"

namespace {
const std::string kCashKey = "CashSave";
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

void PlainCoinBridge::GainSomeCoin(int gAmount) {
    int updated =
        std::clamp(MyUtilities::SaturatingAdd(Balance(), gAmount), 0, MyConstant::_MaxCoinBalance);
    MyUtilities::UpdateSaveInt(kCashKey, updated);
}

void PlainCoinBridge::ClickAdCollect() {
    AdsNetwork* ads = AdsNetwork::Instance();
    if (ads && ads->CheckRewardVideo()) ads->PlayRewardVideo(&node());
}

int PlainCoinBridge::Balance() const {
    return MyUtilities::GetSaveIntIn(kCashKey, 0, 0, MyConstant::_MaxCoinBalance);
}
