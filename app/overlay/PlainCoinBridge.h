#pragma once
// The overlay's coin stand-in while no coin manager is attached: earned coins are added to
// the saved balance ("CashSave") so that no bonus is lost, a rewarded advert pays 40 coins,
// and purchases are refused (nothing is charged and the buyer is never called).
#include "app/overlay/CoinBridge.h"
#include "runtime/core/Component.h"

class PlainCoinBridge : public rt::Component, public CoinBridge {
  public:
    static constexpr int kAdvertAmount = 40;

    void Awake() override;
    void CallTheCOINHelper(bool) override {}
    void SpendSomeCoin(int wPrice, bool showConfirmation, rt::Node* theOrder,
                       const std::string& rMessage, const std::string& iTitle) override;
    bool GainSomeCoin(int gAmount,
                      const std::vector<rt::PrefStore::Entry>& alongside = {}) override;
    void ClickAdCollect() override;
    int Balance() const;
};
