/*
 * Passes the puzzle games' requests on to the overlay, advert and sound singletons. Each call
 * looks its singleton up afresh and keeps no pointer, so a scene works whether or not the object
 * exists at that moment. Commands do nothing when it is absent, and the two functions with a
 * result return a fixed answer.
 */
#include "games/puzzle/PuzzleOverlay.h"

#include <vector>

#include "app/ads/AdsNetwork.h"
#include "app/overlay/GlobaCanvas.h"
#include "app/sound/GoodiesManager.h"

void PuzzleOverlay::Show(bool loading, bool backHome) {
    GlobaCanvas* overlay = GlobaCanvas::Instance();
    if (!overlay) return;
    std::vector<UIOBjects> elements;
    if (loading) elements.push_back(UIOBjects::Loading);
    if (backHome) elements.push_back(UIOBjects::BackHomeBTN);
    // The list is passed on even when empty: that is how HideAll clears the overlay.
    overlay->UIElementToShow(elements);
}

void PuzzleOverlay::WeNeedCoinManager(bool yes) {
    if (GlobaCanvas* overlay = GlobaCanvas::Instance()) overlay->WeNeedCoinManager(yes);
}

void PuzzleOverlay::WeNeedLifeManager(bool yes) {
    if (GlobaCanvas* overlay = GlobaCanvas::Instance()) overlay->WeNeedLifeManager(yes);
}

bool PuzzleOverlay::IHaveLiveLeft(bool andShowNoLifeIfNeed) {
    GlobaCanvas* overlay = GlobaCanvas::Instance();
    // The fallback is true so that a scene opened without an overlay can still be played.
    return overlay ? overlay->IHaveLiveLeft(andShowNoLifeIfNeed) : true;
}

void PuzzleOverlay::LifeToChange(int cAmount) {
    if (GlobaCanvas* overlay = GlobaCanvas::Instance()) overlay->LifeToChange(cAmount);
}

bool PuzzleOverlay::LetSpendSomeCoin(int wPrice, bool showConfirmation, rt::Node& theOrder,
                                     const std::string& rMessage, const std::string& iTitle) {
    GlobaCanvas* overlay = GlobaCanvas::Instance();
    if (!overlay) return false;
    // The order node goes along by address with the request. The true returned below means only
    // that the request was handed over, not that any coins were spent, so a caller must not grant
    // the purchase on it.
    overlay->LetSpendSomeCoinSpendSomeCoin(wPrice, showConfirmation, &theOrder, rMessage, iTitle);
    return true;
}

void PuzzleOverlay::IEarnedSomeCoins(int eAmount) {
    if (GlobaCanvas* overlay = GlobaCanvas::Instance()) overlay->IEarnedSomeCoins(eAmount);
}

void PuzzleOverlay::CallShowDialogNoMoreLevel(const std::string& pKey) {
    if (GlobaCanvas* overlay = GlobaCanvas::Instance()) overlay->CallShowDialogNoMoreLevel(pKey);
}

void PuzzleOverlay::ShowTheInterstitial() {
    if (AdsNetwork* ads = AdsNetwork::Instance()) ads->ShowTheInterstial(0);
}

namespace {
// Keeps the null test for the sound manager in one place: fn runs at once, with a reference to an
// existing manager, or not at all. A new sound method should go through it as well.
template <class Fn>
void WithSound(Fn fn) {
    if (GoodiesManager* sound = GoodiesManager::Instance()) fn(*sound);
}
}  // namespace

void PuzzleOverlay::PlaySoundApplause() {
    WithSound([](GoodiesManager& s) { s.PlaySoundApplause(); });
}
void PuzzleOverlay::PlaySoundCorrect() {
    WithSound([](GoodiesManager& s) { s.PlaySoundCorrect(); });
}
void PuzzleOverlay::PlaySoundWrong1() {
    WithSound([](GoodiesManager& s) { s.PlaySoundWrong1(); });
}
void PuzzleOverlay::PlaySoundError() {
    WithSound([](GoodiesManager& s) { s.PlaySoundError(); });
}
void PuzzleOverlay::PlaySoundTap() {
    WithSound([](GoodiesManager& s) { s.PlaySoundTap(); });
}
void PuzzleOverlay::PlaySoundCompletion() {
    WithSound([](GoodiesManager& s) { s.PlaySoundCompletion(); });
}
