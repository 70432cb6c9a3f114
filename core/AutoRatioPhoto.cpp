/*
 * Sizes the photo node from the picture's aspect ratio and the mask's current size, and leaves it
 * alone when a node or a usable picture size is missing.
 */
#include "core/AutoRatioPhoto.h"

#include "runtime/core/Node.h"
#include "runtime/render/Texture.h"

void AutoRatioPhoto::ReshapeRatio(const rt::Texture* theTexture2D) {
    if (!theTexture2D) return;
    ReshapeRatio(rt::Vec2{float(theTexture2D->Width()), float(theTexture2D->Height())});
}

void AutoRatioPhoto::ReshapeRatio(rt::Vec2 pictureSize) {
    if (!theMaskRect || !thePhotoRect) return;
    if (pictureSize.x <= 0 || pictureSize.y <= 0) return;
    thePhotoRect->SetSize(FittedSize(pictureSize, theMaskRect->Size()));
}

rt::Vec2 AutoRatioPhoto::FittedSize(rt::Vec2 pictureSize, rt::Vec2 maskSize) {
    if (pictureSize.x <= 0 || pictureSize.y <= 0 || maskSize.y <= 0) return maskSize;
    float r = pictureSize.x / pictureSize.y;
    // In a 200x100 mask, a 400x100 picture (r = 4) becomes 200x50, and a square one becomes
    // 100x100.
    if (r >= maskSize.x / maskSize.y) return {maskSize.x, maskSize.x / r};
    return {r * maskSize.y, maskSize.y};
}
