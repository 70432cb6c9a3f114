/*
 * Lays equal cells out in rows, taking the column count from the fixed setting or the node's width
 * and the row count from the children, then placing child i by its index.
 */
#include "runtime/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Node.h"

namespace rt {

int GridLayout::ColumnCount(int childCount) const {
    int cols = columns;
    if (cols <= 0) {
        float inner = node().Size().x - padding.left - padding.right;
        float step = cellSize.x + spacing.x;
        // n columns need n cells and n - 1 gaps, so one extra gap is added before dividing: inner
        // 320, cell 100, gap 10 gives 330 / 110 = 3. The small term keeps a quotient just under a
        // whole number from losing a column.
        cols = step > 0 ? int(std::floor((inner + spacing.x) / step + 1e-4f)) : 1;
    }
    cols = std::max(1, cols);
    // Capped at the child count, so a short single row is centred by the columns it really fills.
    return std::max(1, std::min(cols, childCount));
}

Vec2 GridLayout::PreferredSize(int childCount) const {
    if (childCount <= 0) return {padding.left + padding.right, padding.top + padding.bottom};
    int cols = ColumnCount(childCount);
    int rows = (childCount + cols - 1) / cols;
    return {padding.left + padding.right + cols * cellSize.x + (cols - 1) * spacing.x,
            padding.top + padding.bottom + rows * cellSize.y + (rows - 1) * spacing.y};
}

void GridLayout::Arrange() {
    CollectChildren(children_);
    int n = int(children_.size());
    if (n == 0) return;
    int cols = ColumnCount(n);
    int rows = (n + cols - 1) / cols;
    Vec2 own = node().Size();
    float usedW = cols * cellSize.x + (cols - 1) * spacing.x;
    float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
    float innerW = own.x - padding.left - padding.right;
    float innerH = own.y - padding.top - padding.bottom;
    float x0 = padding.left + (innerW - usedW) * AlignX();
    float y0 = padding.top + (innerH - usedH) * AlignY();
    for (int i = 0; i < n; ++i) {
        int col = i % cols, row = i / cols;
        PlaceFromTopLeft(*children_[i], x0 + col * (cellSize.x + spacing.x),
                         y0 + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

}  // namespace rt
