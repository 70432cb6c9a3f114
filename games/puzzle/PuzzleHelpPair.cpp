/*
 * Slides the two help buttons between a hidden and a shown position. SetUp must run first, while
 * the buttons stand where the scene placed them, as the other methods only move between the
 * positions it records. Either button may be null and is then skipped.
 */
#include "games/puzzle/PuzzleHelpPair.h"

#include <utility>

#include "runtime/core/Node.h"
#include "runtime/tween/Tween.h"

void PuzzleHelpPair::SetUp() {
    if (_BTNHelpLeft) {
        _ANToHideForLeftHelp = _BTNHelpLeft->AnchoredPosition();
        // A left button 200 wide at x = -200 is shown at -200 + 250 = 50; the right one mirrors
        // this by subtracting.
        _ANToShowForLeftHelp =
            _ANToHideForLeftHelp + rt::Vec2{_BTNHelpLeft->Size().x + kShownInset, 0};
    }
    if (_BTNHelpRight) {
        _ANToHideForRightHelp = _BTNHelpRight->AnchoredPosition();
        _ANToShowForRightHelp =
            _ANToHideForRightHelp - rt::Vec2{_BTNHelpRight->Size().x + kShownInset, 0};
    }
    HideAtOnce();
}

void PuzzleHelpPair::HideAtOnce() {
    for (auto [button, at] : {std::pair{_BTNHelpLeft, _ANToHideForLeftHelp},
                              std::pair{_BTNHelpRight, _ANToHideForRightHelp}}) {
        if (!button) continue;
        // A slide still running would otherwise carry the button away again after it is placed.
        rt::tw::KillOf(*button);
        button->SetAnchoredPosition(at);
    }
    _HelpButtonAreShowing = false;
}

void PuzzleHelpPair::Toggle() {
    const bool show = !_HelpButtonAreShowing;
    if (_BTNHelpLeft) {
        rt::tw::KillOf(*_BTNHelpLeft);
        rt::tw::MoveAnchored(*_BTNHelpLeft, show ? _ANToShowForLeftHelp : _ANToHideForLeftHelp,
                             kSlideSeconds);
    }
    if (_BTNHelpRight) {
        rt::tw::KillOf(*_BTNHelpRight);
        rt::tw::MoveAnchored(*_BTNHelpRight, show ? _ANToShowForRightHelp : _ANToHideForRightHelp,
                             kSlideSeconds);
    }
    // Changes as the slide starts, so a second call in mid-slide turns the buttons back.
    _HelpButtonAreShowing = show;
}
