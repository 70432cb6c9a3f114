/*
 * Turns pointer events into a pressed flag, a tint and listener calls, all gated by
 * IsInteractable.
 */
#include "runtime/ui/Button.h"

#include "runtime/core/Node.h"
#include "runtime/render/Graphic.h"
#include "runtime/ui/FadeGroup.h"

namespace rt {

void Button::Awake() {
    // A graphic assigned before this runs is kept.
    if (!targetGraphic) targetGraphic = node().Get<Graphic>();
}

bool Button::IsInteractable() const {
    if (!interactable) return false;
    for (const Node* n = &node(); n; n = n->Parent())
        if (auto* g = n->Get<FadeGroup>(); g && !g->interactable) return false;
    return true;
}

void Button::Click() {
    if (!IsInteractable() || !ActiveAndEnabled()) return;
    // Copy: a listener may change the listeners (or load a scene).
    auto fns = listeners_;
    for (auto& f : fns) f();
}

Color Button::CurrentTint() const {
    if (!IsInteractable()) return disabledTint;
    return pressed_ ? pressedTint : normalTint;
}

void Button::OnPointerDown(const PointerEvent&) {
    // Interactability is read here for the tint and again in Click at release, since it may change
    // while the pointer is held.
    pressed_ = IsInteractable();
}
void Button::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
}
void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

}  // namespace rt
