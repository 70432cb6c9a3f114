#pragma once
// A rectangle on a user-interface node that reports overlaps with other areas, for
// drag-and-drop games: onEnter(other) once when an overlap starts, onExit(other) once when
// it ends, also when either area is disabled, hidden or destroyed. Overlaps are tested once
// a frame, after LateUpdate and the tweens, on the axis-aligned bounds in canvas units.
// Two areas meet only when each one's mask contains the other's layer.
#include <cstdint>
#include <functional>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {

class UITriggerArea : public Component {
  public:
    uint32_t layer = 1;   // the layer bits this area is on
    uint32_t mask = ~0u;  // the layers it meets
    Vec2 size{0, 0};      // zero: the node's rect; otherwise a box of this size...
    Vec2 offset{0, 0};    // ...centred here, in the node's space relative to its pivot
    std::function<void(UITriggerArea&other)> onEnter, onExit;

    bool Meets(const UITriggerArea& other) const {
        return (mask & other.layer) != 0 && (other.mask & layer) != 0;
    }
    // Bounds of the area in canvas units (lower-left, upper-right).
    void Bounds(Vec2& min, Vec2& max) const;
    // True while this area overlaps other (as of the last test).
    bool IsTouching(const UITriggerArea& other) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rt
