#pragma once
// Everything a game asks of the app's long-lived objects, in one place: the global overlay
// (its elements, score header, replay and pause registration, game over, coins, lives, the
// no-more-level dialog), the advert manager and the sound manager. Each call does nothing when
// the object is absent (a game scene opened on its own, as the scene tests do); the questions
// then answer as an empty overlay would.
#include <string>
#include <vector>

#include "runtime/render/Texture.h"
#include "runtime/storage/PrefStore.h"

namespace rt {
class Node;
}

// The overlay's elements a game shows, or-ed together: Show(kShowBackHome | kShowScore).
enum OverlayFlag : unsigned {
    kShowNothing = 0,
    kShowLoading = 1u << 0,
    kShowBackHome = 1u << 1,
    kShowScore = 1u << 2,
    kShowPause = 1u << 3,
};
using OverlayFlags = unsigned;

class GameOverlay {
  public:
    // Hides every element of the overlay, then shows those asked for.
    static void Show(OverlayFlags flags);
    static void HideAll() { Show(kShowNothing); }
    static void ShowScoreHeaderValue(int score);
    // The overlay calls "MakeANewGame" on the control for replay.
    static void SetGameOverUp(rt::Node& control);
    // The overlay's pause dialog calls "GameToPause" and "GameToResume" on the control.
    static void SetPauseGameUp(rt::Node& control);
    static void CallToShowGameOver(int score);

    static void WeNeedCoinManager(bool yes);
    static void WeNeedLifeManager(bool yes);
    // True without an overlay: nothing is there to count lives.
    static bool IHaveLifeLeft(bool andShowNoLifeIfNeed);
    static void LifeToChange(int cAmount);
    // False when there is no overlay to pay through.
    static bool LetSpendSomeCoin(int wPrice, bool showConfirmation, rt::Node& theOrder,
                                 const std::string& rMessage, const std::string& iTitle);
    static void IEarnedSomeCoins(int eAmount);
    // The coins and the entries in one durable write; false when the store refused it.
    static bool EarnCoinsWith(int eAmount, const std::vector<rt::PrefStore::Entry>& alongside);
    static void CallShowDialogNoMoreLevel(const std::string& pKey);
    static void ShowTheInterstitial();

    static void StopSong();
    static void PlaySoundApplause();
    static void PlaySoundCompletion();
    static void PlaySoundCorrect();
    static void PlaySoundError();
    static void PlaySoundExplosion();
    static void PlaySoundTap();
    static void PlaySoundWrong1();
    static void PlaySoundWrong2();
    // The member pictures, index = member 0..6 (invalid sprites where a picture is missing).
    static std::vector<rt::Sprite> MemberAvatars();
};
