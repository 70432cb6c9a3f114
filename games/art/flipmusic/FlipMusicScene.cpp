// Flip music's scene data: the clock and the pairs found over a board of twenty record tiles,
// four across and five down.
#include "games/art/flipmusic/FlipMusicScene.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "games/art/ArtSceneKit.h"
#include "games/art/flipmusic/GameFlipMusic_Control.h"
#include "games/art/flipmusic/GameFlipMusic_Item.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/core/Math.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
// Centres from the top of the screen, below the overlay's top row.
constexpr int kColumns = 4, kRows = 5;
constexpr float kTile = 150, kTileGap = 18;
constexpr float kBoardTop = -290;
constexpr float kDisc = 112, kGroove = 92, kLabel = 42, kProgress = 138;

// Centres a round image in its parent. The sizes go through int, so the label's 42 gives a
// 42-pixel sprite with a ring 22 thick, one more than its radius of 21.
rt::Image& Disc(rt::Node& parent, const std::string& name, float size, rt::Color color) {
    rt::Node& n = parent.AddUIChild(name);
    n.Place({0.5f, 0.5f}, {0, 0}, {size, size});
    auto& img = n.Add<rt::Image>(color);
    // Discs lie over the tile's button, so they stay out of hit testing and the tap reaches the
    // button beneath.
    img.raycastTarget = false;
    // A ring as thick as its radius is a whole disc, edges anti-aliased all round.
    img.SetSprite(RingSprite(int(size), int(size / 2) + 1));
    return img;
}

// A record on a card: the picked look lights the card, and a ring round the record fills
// while the tile's song plays.
GameFlipMusic_Item& Tile(rt::Node& board, int index, GameFlipMusic_Control& ctrl) {
    // Tiles are numbered row by row: index 7 is column 3, row 1. With a step of 168, the columns
    // are centred at -252, -84, 84 and 252, and the rows run down from -75 to -747, measured from
    // the board's top edge.
    const int col = index % kColumns, row = index / kColumns;
    const float x = (float(col) - (kColumns - 1) / 2.0f) * (kTile + kTileGap);
    const float y = -kTile / 2 - float(row) * (kTile + kTileGap);
    rt::Node& tile = UIButton(board, {.name = "Tile" + std::to_string(index),
                                      .anchor = {0.5f, 1},
                                      .pos = {x, y},
                                      .size = {kTile, kTile},
                                      .color = look::kCard});
    auto& item = tile.Add<GameFlipMusic_Item>();
    // The item sits on the same node as the button, so the captured reference lasts as long as the
    // listener can be called.
    tile.Get<rt::Button>()->AddListener([&item] { item.PickMe(); });

    // As large as the card itself, so it is added before the record and lies behind it; added
    // later it would cover the record.
    rt::Node& picked =
        UIPanel(tile, {.name = "_PedGroup", .size = {kTile, kTile}, .color = look::kAccent});
    picked.Get<rt::Image>()->raycastTarget = false;
    rt::Image& record = Disc(tile, "ImgRecord", kDisc, look::kBackgroundBottom);
    rt::Node& groove = record.node().AddUIChild("ImgGroove");
    groove.Place({0.5f, 0.5f}, {0, 0}, {kGroove, kGroove});
    auto& ring = groove.Add<rt::Image>(look::kCardLight);
    ring.raycastTarget = false;
    ring.SetSprite(RingSprite(int(kGroove), 3));
    rt::Image& label = Disc(record.node(), "ImgLabel", kLabel, look::kGold);
    UILabel(label.node(), {.name = "Glyph",
                           .text = "\u266A",
                           .pos = {0, 2},
                           .size = {kLabel, kLabel},
                           .fontSize = 28,
                           .color = look::kBackgroundBottom});

    rt::Node& progress = tile.AddUIChild("_MProgress");
    progress.Place({0.5f, 0.5f}, {0, 0}, {kProgress, kProgress});
    auto& fill = progress.Add<rt::Image>(look::kGold);
    fill.raycastTarget = false;
    fill.SetSprite(RingSprite(int(kProgress), 9));
    // The ring is drawn whole and revealed by angle. It starts empty, and RunListen runs
    // fillAmount up to 1 over the length of the listen.
    fill.fillMethod = rt::FillMethod::Radial360;
    fill.fillAmount = 0;

    item._PedGroup = &picked;
    item._MProgress = &fill;
    // Both lists grow in step, so a tile's place in them is its board index. The controller's
    // InitThings hands out myItemID from that place, and AnItemPicked looks the tile up by it.
    ctrl._MItems.push_back(&tile);
    ctrl._MScripts.push_back(&item);
    return item;
}
}  // namespace

// Builds the node tree and fills the controller's fields on the way. The tiles have to be in
// _MScripts before the controller's InitThings runs, since that sizes usedSongID and links the
// items by what it finds there.
void BuildFlipMusicScene(rt::Node& root) {
    rt::Node& canvas = gamekit::GameCanvas(root, "CTNGame");
    UIBackground(canvas);
    rt::Node& ctrlNode = canvas.AddUIChild("GameFlipMusic_Control");
    ctrlNode.Stretch();
    auto& ctrl = ctrlNode.Add<GameFlipMusic_Control>();

    rt::Node& play = ctrlNode.AddUIChild("_PlayUI");
    play.Stretch();
    ctrl._PlayUI = &play;
    // Both starting texts are placeholders: MakeANewGame resets the clock, and ShowPairs writes
    // the count as "0 / 10".
    ctrl._TxtTime =
        &artkit::StatPill(play, "_TxtTime", -1, gamekit::GameText("Game/FlipMusic_Time"), "0:00");
    ctrl._TxtPairs =
        &artkit::StatPill(play, "_TxtPairs", 1, gamekit::GameText("Game/FlipMusic_Pairs"), "0");

    rt::Node& board = play.AddUIChild("CTNBoard");
    const float width = kColumns * kTile + (kColumns - 1) * kTileGap;
    const float height = kRows * kTile + (kRows - 1) * kTileGap;
    // The position is the board's centre: 654 by 822 units puts it at -290 - 411 = -701, so that
    // the top edge stays at kBoardTop.
    board.Place({0.5f, 1}, {0, kBoardTop - height / 2}, {width, height});
    for (int i = 0; i < kColumns * kRows; ++i) {
        GameFlipMusic_Item& item = Tile(board, i, ctrl);
        item.ShowPicked(false);
    }

    // The panel hangs under the controller's own node, so its start callback can hold the
    // controller by reference.
    ctrl._Pregame = &artkit::PregamePanel(ctrlNode, 4, gamekit::GameText("App/GameName_1_4"),
                                          gamekit::GameText("Game/Instruction_FlipMusic"),
                                          [&ctrl] { ctrl.MakeANewGame(); });
    // Runs last, once the play area and the pregame panel are both set. MakeANewGame turns _PlayUI
    // on again for itself.
    ctrl.AllContainerToHide();
}
