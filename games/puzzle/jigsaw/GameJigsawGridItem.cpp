#include "games/puzzle/jigsaw/GameJigsawGridItem.h"

#include "games/puzzle/jigsaw/GameJigsawPiece.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Image.h"

void GameJigsawGridItem::SetMeUp(rt::Color bCOL, const std::string& bID) {
    if (myBackground) myBackground->color = bCOL;
    myCoordinate = bID;
    stickedPiece = nullptr;
    if (tileHilight) tileHilight->SetActive(false);
}

void GameJigsawGridItem::APieceInAndOut(GameJigsawPiece& thePIECE, bool getIn) {
    // Only the piece in the player's hand lights anything up; pieces that fly back to the
    // tray or reappear after the watch pass over tiles without a flicker.
    const bool show = getIn && thePIECE.beingDraggin;
    if (tileHilight) tileHilight->SetActive(show);
    if (stickedPiece) stickedPiece->ShowHighlight(show);
    if (!getIn && stickedPiece == &thePIECE && thePIECE.beingDraggin) {
        // Dragging a placed piece off its tile frees the tile.
        thePIECE.ShowHighlight(false);
        stickedPiece = nullptr;
    }
}
