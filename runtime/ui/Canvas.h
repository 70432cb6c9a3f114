#pragma once
// Marks its node as the root of a user-interface layer covering the screen. Canvases draw
// after the world, in ascending sortOrder (then tree order).
#include "runtime/core/Component.h"

namespace rt {

class Canvas : public Component {
  public:
    explicit Canvas(int order = 0) : sortOrder(order) {}
    int sortOrder = 0;
    void Awake() override;
};

// Creates a canvas root under parent.
Node& MakeCanvas(Node& parent, const std::string& name, int sortOrder = 0);

}  // namespace rt
