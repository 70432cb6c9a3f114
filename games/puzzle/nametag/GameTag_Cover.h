#pragma once
// One cover over a hidden face: plain, hovered by a tag, or tagged with a member's name. Its
// trigger area meets the tags'; a tap on a tagged cover sends the tag back to the tray.
#include <functional>

#include "runtime/core/Component.h"

namespace rt {
class Button;
class Node;
class Text;
class UITriggerArea;
}  // namespace rt

class GameTag_Cover : public rt::Component {
  public:
    // Called with the member code of the tag a tap sent back to the tray.
    std::function<void(int code)> onUntagged;
    rt::Node* _CTNHiLi = nullptr;
    rt::Node* _CTNName = nullptr;
    rt::Text* myName = nullptr;
    rt::Button* myButton = nullptr;
    rt::UITriggerArea* myTrigger = nullptr;
    bool imTagged = false;
    int myMemberCode = -1;
    int myTaggedCode = -1;

    // 0 plain, 1 hovered, 2 tagged with tgCode.
    void ChangeMyStatus(int sid, int tgCode = -1);
    void SetTappable(bool on);
    bool IsTaggedRight() const { return imTagged && myTaggedCode == myMemberCode; }
    void TapOnMe();
};
