#pragma once
// One segment of the song wheel. While the wheel spins it reacts to the clock hand: when the
// hand's trigger area enters the segment's, the segment tells the controller its listening time
// and grows; when the hand leaves, it shrinks back. The trigger area sits on its own child, not
// on the part that grows, so that growing never moves the area under the hand.
#include <functional>

#include "runtime/core/Component.h"

namespace rt {
class UITriggerArea;
}

class GameSongWheel_SpinItem : public rt::Component {
  public:
    static constexpr float kGrownScale = 1.2f;

    // Called with the segment's id when the clock hand enters it.
    std::function<void(int id)> onHandEnters;
    rt::Node* myRECT = nullptr;  // the part that grows: wedge and label
    rt::UITriggerArea* myArea = nullptr;
    int myID = 0;
    rt::UITriggerArea* theClockHand = nullptr;
    bool needChecking = false;

    // Also connects the segment's trigger area to the clock hand's.
    void SetMeUp(int iid, rt::UITriggerArea* clh, std::function<void(int id)> onEnter);
    void ScaleMyRect(float sRate);
};
