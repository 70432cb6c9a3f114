/*
 * Keeps the life count in the saved preferences and clamps it on both read and write, so 5 plus 1
 * stays 5.
 */
#include "app/overlay/PlainLifeBridge.h"

#include <algorithm>

#include "core/MyUtilities.h"

namespace {
const std::string kLivesKey = "MyLivesLeftAmount";
}

bool PlainLifeBridge::IHaveLifeLeft(bool) {
    return Lives() > 0;
}

void PlainLifeBridge::MyLifeIsChanged(int lAmount) {
    MyUtilities::UpdateSaveInt(kLivesKey, std::clamp(Lives() + lAmount, 0, kMaxLives));
}

int PlainLifeBridge::Lives() const {
    return std::clamp(MyUtilities::GetSaveInt(kLivesKey, kMaxLives), 0, kMaxLives);
}
