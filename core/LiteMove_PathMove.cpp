/*
 * Walks the node through its path points in LateUpdate, one step per frame, and wraps to the first
 * point after the last.
 */
#include "core/LiteMove_PathMove.h"

#include <algorithm>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"

void LiteMove_PathMove::ResetToFirstPoint() {
    pCOUNT = 0;
    if (!_PathPoint.empty()) node().SetLocalPosition(_PathPoint[0]);
}

void LiteMove_PathMove::ReverseMyPoint() {
    std::reverse(_PathPoint.begin(), _PathPoint.end());
    ResetToFirstPoint();
}

void LiteMove_PathMove::LateUpdate() {
    if (!_ENABLE || _PathPoint.empty()) return;
    // Restarts the round if the index no longer fits the list, for instance after points were
    // removed.
    if (pCOUNT < 0 || pCOUNT >= int(_PathPoint.size())) pCOUNT = 0;
    rt::Node& n = node();
    rt::Vec2 at = n.LocalPosition(), target = _PathPoint[size_t(pCOUNT)];
    rt::Vec2 d = target - at;
    if (d.LengthSq() >= 1e-10f) {
        float step = _SPEED * rt::Time().deltaTime, len = d.Length();
        n.SetLocalPosition(len <= step ? target : at + d * (step / len));
        return;
    }
    // With three points, index 2 is followed by 0.
    pCOUNT = (pCOUNT + 1) % int(_PathPoint.size());
}
