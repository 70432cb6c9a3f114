#pragma once
// One tile of the flip-music board. Its button asks the controller to pick it; while picked it
// shows its picked look, whose ring fills while the tile's song plays.
#include "runtime/core/Component.h"

namespace rt {
class Image;
}
class GameFlipMusic_Control;

class GameFlipMusic_Item : public rt::Component {
  public:
    GameFlipMusic_Control* _CTRL = nullptr;
    rt::Node* _PedGroup = nullptr;    // the picked look
    rt::Image* _MProgress = nullptr;  // fills while the tile plays
    int mySongID = -1;
    int myItemID = -1;

    void PickMe();
    void ShowPicked(bool on);
};
