#pragma once
// A box collider, sized by the node's sprite (or rect) unless a size is given.
#include "runtime/physics/Collider2D.h"

namespace rt {

class BoxCollider2D : public Collider2D {
  public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 boxSize) : size(boxSize) {}
    // In the node's space; zero means the automatic size, centred on the sprite.
    Vec2 size{0, 0};

  protected:
    ColliderShape Describe(const Affine& toBody) const override;
};

}  // namespace rt
