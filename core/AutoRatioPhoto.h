#pragma once
// Fits a picture inside its mask: the whole picture shows, touching two opposite sides of
// the mask, with its aspect ratio kept.
#include "runtime/core/Component.h"

namespace rt {
class Node;
class Texture;
}  // namespace rt

class AutoRatioPhoto : public rt::Component {
  public:
    rt::Node* theMaskRect = nullptr;   // the frame the picture must fit in
    rt::Node* thePhotoRect = nullptr;  // the picture's own rectangle

    // Nothing for no picture.
    void ReshapeRatio(const rt::Texture* theTexture2D);
    // The same for a picture of that size in pixels.
    void ReshapeRatio(rt::Vec2 pictureSize);
    // The size a picture of pictureSize takes inside a mask of maskSize.
    static rt::Vec2 FittedSize(rt::Vec2 pictureSize, rt::Vec2 maskSize);
};
