#pragma once
// Everything the puzzle games ask of the app's long-lived objects, in one place: the global
// overlay (loading indicator, back-home button, coins, lives, the no-more-level dialog), the
// advert manager and the sound manager. Each call does nothing when the object is absent (a
// scene opened on its own); the questions then answer as an empty overlay would.
#include <string>

namespace rt {
class Node;
}

class PuzzleOverlay {
  public:
    // Hides every element of the overlay, then shows those asked for.
    static void Show(bool loading, bool backHome);
    static void HideAll() { Show(false, false); }
    static void WeNeedCoinManager(bool yes);
    static void WeNeedLifeManager(bool yes);
    // True without an overlay: nothing is there to count lives.
    static bool IHaveLiveLeft(bool andShowNoLifeIfNeed);
    static void LifeToChange(int cAmount);
    // False when there is no overlay to pay through.
    static bool LetSpendSomeCoin(int wPrice, bool showConfirmation, rt::Node& theOrder,
                                 const std::string& rMessage, const std::string& iTitle);
    static void IEarnedSomeCoins(int eAmount);
    static void CallShowDialogNoMoreLevel(const std::string& pKey);
    static void ShowTheInterstitial();

    static void PlaySoundApplause();
    static void PlaySoundCorrect();
    static void PlaySoundWrong1();
    static void PlaySoundError();
    static void PlaySoundTap();
    static void PlaySoundCompletion();
};
