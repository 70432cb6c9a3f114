#pragma once

#include <cstdint>

#include "tools/make-content/Canvas.h"

namespace makecontent {

// How one member is drawn: the same look on the avatar, the reward photos and the thumbnails,
// so a member can be recognised across all of them.
struct FaceLook {
    int hair = 0;       // hairstyle 0..6
    int eyes = 0;       // eye shape 0..3
    int accessory = 0;  // 0 none, 1 earring, 2 glasses, 3 beanie, 4 star sticker, 5 headband
    Colour skin, hairColour, clothes, accent;
};

class FacePainter {
  public:
    static FaceLook LookOf(int member, uint32_t memberColour);

    // Head and shoulders, face centred at (cx, cy), `size` the height of the face.
    // expression: 0 smile, 1 open smile, 2 wink, 3 calm.
    static void Paint(Canvas& canvas, const FaceLook& look, float cx, float cy, float size,
                      int expression);
};

}  // namespace makecontent
