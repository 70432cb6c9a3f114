/*
 * Turns a card's drag and its overlaps with blocks into one lit target at a time. Entering a free
 * block makes it the target, and leaving it falls back to the newest one still under the card. On
 * release onDropped decides: a refused card goes home.
 */
#include "games/art/sequence/GameSequence_Option.h"

#include <algorithm>

#include "games/art/sequence/GameSequence_Block.h"
#include "runtime/core/Node.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UITriggerArea.h"

void GameSequence_Option::Awake() {
    if (!myArea) myArea = node().Get<rt::UITriggerArea>();
    if (!myArea) return;
    myArea->onEnter = [this](rt::UITriggerArea& other) { TriggerEnter(other.node()); };
    myArea->onExit = [this](rt::UITriggerArea& other) { TriggerExit(other.node()); };
}

void GameSequence_Option::SetTitle(const std::string& title) {
    title_ = title;
    if (oName) oName->SetText(title);
}

// Also ends a drag in progress and unlights its target, so a card dealt for a new round carries
// nothing over.
void GameSequence_Option::MoveToMyOriginPostion(bool tween) {
    rt::tw::KillOf(node());
    dragging_ = false;
    SetTarget(nullptr);
    under_.clear();
    if (tween)
        rt::tw::MoveAnchored(node(), myOriginPostion, kHomeSeconds);
    else
        node().SetAnchoredPosition(myOriginPostion);
}

GameSequence_Block* GameSequence_Option::BlockOf(rt::Node& other) const {
    if (other.Name() != _Label_BlockName) return nullptr;
    return other.Get<GameSequence_Block>();
}

void GameSequence_Option::SetTarget(GameSequence_Block* block) {
    if (myCurrentTARGET && myCurrentTARGET != block) myCurrentTARGET->ChangeTouching(false);
    myCurrentTARGET = block;
    if (block) block->ChangeTouching(true);
}

void GameSequence_Option::TriggerEnter(rt::Node& other) {
    GameSequence_Block* block = BlockOf(other);
    // Without the drag test, a card gliding home would light the blocks it passes over.
    if (!dragging_ || !block || block->imNamed || !block->editable) return;
    under_.push_back(block);
    SetTarget(block);
}

void GameSequence_Option::TriggerExit(rt::Node& other) {
    GameSequence_Block* block = BlockOf(other);
    if (!block) return;
    std::erase(under_, block);
    if (block != myCurrentTARGET) return;
    // Still over another unnamed block: that one is the target again.
    GameSequence_Block* next = nullptr;
    // Newest first: after entering A and then B, leaving B lights A again.
    for (auto it = under_.rbegin(); it != under_.rend() && !next; ++it)
        if (!(*it)->imNamed) next = *it;
    SetTarget(next);
}

void GameSequence_Option::OnBeginDrag(const rt::PointerEvent& e) {
    if (!canDrag || !canDrag()) return;
    rt::tw::KillOf(node());
    dragging_ = true;
    under_.clear();
    node().SetAsLastSibling();
    // From where the finger went down, so the card does not lag by the drag threshold.
    grab_ = node().Position() - e.pressPosition;
}

void GameSequence_Option::OnDrag(const rt::PointerEvent& e) {
    if (!dragging_) return;
    node().SetPosition(e.position + grab_);
}

void GameSequence_Option::OnEndDrag(const rt::PointerEvent&) {
    if (!dragging_) return;
    dragging_ = false;
    // Cleared directly and not through SetTarget, which would unlight the block: the controller
    // finds the drop's target by that touched mark and puts the marks out itself.
    myCurrentTARGET = nullptr;
    under_.clear();
    if (onDropped && onDropped(*this)) return;
    MoveToMyOriginPostion();
}
