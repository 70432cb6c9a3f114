/*
 * Animates from an age that OnEnable resets, so a reused node starts over.
 */
#include "games/action/ActionPuff.h"

#include <algorithm>
#include <vector>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/render/SpriteRenderer.h"

void ActionPuff::OnEnable() {
    age_ = 0;
    Apply(0);
}

void ActionPuff::Update() {
    age_ += rt::Time().deltaTime;
    Apply(lifetime > 0 ? std::min(1.0f, age_ / lifetime) : 1);
}

void ActionPuff::Apply(float t) {
    float ease = 1 - (1 - t) * (1 - t);
    node().SetLocalScale(startScale + (endScale - startScale) * ease);
    std::vector<rt::SpriteRenderer*> sprites;
    node().GetInChildren(sprites);
    for (rt::SpriteRenderer* s : sprites) s->color.a = startAlpha * (1 - t);
}
