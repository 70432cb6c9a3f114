#pragma once
// A filled ellipse inscribed in its node's rect (shapes of the simulated adverts).
#include "runtime/render/Graphic.h"

namespace rt {

class Disc : public Graphic {
  public:
    Disc() { raycastTarget = false; }
    explicit Disc(Color c) : Disc() { color = c; }
    int segments = 48;
    void Draw(DrawContext& ctx) override;
};

}  // namespace rt
