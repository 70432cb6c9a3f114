#pragma once
// The slide-out pair of help buttons of the member window, song word and name tag: one slides
// in from the left edge, one from the right, both toggled by the help control. Positions are
// anchored positions; a button counts as hidden from the moment it is sent back.
#include "runtime/core/Math.h"

namespace rt {
class Node;
}

struct PuzzleHelpPair {
    rt::Node* _BTNHelpLeft = nullptr;
    rt::Node* _BTNHelpRight = nullptr;
    rt::Vec2 _ANToHideForLeftHelp, _ANToHideForRightHelp;
    rt::Vec2 _ANToShowForLeftHelp, _ANToShowForRightHelp;
    bool _HelpButtonAreShowing = false;

    static constexpr float kSlideSeconds = 1;
    // How far into the screen a shown button reaches past its own width.
    static constexpr float kShownInset = 50;

    // Takes the hidden and shown positions from the buttons as the scene placed them: each
    // button sits just outside its edge of the screen and slides in by its width plus an inset.
    void SetUp();
    // Both buttons at their hidden positions at once.
    void HideAtOnce();
    // ClickOnShowHelp: slides both in when hidden, out when shown.
    void Toggle();
};
