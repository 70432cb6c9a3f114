#pragma once
// One tile of the jigsaw grid: its checkerboard background, its coordinate, the highlight
// shown while a dragged piece hovers over it, and the piece placed on it.
#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {
class Image;
class Node;
}  // namespace rt

class GameJigsawPiece;

class GameJigsawGridItem : public rt::Component {
  public:
    rt::Image* myBackground = nullptr;
    std::string myCoordinate;  // column "_" row
    rt::Node* tileHilight = nullptr;
    GameJigsawPiece* stickedPiece = nullptr;

    void SetMeUp(rt::Color bCOL, const std::string& bID);
    // A piece came over the tile (getIn) or left it.
    void APieceInAndOut(GameJigsawPiece& thePIECE, bool getIn);
};
