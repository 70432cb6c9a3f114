#pragma once
// One jigsaw piece: its part of the photo, the tile it belongs on, its tray slot, and the
// drag that carries it over the tiles. Its trigger area meets the tiles' areas; of the tiles
// under it, the one entered last is its holder, where a drop puts it.
#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/input/PointerHandler.h"
#include "runtime/render/Texture.h"

namespace rt {
class Image;
class Node;
class UITriggerArea;
}  // namespace rt

class GameJigsawControl;
class GameJigsawGridItem;

class GameJigsawPiece : public rt::Component, public rt::PointerHandler {
  public:
    GameJigsawControl* _CTRL = nullptr;
    rt::Image* myPIC = nullptr;
    std::string myCorrectCoordinate;
    std::string tileNamePrefix = "TILE_";
    rt::Vec2 myPositionInPiecesGrid;  // the tray slot, an anchored position
    rt::Node* pieceHilight = nullptr;
    GameJigsawGridItem* myCurrentHolder = nullptr;
    rt::UITriggerArea* myTrigger = nullptr;
    bool imDragable = false;
    bool beingDraggin = false;

    static constexpr float kBackToTraySeconds = 0.3f;

    void Awake() override;
    // The picture, the coordinate it belongs at, its size; no holder, no highlight, draggable.
    void SetMeUp(const rt::Sprite& sprForMyDisplay, const std::string& crrID, rt::Vec2 size);
    void ShowHighlight(bool on);
    // Tweens back to the tray slot.
    void BackToTray();

    bool WantsDrag() const override { return imDragable; }
    void OnBeginDrag(const rt::PointerEvent& eventData) override;
    void OnDrag(const rt::PointerEvent& eventData) override;
    void OnEndDrag(const rt::PointerEvent& eventData) override;

    // The contact handlers of the trigger area.
    void OnTileEnter(rt::Node& other);
    void OnTileExit(rt::Node& other);

  private:
    GameJigsawGridItem* TileOf(rt::Node& other) const;
    // The tiles under the piece, in the order it entered them.
    std::vector<GameJigsawGridItem*> under_;
};
