/*
 * Looks up the overlay or the sound manager afresh on every call and forwards the request to it,
 * so nothing here holds a pointer that could outlive the object.
 */
#include "games/art/ArtOverlay.h"

#include <string>
#include <vector>

#include "app/overlay/GlobaCanvas.h"
#include "app/sound/GoodiesManager.h"

void ArtOverlay::Show(std::initializer_list<UIOBjects> elements) {
    if (GlobaCanvas* overlay = GlobaCanvas::Instance())
        overlay->UIElementToShow(std::vector<UIOBjects>(elements));
}

void ArtOverlay::ShowScoreHeaderValue(int score) {
    if (GlobaCanvas* overlay = GlobaCanvas::Instance())
        overlay->ShowScoreHeaderValue(std::to_string(score));
}

// The overlay gets the node and a method name as text, so the compiler can't tie the two together.
// A control that renames MakeANewGame needs the string changed here as well.
void ArtOverlay::SetGameOverUp(rt::Node& control) {
    if (GlobaCanvas* overlay = GlobaCanvas::Instance())
        overlay->SetGameOverUp(&control, "MakeANewGame");
}

void ArtOverlay::SetPauseGameUp(rt::Node& control) {
    if (GlobaCanvas* overlay = GlobaCanvas::Instance())
        overlay->SetPauseGameUp(&control, "GameToPause", "GameToResume");
}

void ArtOverlay::CallToShowGameOver(int score) {
    if (GlobaCanvas* overlay = GlobaCanvas::Instance()) overlay->CallToShowGameOver(score);
}

void ArtOverlay::StopSong() {
    if (GoodiesManager* sound = GoodiesManager::Instance()) sound->StopYourSong();
}

void ArtOverlay::PlaySoundCompletion() {
    if (GoodiesManager* sound = GoodiesManager::Instance()) sound->PlaySoundCompletion();
}
