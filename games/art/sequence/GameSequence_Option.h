#pragma once
// A title card of the sequence board. Dragged, it follows the finger and lights the unnamed block
// it hovers; dropped on that block it names it and hides, dropped elsewhere it glides home.
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/input/PointerHandler.h"

namespace rt {
class Text;
class UITriggerArea;
}  // namespace rt
class GameSequence_Block;

class GameSequence_Option : public rt::Component, public rt::PointerHandler {
  public:
    static constexpr float kHomeSeconds = 0.2f;

    // Whether a drag may start now, and the drop: true when the card named a block.
    std::function<bool()> canDrag;
    std::function<bool(GameSequence_Option& card)> onDropped;
    rt::Text* oName = nullptr;
    rt::Vec2 myOriginPostion{};  // home, as an anchored position
    GameSequence_Block* myCurrentTARGET = nullptr;
    std::string _Label_BlockName = "BLOCK";
    rt::UITriggerArea* myArea = nullptr;

    void Awake() override;
    void SetTitle(const std::string& title);
    const std::string& Title() const { return title_; }
    void MoveToMyOriginPostion(bool tween = true);

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const rt::PointerEvent& e) override;
    void OnDrag(const rt::PointerEvent& e) override;
    void OnEndDrag(const rt::PointerEvent& e) override;

  private:
    void TriggerEnter(rt::Node& other);
    void TriggerExit(rt::Node& other);
    void SetTarget(GameSequence_Block* block);
    GameSequence_Block* BlockOf(rt::Node& other) const;

    std::string title_;
    bool dragging_ = false;
    rt::Vec2 grab_{};
    std::vector<GameSequence_Block*> under_;  // unnamed blocks the card overlaps, oldest first
};
