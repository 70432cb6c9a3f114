/*
 * Runs one crossing at a time on a pooled node whose active state doubles as the pool's mark:
 * Launch shows it and so takes it, EndOfPath hides it and so frees it.
 */
#include "games/action/updown/GameUpDown_Monster.h"

#include "core/LiteMove_PathMove.h"
#include "runtime/core/Node.h"

void GameUpDown_Monster::Launch(rt::Vec2 from, rt::Vec2 to, float speed) {
    if (!_Mover) return;
    _Mover->_PathPoint = {from, to};
    _Mover->_SPEED = speed;
    _Mover->ResetToFirstPoint();
    _Mover->ChangeMyStatus(true);
    node().SetActive(true);
}

void GameUpDown_Monster::EndOfPath() {
    node().SetActive(false);
    if (!_Mover) return;
    _Mover->ChangeMyStatus(false);
    _Mover->ResetToFirstPoint();
}

bool GameUpDown_Monster::Free() const {
    return !node().ActiveSelf();
}

void GameUpDown_Monster::LateUpdate() {
    // The path mover loops; the crossing ends the moment the monster reaches the far point.
    if (!_Mover || !_Mover->_ENABLE || _Mover->_PathPoint.size() < 2) return;
    // Compares squared lengths: 1e-8 is a distance of 0.0001.
    if ((node().LocalPosition() - _Mover->_PathPoint.back()).LengthSq() < 1e-8f) EndOfPath();
}
