/*
 * Keeps the player's lives in saved data and mirrors them in the hearts bar and the no-life
 * dialog. RecheckHearts rereads the saved count and repaints, so a change must be saved before it
 * runs, as MyLifeIsChanged does. LateUpdate compares the wall clock with a saved time stamp and
 * gives back one life per elapsed period. Adverts and coins take a detour: the click starts the
 * request, a message reports success, and both end in RestoreToFull.
 */
#include "economy/LifeManager.h"

#include <algorithm>
#include <cstdio>

#include "app/ads/AdsNetwork.h"
#include "app/sound/GoodiesManager.h"
#include "core/MyUtilities.h"
#include "economy/CoinManager.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Text.h"

namespace {

bool StoreTime(const std::string& key, const MyDateTime& t) {
    return MyUtilities::UpdateSaveString(key, std::to_string(MyUtilities::ToBinary(t)));
}

}  // namespace

void LifeManager::Awake() {
    // These names are the contract with the senders; the second one is passed as text in
    // ClickSpendCoins and must match it exactly.
    RegisterMessage("WatchRewardSuccess", [this](const rt::MessageArg&) { WatchRewardSuccess(); });
    RegisterMessage("SpendRestoreSuccessfully",
                    [this](const rt::MessageArg&) { SpendRestoreSuccessfully(); });
    RecheckHearts();
}

// Switching off also stops LateUpdate, but the saved stamp stays, so time spent switched off is
// credited after the next switch-on.
void LifeManager::CallTheLIFEHelper(bool toEnable) {
    _ENABLE = toEnable;
    if (_CTNHearts) _CTNHearts->SetActive(toEnable);
    if (_NoLiveLeftDialog) _NoLiveLeftDialog->SetActive(false);
    if (toEnable) RecheckHearts();
}

bool LifeManager::IHaveLifeLeft(bool andShowNoLifeDialog) {
    RecheckHearts();
    if (myLIVES > 0) return true;
    if (andShowNoLifeDialog) ShowTheNoLifeDialog();
    return false;
}

void LifeManager::RecheckHearts() {
    // A stored count out of range (edited or corrupted) is read as the nearest valid one.
    myLIVES = std::clamp(MyUtilities::GetSaveInt(kLivesKey, kMaxLives), 0, kMaxLives);
    if (_RestoringTxtHeart) _RestoringTxtHeart->SetText("");
    bool restoring = myLIVES < kMaxLives;
    // The layout's positions are read once every heart exists (the manager may wake first).
    if (!heartsPlaced_ && std::all_of(_OBJHearts.begin(), _OBJHearts.end(),
                                      [](const rt::Node* n) { return n != nullptr; })) {
        // Recorded once, before any shift. Read again later, the positions could already contain
        // the shift, and the row would wander to the right.
        for (int k = 0; k < kMaxLives; ++k) heartHome_[k] = _OBJHearts[k]->AnchoredPosition();
        heartsPlaced_ = true;
    }
    for (int k = 0; k < kMaxLives; ++k) {
        if (!_OBJHearts[k]) continue;
        _OBJHearts[k]->SetActive(k < myLIVES);
        if (!heartsPlaced_) continue;
        rt::Vec2 at = heartHome_[k];
        if (!restoring) at.x += _HeartsShiftWhenFull;
        _OBJHearts[k]->SetAnchoredPosition(at);
        if (_HeartSlots[k]) _HeartSlots[k]->SetAnchoredPosition(at);
    }
    if (_RectRestoreInHearts) {
        _RectRestoreInHearts->SetActive(restoring);
        // While restoring, myLIVES is at most 4 and so a valid index: that of the first missing
        // heart. With 3 lives, hearts 0 to 2 show and the marker goes to heart 3.
        if (restoring && _OBJHearts[myLIVES])
            _RectRestoreInHearts->SetAnchoredPosition(_OBJHearts[myLIVES]->AnchoredPosition());
    }
}

void LifeManager::MyLifeIsChanged(int lAmount) {
    // Stamped only on the loss from full. A further loss leaves the running period alone, so a
    // life due in 60 seconds stays due in 60 seconds.
    if (lAmount < 0 && myLIVES == kMaxLives) MyUtilities::SaveBinaryTime(kLastLostKey);
    int total = myLIVES + lAmount;
    myLIVES = std::min(total, kMaxLives);
    if (total <= 0) {
        myLIVES = 0;
        ShowTheNoLifeDialog();
    }
    if (!MyUtilities::UpdateSaveInt(kLivesKey, myLIVES)) rt::LogError("lives could not be saved");
    RecheckHearts();
    // A life given by the timer while the dialog is open takes this path too.
    if (myLIVES > 0 && NoLifeDialogOpen()) {
        // Restored from the dialog: the game starts over with its lives back.
        _NoLiveLeftDialog->SetActive(false);
        MyUtilities::ReplayCurrentScene();
    }
}

void LifeManager::LateUpdate() {
    if (!_ENABLE || myLIVES >= kMaxLives) return;
    if (MyUtilities::GetSaveString(kLastLostKey, "").empty()) return;
    MyDateTime now = MyUtilities::Now();
    MyDateTime last = MyUtilities::GetDateTimeFormBinary(kLastLostKey);
    if (last.utcTicks > now.utcTicks) {
        // The wall clock went back: count from now rather than lock the lives until the
        // old moment comes round again.
        StoreTime(kLastLostKey, now);
        last = now;
    }
    MyDateTime next = last;
    next.utcTicks += int64_t(kRestoreSeconds) * MyTimeSpan::kTicksPerSecond;
    if (now.utcTicks > next.utcTicks) {
        // With 2 lives and a stamp 300 seconds old, two frames bring 4 lives and move the stamp by
        // 240 seconds, leaving 60 to wait.
        MyLifeIsChanged(+1);
        // The stamp moves by exactly one period, so a long absence is caught up a life a
        // frame.
        StoreTime(kLastLostKey, next);
        RecheckHearts();
        return;
    }
    bool barVisible = _CTNHearts && _CTNHearts->ActiveInHierarchy();
    bool dialogVisible = NoLifeDialogOpen();
    if (!barVisible && !dialogVisible) return;
    // Whole seconds, rounded down and between 0 and 120, because the stamp is not in the future
    // here: 95.7 seconds show as 01:35.
    int64_t left = (next - now).ticks / MyTimeSpan::kTicksPerSecond;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", int((left / 60) % 60), int(left % 60));
    _StringTimeLeftForMoreLife = buf;
    if (_RestoringTxtHeart) _RestoringTxtHeart->SetText(_StringTimeLeftForMoreLife);
    if (_RestoringTxtDialog) _RestoringTxtDialog->SetText(_StringTimeLeftForMoreLife);
}

void LifeManager::ClickWatchAdToRestore() {
    if (MyUtilities::RunningOnWindowsEditor()) {
        RestoreToFull();
        return;
    }
    AdsNetwork* ads = AdsNetwork::Instance();
    // Without a ready advert the tap does nothing.
    if (ads && ads->CheckRewardVideo()) ads->PlayRewardVideo(&node());
}

void LifeManager::WatchRewardSuccess() {
    RestoreToFull();
}

void LifeManager::ClickSpendCoins() {
    if (!_Coins) {
        rt::LogError("no coin manager to pay for lives");
        return;
    }
    std::string message = MyUtilities::TranslatedString("Common/Spend") + " " +
                          std::to_string(kRestorePrice) + " COINs " +
                          MyUtilities::TranslatedString("Common/LifeRestoreByButter");
    _Coins->SpendSomeCoin(kRestorePrice, true, &node(), "SpendRestoreSuccessfully", message);
}

void LifeManager::SpendRestoreSuccessfully() {
    RestoreToFull();
}

void LifeManager::RestoreToFull() {
    if (GoodiesManager* g = GoodiesManager::Instance()) g->PlaySoundCompletion();
    // Adding the maximum fills up from any count, as the sum is capped: 3 + 5 becomes 5.
    MyLifeIsChanged(kMaxLives);
}

void LifeManager::ShowTheFooterHeart() {
    if (_CTNHearts) _CTNHearts->SetActive(true);
    RecheckHearts();
}

void LifeManager::ShowTheNoLifeDialog() {
    if (!_NoLiveLeftDialog) return;
    _NoLiveLeftDialog->SetActive(true);
    // Moves the whole manager to the end of its siblings, so the dialog draws above the rest of
    // the overlay.
    node().SetAsLastSibling();
}

bool LifeManager::NoLifeDialogOpen() const {
    return _NoLiveLeftDialog && _NoLiveLeftDialog->ActiveSelf();
}
