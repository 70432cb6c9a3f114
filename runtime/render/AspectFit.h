#pragma once
// Sizes that keep a picture's aspect ratio within a frame (a photo inside its mask).
#include "runtime/core/Math.h"

namespace rt {

class Node;

enum class AspectMode {
    Fit,  // the whole picture inside the frame, touching two opposite sides
    Fill  // the frame covered, the picture cropped by the frame on two sides
};

// The picture's size in the frame; zero for an empty picture.
Vec2 AspectSize(Vec2 picture, Vec2 frame, AspectMode mode = AspectMode::Fit);

// Sizes a user-interface node (the picture's rect) against the rect of its mask, keeping
// its anchored position; a picture without pixels leaves it as it is.
void FitInMask(Node& picture, Vec2 pictureSize, const Node& mask,
               AspectMode mode = AspectMode::Fit);

}  // namespace rt
