#pragma once
// Places the active children in a grid of equal cells, row by row from the upper-left
// corner: a fixed column count, or as many columns as fit the width.
#include <vector>

#include "runtime/core/Math.h"
#include "runtime/ui/LayoutGroup.h"

namespace rt {

class GridLayout : public LayoutGroup {
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int columns = 0;  // 0: flexible, as many as the width allows (at least one)

    // Columns used for the current width and child count.
    int ColumnCount(int childCount) const;
    // Size of the whole grid with its padding for childCount children.
    Vec2 PreferredSize(int childCount) const;

  protected:
    void Arrange() override;

  private:
    std::vector<Node*> children_;
};

}  // namespace rt
