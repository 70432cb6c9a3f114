#pragma once
// Everything the action games ask of the app's long-lived objects, in one place: the global
// overlay (chrome, score header, registration, game over) and the sound manager (feedback
// sounds, member pictures). Each call does nothing when the object is absent (a game scene
// opened on its own, as the scene tests do).
#include <vector>

#include "runtime/render/Texture.h"

namespace rt {
class Node;
}

class ActionOverlay {
  public:
    // The overlay's elements a game shows during play.
    struct Chrome {
        bool loading = false;
        bool backHome = false;
        bool scoreHeader = false;
    };
    // Hides every element of the overlay, then shows those asked for.
    static void Show(Chrome chrome);
    static void HideAll() { Show({}); }
    static void ShowScoreHeaderValue(int score);
    // The game's control object; the overlay calls "MakeANewGame" on it for replay.
    static void SetGameOverUp(rt::Node& control);
    static void CallToShowGameOver(int score);

    static void PlaySoundCorrect();
    static void PlaySoundError();
    static void PlaySoundTap();
    static void PlaySoundWrong1();
    static void PlaySoundWrong2();
    static void StopSong();
    // The member pictures, index = member 0..6 (invalid sprites where a picture is missing).
    static std::vector<rt::Sprite> MemberAvatars();
};
