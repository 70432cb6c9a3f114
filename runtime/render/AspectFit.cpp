#include "runtime/render/AspectFit.h"

#include "runtime/core/Node.h"

namespace rt {

Vec2 AspectSize(Vec2 picture, Vec2 frame, AspectMode mode) {
    if (picture.x <= 0 || picture.y <= 0 || frame.x <= 0 || frame.y <= 0) return {};
    const float r = picture.x / picture.y;
    const bool wider = r >= frame.x / frame.y;
    // Fit: a wider picture spans the frame's width; Fill: it spans the frame's height.
    if (wider == (mode == AspectMode::Fit)) return {frame.x, frame.x / r};
    return {r * frame.y, frame.y};
}

void FitInMask(Node& picture, Vec2 pictureSize, const Node& mask, AspectMode mode) {
    Vec2 s = AspectSize(pictureSize, mask.Size(), mode);
    if (s.x > 0) picture.SetSize(s);
}

}  // namespace rt
