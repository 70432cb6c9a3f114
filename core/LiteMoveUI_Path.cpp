/*
 * Each LateUpdate either steps the node towards the current path point or, once it is there,
 * advances pCOUNT.
 */
#include "core/LiteMoveUI_Path.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"

namespace {
rt::Vec2 MoveTowards(rt::Vec2 from, rt::Vec2 to, float maxStep) {
    rt::Vec2 d = to - from;
    float len = d.Length();
    // Returning the target itself prevents overshooting and lets the arrival test succeed next
    // frame.
    if (len <= maxStep || len == 0) return to;
    return from + d * (maxStep / len);
}
}  // namespace

void LiteMoveUI_Path::ResetToFirstPoint() {
    pCOUNT = 0;
    if (!_PathPoint.empty()) node().SetAnchoredPosition(_PathPoint[0]);
}

void LiteMoveUI_Path::LateUpdate() {
    if (!_ENABLE || pCOUNT < 0 || pCOUNT >= int(_PathPoint.size())) return;
    rt::Node& n = node();
    rt::Vec2 target = _PathPoint[size_t(pCOUNT)];
    // The squared distance is compared, so 1e-10 means within 0.00001 units.
    if ((n.AnchoredPosition() - target).LengthSq() >= 1e-10f) {
        n.SetAnchoredPosition(
            MoveTowards(n.AnchoredPosition(), target, _SPEED * rt::Time().deltaTime));
        return;
    }
    ++pCOUNT;
    if (pCOUNT >= int(_PathPoint.size())) {
        if (_LoopMove)
            pCOUNT = 0;
        else
            _ENABLE = false;
        // Invoked after the index and _ENABLE are settled, so a handler can reset and restart the
        // path without being overruled.
        _EVEndPosition.Invoke();
    }
}
