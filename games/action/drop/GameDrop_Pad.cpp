/*
 * Shows one randomly picked look per pad and, while a game runs, compares the pad's height with
 * the camera's so that the controller can place it again.
 */
#include "games/action/drop/GameDrop_Pad.h"

#include "games/action/drop/GameDrop_Control.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/render/SpriteRenderer.h"

void GameDrop_Pad::RenewMe() {
    if (_MyPads.empty()) return;
    int pick = rt::Random::Global().Range(0, int(_MyPads.size()));
    for (size_t i = 0; i < _MyPads.size(); ++i) _MyPads[i]->SetActive(int(i) == pick);
}

void GameDrop_Pad::LateUpdate() {
    if (!_CONTROL || !_CONTROL->_ImPlaying) return;
    cDistance = node().Position().y - _CONTROL->CameraHeight();
    bool visible = false;
    for (rt::Node* look : _MyPads)
        if (auto* r = look->Get<rt::SpriteRenderer>(); r && r->IsVisible()) visible = true;
    // A pad still below the view is unseen too; the sign of cDistance keeps it in place.
    if (!visible && cDistance > 0) _CONTROL->ArrangeThisObstaclesGroup(*this, false);
}
