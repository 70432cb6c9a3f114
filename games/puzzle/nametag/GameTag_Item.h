#pragma once
// One name tag: waits in the tray, follows the finger while dragged, and lands on the untagged
// cover under it (the one entered last) or goes back to its tray place.
#include <functional>
#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/input/PointerHandler.h"

namespace rt {
class Node;
class UITriggerArea;
}  // namespace rt

class GameTag_Cover;

class GameTag_Item : public rt::Component, public rt::PointerHandler {
  public:
    static constexpr float kBackToTraySeconds = 0.3f;

    // Called when the tag has landed on a cover.
    std::function<void()> onTagged;
    rt::UITriggerArea* myTrigger = nullptr;
    bool imActivated = false;
    GameTag_Cover* myCurrentTARGET = nullptr;
    int myCode = -1;
    std::string cvName = "COVER";
    rt::Vec2 myOriPosstion;

    void Awake() override;
    // The member code and the name a cover must bear; remembers the tray position.
    void SetUp(int code, const std::string& cName);
    // Back at the tray position, usable, over no cover.
    void MeToReset();

    bool WantsDrag() const override { return imActivated; }
    void OnBeginDrag(const rt::PointerEvent& eventData) override;
    void OnDrag(const rt::PointerEvent& eventData) override;
    void OnEndDrag(const rt::PointerEvent& eventData) override;

    void OnCoverEnter(rt::Node& other);
    void OnCoverExit(rt::Node& other);

  private:
    GameTag_Cover* CoverOf(rt::Node& other) const;
    bool dragging_ = false;
};
