#pragma once
// Base of the layouts that place a node's active children in sibling order. A layout
// rebuilds every frame in LateUpdate while it is enabled; a disabled layout leaves its
// children where they are. Children are anchored at the parent's top-left corner.
#include <cstdint>
#include <vector>

#include "runtime/core/Component.h"

namespace rt {

class Node;

enum class ChildAlignment { UpperLeft, UpperCenter, MiddleCenter };

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
  public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    // Places the children at once (after adding, showing or resizing some mid-frame).
    // Does nothing while the layout is disabled.
    void Rebuild();
    void LateUpdate() override;
    // Rebuild by an enclosing layout that measures this one during its own LateUpdate; this
    // layout's LateUpdate then skips the same work.
    void RebuildNested();

  protected:
    virtual void Arrange() = 0;
    // The children that take part: active, not being destroyed, with a rect.
    void CollectChildren(std::vector<Node*>& out) const;
    // Puts a child's top-left corner at offset (x right, y down) from this node's top-left
    // corner, with the given size, keeping the child's pivot.
    static void PlaceFromTopLeft(Node& child, float x, float y, float w, float h);
    // 0 for left/top, 0.5 for centred, along each axis.
    float AlignX() const;
    float AlignY() const;

  private:
    int64_t nestedFrame_ = -1;
};

}  // namespace rt
