#pragma once
// A circle collider; by default it encloses the larger side of the node's sprite (or rect).
#include "runtime/physics/Collider2D.h"

namespace rt {

class CircleCollider2D : public Collider2D {
  public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float r) : radius(r) {}
    // In the node's space; zero means half the larger side of the automatic size.
    float radius = 0;

  protected:
    ColliderShape Describe(const Affine& toBody) const override;
};

}  // namespace rt
