/*
 * Turns trigger contacts and pointer drags into a piece resting on a tile or gliding back to its
 * tray slot. Contacts keep up the list of tiles under the piece and the holder, which the drag
 * handlers read, so a drop goes wherever the latest contact said. Tiles are told of arrivals and
 * departures through APieceInAndOut, which acts on beingDraggin, so that flag has to be set before
 * a tile is told of a lift.
 */
#include "games/puzzle/jigsaw/GameJigsawPiece.h"

#include "games/puzzle/jigsaw/GameJigsawControl.h"
#include "games/puzzle/jigsaw/GameJigsawGridItem.h"
#include "runtime/core/Node.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/UITriggerArea.h"

void GameJigsawPiece::Awake() {
    if (!myTrigger) myTrigger = node().Get<rt::UITriggerArea>();
    if (myTrigger) {
        myTrigger->onEnter = [this](rt::UITriggerArea& other) { OnTileEnter(other.node()); };
        myTrigger->onExit = [this](rt::UITriggerArea& other) { OnTileExit(other.node()); };
    }
}

void GameJigsawPiece::SetMeUp(const rt::Sprite& sprForMyDisplay, const std::string& crrID,
                              rt::Vec2 size) {
    if (myPIC) {
        myPIC->SetSprite(sprForMyDisplay);
        myPIC->color = rt::Color::White();
    }
    myCorrectCoordinate = crrID;
    myCurrentHolder = nullptr;
    under_.clear();
    beingDraggin = false;
    ShowHighlight(false);
    if (myTrigger) myTrigger->size = size;
    imDragable = true;
}

void GameJigsawPiece::ShowHighlight(bool on) {
    if (pieceHilight) pieceHilight->SetActive(on);
}

void GameJigsawPiece::BackToTray() {
    rt::tw::KillOf(node());
    rt::tw::MoveAnchored(node(), myPositionInPiecesGrid, kBackToTraySeconds);
}

GameJigsawGridItem* GameJigsawPiece::TileOf(rt::Node& other) const {
    // Only a prefixed name counts as a tile: "TILE_0_2" passes, while "PIECE_0_2" or a bare "TILE"
    // gives null, and the contact handlers then do nothing.
    if (other.Name().compare(0, tileNamePrefix.size(), tileNamePrefix) != 0) return nullptr;
    return other.Get<GameJigsawGridItem>();
}

void GameJigsawPiece::OnTileEnter(rt::Node& other) {
    GameJigsawGridItem* tile = TileOf(other);
    if (!tile) return;
    // The old holder is told first, so that a placed piece being dragged off frees it. It stays in
    // under_, since the piece may still overlap it.
    if (myCurrentHolder && myCurrentHolder != tile) myCurrentHolder->APieceInAndOut(*this, false);
    under_.push_back(tile);
    myCurrentHolder = tile;
    tile->APieceInAndOut(*this, true);
}

void GameJigsawPiece::OnTileExit(rt::Node& other) {
    GameJigsawGridItem* tile = TileOf(other);
    if (!tile) return;
    std::erase(under_, tile);
    if (tile != myCurrentHolder) return;
    tile->APieceInAndOut(*this, false);
    // Between two tiles the piece may leave the one it entered last while it still lies on
    // the other: that one holds it again, so a drop there is not lost.
    myCurrentHolder = under_.empty() ? nullptr : under_.back();
    if (myCurrentHolder) myCurrentHolder->APieceInAndOut(*this, true);
}

void GameJigsawPiece::OnBeginDrag(const rt::PointerEvent& eventData) {
    if (!imDragable) return;
    rt::tw::KillOf(node());  // a piece caught on its way back stops there
    node().SetAsLastSibling();
    // The tile it lies on lights up as soon as it is lifted.
    beingDraggin = true;
    // Lifting a placed piece does not free its tile, only leaving it does. Dropped back at once,
    // it finds itself as the previous piece and is not sent to the tray.
    if (myCurrentHolder) myCurrentHolder->APieceInAndOut(*this, true);
    OnDrag(eventData);
}

void GameJigsawPiece::OnDrag(const rt::PointerEvent& eventData) {
    if (!imDragable) return;
    beingDraggin = true;
    // The centre follows the finger; the grab offset is not kept.
    node().SetPosition(eventData.position);
}

void GameJigsawPiece::OnEndDrag(const rt::PointerEvent&) {
    if (!imDragable || !beingDraggin) return;
    GameJigsawGridItem* holder = myCurrentHolder;
    if (!holder) {
        beingDraggin = false;
        ShowHighlight(false);
        BackToTray();
        return;
    }
    node().SetPosition(holder->node().Position());
    if (holder->tileHilight) holder->tileHilight->SetActive(false);
    GameJigsawPiece* previous = holder->stickedPiece;
    // A tile keeps one piece: the one already there goes to its own tray slot and the newcomer
    // takes over.
    if (previous && previous != this) {
        previous->beingDraggin = false;
        previous->ShowHighlight(false);
        previous->BackToTray();
    }
    holder->stickedPiece = this;
    ShowHighlight(false);
    beingDraggin = false;
    // Reported last, when the tile already records the piece and the drag is over.
    if (_CTRL) _CTRL->MorePieceSticked();
}
