/*
 * Passes a game's requests on to three app-wide objects, each looked up through its Instance() at
 * every call, so no pointer to them is kept here between calls. Requests without an answer mostly
 * go through WithOverlay or WithSound, which drop them when the object is absent. Functions that
 * return a value test the pointer themselves, because each needs its own fallback result. Replay
 * and pause work the other way round: the overlay is given a node and the names of the messages to
 * send to it.
 */
#include "games/frame/GameOverlay.h"

#include "app/ads/AdsNetwork.h"
#include "app/overlay/GlobaCanvas.h"
#include "app/sound/GoodiesManager.h"
#include "core/MyUtilities.h"
#include "games/frame/GameSceneKit.h"

namespace {

// The callback runs before this returns and isn't stored, so the lambdas below can capture
// arguments and locals by reference.
template <class Fn>
void WithOverlay(Fn fn) {
    if (GlobaCanvas* overlay = GlobaCanvas::Instance()) fn(*overlay);
}

template <class Fn>
void WithSound(Fn fn) {
    if (GoodiesManager* sound = GoodiesManager::Instance()) fn(*sound);
}

}  // namespace

// Turns the bits into the overlay's element list: kShowLoading | kShowBackHome is 1 | 2 = 3 and
// gives Loading and BackHomeBTN. With kShowNothing the empty list is still passed on, which is
// what HideAll relies on. Bits beyond the four tested are ignored.
void GameOverlay::Show(OverlayFlags flags) {
    std::vector<UIOBjects> elements;
    if (flags & kShowLoading) elements.push_back(UIOBjects::Loading);
    if (flags & kShowBackHome) elements.push_back(UIOBjects::BackHomeBTN);
    if (flags & kShowScore) elements.push_back(UIOBjects::ScoreTXT);
    if (flags & kShowPause) elements.push_back(UIOBjects::PauseGameButton);
    WithOverlay([&](GlobaCanvas& o) { o.UIElementToShow(elements); });
}

void GameOverlay::ShowScoreHeaderValue(int score) {
    WithOverlay([&](GlobaCanvas& o) { o.ShowScoreHeaderValue(std::to_string(score)); });
}

void GameOverlay::SetGameOverUp(rt::Node& control) {
    // The name must stay equal to game_messages::kMakeANewGame, under which GameFrame::Awake
    // registers its handler.
    WithOverlay([&](GlobaCanvas& o) { o.SetGameOverUp(&control, "MakeANewGame"); });
}

void GameOverlay::SetPauseGameUp(rt::Node& control) {
    // GameFrame calls this only when Pausable() holds, the same condition under which Awake
    // registers these two handlers.
    WithOverlay([&](GlobaCanvas& o) { o.SetPauseGameUp(&control, "GameToPause", "GameToResume"); });
}

void GameOverlay::CallToShowGameOver(int score) {
    WithOverlay([&](GlobaCanvas& o) { o.CallToShowGameOver(score); });
}

void GameOverlay::WeNeedCoinManager(bool yes) {
    WithOverlay([&](GlobaCanvas& o) { o.WeNeedCoinManager(yes); });
}

void GameOverlay::WeNeedLifeManager(bool yes) {
    WithOverlay([&](GlobaCanvas& o) { o.WeNeedLifeManager(yes); });
}

bool GameOverlay::IHaveLifeLeft(bool andShowNoLifeIfNeed) {
    GlobaCanvas* overlay = GlobaCanvas::Instance();
    return overlay ? overlay->IHaveLiveLeft(andShowNoLifeIfNeed) : true;
}

void GameOverlay::LifeToChange(int cAmount) {
    WithOverlay([&](GlobaCanvas& o) { o.LifeToChange(cAmount); });
}

bool GameOverlay::LetSpendSomeCoin(int wPrice, bool showConfirmation, rt::Node& theOrder,
                                   const std::string& rMessage, const std::string& iTitle) {
    GlobaCanvas* overlay = GlobaCanvas::Instance();
    if (!overlay) return false;
    overlay->LetSpendSomeCoinSpendSomeCoin(wPrice, showConfirmation, &theOrder, rMessage, iTitle);
    // True means only that the request reached the overlay, not that the coins were spent.
    return true;
}

void GameOverlay::IEarnedSomeCoins(int eAmount) {
    WithOverlay([&](GlobaCanvas& o) { o.IEarnedSomeCoins(eAmount); });
}

bool GameOverlay::EarnCoinsWith(int eAmount, const std::vector<rt::PrefStore::Entry>& alongside) {
    if (GlobaCanvas* overlay = GlobaCanvas::Instance())
        return overlay->IEarnedSomeCoins(eAmount, alongside);
    // Without an overlay no coins are credited, but the entries are still saved and the result
    // tells whether that worked.
    return MyUtilities::UpdateSaveBatch(alongside);
}

void GameOverlay::CallShowDialogNoMoreLevel(const std::string& pKey) {
    WithOverlay([&](GlobaCanvas& o) { o.CallShowDialogNoMoreLevel(pKey); });
}

void GameOverlay::ShowTheInterstitial() {
    if (AdsNetwork* ads = AdsNetwork::Instance()) ads->ShowTheInterstial(0);
}

void GameOverlay::StopSong() {
    WithSound([](GoodiesManager& s) { s.StopYourSong(); });
}
void GameOverlay::PlaySoundApplause() {
    WithSound([](GoodiesManager& s) { s.PlaySoundApplause(); });
}
void GameOverlay::PlaySoundCompletion() {
    WithSound([](GoodiesManager& s) { s.PlaySoundCompletion(); });
}
void GameOverlay::PlaySoundCorrect() {
    WithSound([](GoodiesManager& s) { s.PlaySoundCorrect(); });
}
void GameOverlay::PlaySoundError() {
    WithSound([](GoodiesManager& s) { s.PlaySoundError(); });
}
void GameOverlay::PlaySoundExplosion() {
    WithSound([](GoodiesManager& s) { s.PlaySoundExplosion(); });
}
void GameOverlay::PlaySoundTap() {
    WithSound([](GoodiesManager& s) { s.PlaySoundTap(); });
}
void GameOverlay::PlaySoundWrong1() {
    WithSound([](GoodiesManager& s) { s.PlaySoundWrong1(); });
}
void GameOverlay::PlaySoundWrong2() {
    WithSound([](GoodiesManager& s) { s.PlaySoundWrong2(); });
}

std::vector<rt::Sprite> GameOverlay::MemberAvatars() {
    if (GoodiesManager* sound = GoodiesManager::Instance()) {
        // Read on first use and kept by the sound manager from then on.
        for (size_t i = 0; i < sound->_AvatarOfMembers.size(); ++i)
            if (!sound->_AvatarOfMembers[i].Valid())
                sound->_AvatarOfMembers[i] =
                    gamekit::ContentSprite("PICTURES/Avatar_" + std::to_string(i) + ".png");
        // Returns copies of the sprites. A slot whose picture could not be loaded stays invalid,
        // so the next call tries it again.
        return {sound->_AvatarOfMembers.begin(), sound->_AvatarOfMembers.end()};
    }
    // Opened without the home menu (tests, the driver): the same pictures, read directly.
    std::vector<rt::Sprite> out(7);
    // Reads Avatar_0.png to Avatar_6.png; nothing is kept here, so each call without a sound
    // manager asks for all seven again.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = gamekit::ContentSprite("PICTURES/Avatar_" + std::to_string(i) + ".png");
    return out;
}
