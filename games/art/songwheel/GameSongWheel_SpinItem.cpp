/*
 * Turns the clock hand's contacts with a segment into a reported id and a change of size.
 */
#include "games/art/songwheel/GameSongWheel_SpinItem.h"

#include "runtime/core/Node.h"
#include "runtime/ui/UITriggerArea.h"

void GameSongWheel_SpinItem::SetMeUp(int iid, rt::UITriggerArea* clh,
                                     std::function<void(int id)> onEnter) {
    myID = iid;
    theClockHand = clh;
    onHandEnters = std::move(onEnter);
    if (!myArea) return;
    myArea->onEnter = [this](rt::UITriggerArea& other) {
        if (!needChecking || &other != theClockHand) return;
        if (onHandEnters) onHandEnters(myID);
        ScaleMyRect(kGrownScale);
    };
    myArea->onExit = [this](rt::UITriggerArea& other) {
        // With checking off, leaving is ignored as well, so the segment the wheel stopped on stays
        // grown until the controller resets its scale.
        if (!needChecking || &other != theClockHand) return;
        ScaleMyRect(1);
    };
}

void GameSongWheel_SpinItem::ScaleMyRect(float sRate) {
    if (myRECT) myRECT->SetLocalScale(sRate);
}
