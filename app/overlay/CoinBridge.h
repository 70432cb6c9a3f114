#pragma once
// What the overlay asks of the coin manager; games reach it only through the overlay.
#include <string>
#include <vector>

#include "runtime/storage/PrefStore.h"

namespace rt {
class Node;
}

class CoinBridge {
  public:
    virtual ~CoinBridge() = default;
    // Show or hide the coin header.
    virtual void CallTheCOINHelper(bool toEnable) = 0;
    // Charges wPrice (asking first when showConfirmation); success is reported only by
    // calling rMessage by name on theOrder.
    virtual void SpendSomeCoin(int wPrice, bool showConfirmation, rt::Node* theOrder,
                               const std::string& rMessage, const std::string& iTitle) = 0;
    // Adds the coins and stores the new balance together with alongside in one durable
    // write; false, with nothing stored and the balance shown unchanged, when the store
    // refused it.
    virtual bool GainSomeCoin(int gAmount,
                              const std::vector<rt::PrefStore::Entry>& alongside = {}) = 0;
    // Coins for a rewarded advert (the advert pop-up's button).
    virtual void ClickAdCollect() = 0;
};
