#pragma once
// Cutting a picture into a grid of equal pieces (jigsaw pieces from a photo).
#include <memory>
#include <vector>

#include "runtime/render/Texture.h"

namespace rt {

// columns x rows sprites, index row x columns + column. Row 0 is the bottom strip: piece
// (c, r) has its lower-left corner at (c x pw, r x ph) in picture coordinates that start at
// the lower-left corner, with pw = width / columns and ph = height / rows in whole pixels
// (leftover pixels at the right and top are not used). Pivots at the pieces' centres.
std::vector<Sprite> CutGrid(const std::shared_ptr<Texture>& picture, int columns, int rows,
                            float pixelsPerUnit = 100);

}  // namespace rt
