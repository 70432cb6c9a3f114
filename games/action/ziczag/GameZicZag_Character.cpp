/*
 * Raises the current block on entry and never lowers it, so leaving that block means no higher one
 * was entered first; leaving another hands its parent, the pooled node, to the controller for
 * reuse.
 */
#include "games/action/ziczag/GameZicZag_Character.h"

#include "games/action/ziczag/GameZicZag_Control.h"
#include "runtime/core/Node.h"

void GameZicZag_Character::OnTriggerEnter2D(rt::Node& other) {
    if (!_ENABLE || other.Name() != _MatchedNames) return;
    if (!_MyCurrentPathBlock || other.Position().y > _MyCurrentPathBlock->Position().y)
        _MyCurrentPathBlock = &other;
}

void GameZicZag_Character::OnTriggerExit2D(rt::Node& other) {
    if (!_ENABLE || other.Name() != _MatchedNames || !_CONTROL) return;
    if (&other == _MyCurrentPathBlock) {
        _CONTROL->YouFailed();  // off the path
    } else if (other.Parent()) {
        _CONTROL->ABlockPasses(*other.Parent());
    }
}
