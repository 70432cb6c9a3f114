#include "games/art/songwheel/GameSongWheel_SpinItem.h"

#include "games/art/songwheel/GameSongWheel_Control.h"
#include "runtime/core/Node.h"
#include "runtime/ui/UITriggerArea.h"

void GameSongWheel_SpinItem::SetMeUp(int iid, rt::UITriggerArea* clh,
                                     GameSongWheel_Control* theCTRL) {
    myID = iid;
    theClockHand = clh;
    _GControl = theCTRL;
    if (!myArea) return;
    myArea->onEnter = [this](rt::UITriggerArea& other) {
        if (!needChecking || &other != theClockHand) return;
        if (_GControl) _GControl->ImOnThisID(myID);
        ScaleMyRect(kGrownScale);
    };
    myArea->onExit = [this](rt::UITriggerArea& other) {
        if (!needChecking || &other != theClockHand) return;
        ScaleMyRect(1);
    };
}

void GameSongWheel_SpinItem::ScaleMyRect(float sRate) {
    if (myRECT) myRECT->SetLocalScale(sRate);
}
