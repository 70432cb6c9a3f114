/*
 * Passes the games' requests on to two app-wide singletons, the overlay and the sound manager.
 * Both are looked up again on every call and no pointer is kept, so a request made while one is
 * absent is dropped. Only the member pictures have a substitute source.
 */
#include "games/action/ActionOverlay.h"

#include <string>

#include "app/overlay/GlobaCanvas.h"
#include "app/sound/GoodiesManager.h"
#include "games/action/ActionSceneKit.h"

void ActionOverlay::Show(Chrome chrome) {
    GlobaCanvas* overlay = GlobaCanvas::Instance();
    if (!overlay) return;
    // HideAll arrives here with every flag false, so the overlay gets an empty list and shows
    // nothing.
    std::vector<UIOBjects> elements;
    if (chrome.loading) elements.push_back(UIOBjects::Loading);
    if (chrome.backHome) elements.push_back(UIOBjects::BackHomeBTN);
    if (chrome.scoreHeader) elements.push_back(UIOBjects::ScoreTXT);
    overlay->UIElementToShow(elements);
}

void ActionOverlay::ShowScoreHeaderValue(int score) {
    if (GlobaCanvas* overlay = GlobaCanvas::Instance())
        overlay->ShowScoreHeaderValue(std::to_string(score));
}

// Replay is bound by the method's name as text, so renaming MakeANewGame breaks it without a
// compile error.
void ActionOverlay::SetGameOverUp(rt::Node& control) {
    if (GlobaCanvas* overlay = GlobaCanvas::Instance())
        overlay->SetGameOverUp(&control, "MakeANewGame");
}

void ActionOverlay::CallToShowGameOver(int score) {
    if (GlobaCanvas* overlay = GlobaCanvas::Instance()) overlay->CallToShowGameOver(score);
}

namespace {
template <class Fn>
void WithSound(Fn fn) {
    if (GoodiesManager* sound = GoodiesManager::Instance()) fn(*sound);
}
}  // namespace

void ActionOverlay::PlaySoundCorrect() {
    WithSound([](GoodiesManager& s) { s.PlaySoundCorrect(); });
}
void ActionOverlay::PlaySoundError() {
    WithSound([](GoodiesManager& s) { s.PlaySoundError(); });
}
void ActionOverlay::PlaySoundTap() {
    WithSound([](GoodiesManager& s) { s.PlaySoundTap(); });
}
void ActionOverlay::PlaySoundWrong1() {
    WithSound([](GoodiesManager& s) { s.PlaySoundWrong1(); });
}
void ActionOverlay::PlaySoundWrong2() {
    WithSound([](GoodiesManager& s) { s.PlaySoundWrong2(); });
}
void ActionOverlay::StopSong() {
    WithSound([](GoodiesManager& s) { s.StopYourSong(); });
}

// Returns a copy, so callers may change it. Its length follows the sound manager's own array,
// while the fallback has seven entries, Avatar_0 to Avatar_6.
std::vector<rt::Sprite> ActionOverlay::MemberAvatars() {
    if (GoodiesManager* sound = GoodiesManager::Instance())
        return {sound->_AvatarOfMembers.begin(), sound->_AvatarOfMembers.end()};
    // Opened without the home menu (tests, the driver): the same pictures, read directly.
    std::vector<rt::Sprite> out(7);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = actionkit::ContentSprite("PICTURES/Avatar_" + std::to_string(i) + ".png");
    return out;
}
