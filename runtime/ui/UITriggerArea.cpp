/*
 * Connects an area to the engine's trigger system: enabling registers it and disabling removes it,
 * which also ends its overlaps, while the touch query reads the contacts of the last test and
 * computes nothing new.
 */
#include "runtime/ui/UITriggerArea.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/ui/UITriggerSystem.h"

namespace rt {

void UITriggerArea::Bounds(Vec2& min, Vec2& max) const {
    Rect r = node().LocalRect();
    if (size.x != 0 || size.y != 0)
        r = {offset.x - size.x * 0.5f, offset.y - size.y * 0.5f, size.x, size.y};
    // All four corners are transformed because on a rotated node any of them can be the extreme: a
    // 2 by 2 box turned 45 degrees gets bounds about 2.83 wide.
    Affine m = node().WorldMatrix();
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}),
                 m.Apply({r.x, r.y + r.h})};
    min = max = c[0];
    for (const Vec2& p : c) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
}

bool UITriggerArea::IsTouching(const UITriggerArea& other) const {
    Engine* e = Engine::Current();
    UITriggerSystem* s = e ? UITriggerSystem::Find(*e) : nullptr;
    return s && s->Touching(*this, other);
}

void UITriggerArea::OnEnable() {
    UITriggerSystem::Of(engine()).Add(*this);
}

void UITriggerArea::OnDisable() {
    // Uses Find rather than Of, so that disabling an area does not create a system.
    if (Engine* e = Engine::Current())
        if (UITriggerSystem* s = UITriggerSystem::Find(*e)) s->Remove(*this);
}

}  // namespace rt
