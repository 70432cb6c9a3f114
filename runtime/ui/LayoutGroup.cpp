/*
 * Runs a layout's Arrange each frame, unless an enclosing layout has already done so, and turns
 * top-left offsets into anchored positions.
 */
#include "runtime/ui/LayoutGroup.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"

namespace rt {

void LayoutGroup::Rebuild() {
    if (!Enabled() || IsDestroyed()) return;
    Arrange();
}

void LayoutGroup::RebuildNested() {
    Rebuild();
    // The stamp makes this frame's LateUpdate skip; on the next frame the number no longer
    // matches.
    nestedFrame_ = engine().Clock().frameCount;
}

void LayoutGroup::LateUpdate() {
    if (nestedFrame_ == engine().Clock().frameCount) return;
    Rebuild();
}

void LayoutGroup::CollectChildren(std::vector<Node*>& out) const {
    out.clear();
    for (auto& c : node().Children())
        if (c->ActiveSelf() && !c->IsDestroyed() && c->IsUI()) out.push_back(c.get());
}

void LayoutGroup::PlaceFromTopLeft(Node& child, float x, float y, float w, float h) {
    RectLayout& l = child.Layout();
    l.anchorMin = l.anchorMax = {0, 1};
    l.sizeDelta = {w, h};
    // Anchored y points up, hence the minus: x 10, y 20, size 100 by 40 and a centred pivot give
    // (60, -40).
    l.anchoredPosition = {x + l.pivot.x * w, -(y + (1 - l.pivot.y) * h)};
}

float LayoutGroup::AlignX() const {
    return childAlignment == ChildAlignment::UpperLeft ? 0.0f : 0.5f;
}

float LayoutGroup::AlignY() const {
    return childAlignment == ChildAlignment::MiddleCenter ? 0.5f : 0.0f;
}

}  // namespace rt
