/*
 * Divides a picture into equal whole-pixel cells and makes one sprite per cell, bottom row first;
 * a null picture or a non-positive count gives an empty vector.
 */
#include "runtime/render/SpriteGrid.h"

namespace rt {

std::vector<Sprite> CutGrid(const std::shared_ptr<Texture>& picture, int columns, int rows,
                            float pixelsPerUnit) {
    std::vector<Sprite> pieces;
    if (!picture || columns <= 0 || rows <= 0) return pieces;
    // Integer division: 100 pixels in 3 columns gives 33.
    const int pw = picture->Width() / columns;
    const int ph = picture->Height() / rows;
    pieces.reserve(size_t(columns) * size_t(rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            pieces.push_back(Sprite::FromLowerLeft(
                picture, {float(c * pw), float(r * ph), float(pw), float(ph)}, pixelsPerUnit));
    return pieces;
}

}  // namespace rt
