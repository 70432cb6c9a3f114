#pragma once
// Everything the art games ask of the app's long-lived objects, in one place: the global
// overlay (chrome, score header, registration, game over) and the sound manager. Each call does
// nothing when the object is absent (a game scene opened on its own, as the scene tests do).
#include <initializer_list>

#include "app/overlay/UIOBjects.h"

namespace rt {
class Node;
}

class ArtOverlay {
  public:
    // Hides every element of the overlay, then shows those asked for.
    static void Show(std::initializer_list<UIOBjects> elements);
    static void Clear() { Show({}); }
    static void ShowScoreHeaderValue(int score);
    // The overlay calls "MakeANewGame" on the control for replay.
    static void SetGameOverUp(rt::Node& control);
    // The overlay's pause dialog calls "GameToPause" and "GameToResume" on the control.
    static void SetPauseGameUp(rt::Node& control);
    static void CallToShowGameOver(int score);

    static void StopSong();
    static void PlaySoundCompletion();
};
