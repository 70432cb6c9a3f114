#pragma once
// Clips the node's children (and itself) to its rect, rotated or not; pointers outside
// the rect do not reach the children.
#include "runtime/core/Component.h"

namespace rt {

class Mask : public Component {
  public:
    bool showGraphic = true;  // draw the node's own graphic under the children
};

}  // namespace rt
