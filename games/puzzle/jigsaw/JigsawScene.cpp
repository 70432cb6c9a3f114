// The jigsaw's scene data: the grid frame at the top with the viewer over it, the tray of
// pieces below, the help button at the bottom, and the pools of 24 tiles and 24 pieces.
#include "games/puzzle/jigsaw/JigsawScene.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "games/frame/GameSceneKit.h"
#include "games/puzzle/PuzzleSceneKit.h"
#include "games/puzzle/jigsaw/GameJigsawControl.h"
#include "games/puzzle/jigsaw/GameJigsawGridItem.h"
#include "games/puzzle/jigsaw/GameJigsawPiece.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UITriggerArea.h"

using namespace puzzlekit;

namespace {
// The grid has the 16:10 of the photos (1000 x 625), as wide as the screen allows with a margin.
constexpr rt::Vec2 kGridSize{660, 412.5f};
// The frame is 412.5 high, so it reaches from -153.75 down to -566.25.
constexpr float kGridY = -360;  // centre, from the top: just under the overlay's header
// The tray is the grid spread by 2 %, below it with room for the instruction between.
constexpr rt::Vec2 kTraySize{kGridSize.x * 1.02f + 16, kGridSize.y * 1.02f + 16};
// The tray is 436.75 high and so spans about -643.6 to -1080.4.
constexpr float kTrayY = -862;
// At 64 high the label runs from -580 to -644, which just fits the gap between the grid's lower
// edge and the tray.
constexpr float kInstructionY = -612;
constexpr rt::Vec2 kHelpSize{360, 96};
constexpr float kHelpY = 92;  // from the bottom: the jigsaw has no hearts bar
// Tiles meet pieces through a small area at their centre, so the holder is the tile under the
// centre of the piece (the finger), never a neighbour it only grazes.
constexpr rt::Vec2 kTileTargetSize{6, 6};
// Separate bits, so each side can name the other as its mask: tiles look for pieces and pieces for
// tiles, not for their own kind.
constexpr uint32_t kTileLayer = 2, kPieceLayer = 4;

const rt::Color kTileA = rt::Color::Hex(0x3A3373), kTileB = rt::Color::Hex(0x4A4290);

// Builds the tiles and pieces once, parked under an inactive node, and lists them in the
// controller's two pools. One tile and one piece are made per pass, so both lists have the same
// length.
void BuildPools(rt::Node& canvas, GameJigsawControl& ctrl) {
    rt::Node& idle = canvas.AddUIChild("_PoolIdleCTN");
    idle.Place(kCentre, {0, 0}, {10, 10});
    idle.SetActive(false);
    ctrl._PoolIdleCTN = &idle;
    for (int i = 0; i < GameJigsawControl::kPoolSize; ++i) {
        // The bare name lacks the underscore of "TILE_", so a piece does not take this node for a
        // tile until it is renamed with the prefix.
        rt::Node& tile = idle.AddUIChild("TILE");
        auto& item = tile.Add<GameJigsawGridItem>();
        item.myBackground = &tile.Add<rt::Image>(kTileA);
        // The background and the highlights take no pointer hits; otherwise they could catch a
        // press meant for a piece.
        item.myBackground->raycastTarget = false;
        rt::Node& hi = tile.AddUIChild("tileHilight");
        hi.Stretch();
        hi.Add<rt::Image>(rt::Color{1, 1, 1, 0.4f}).raycastTarget = false;
        item.tileHilight = &hi;
        auto& area = tile.Add<rt::UITriggerArea>();
        area.size = kTileTargetSize;
        area.layer = kTileLayer;
        area.mask = kPieceLayer;
        ctrl._PoolGridTile.push_back(&tile);

        rt::Node& pieceNode = idle.AddUIChild("PIECE");
        auto& piece = pieceNode.Add<GameJigsawPiece>();
        piece.myPIC = &pieceNode.Add<rt::Image>(rt::Color::White());
        rt::Node& phi = pieceNode.AddUIChild("pieceHilight");
        phi.Stretch();
        phi.Add<rt::Image>(look::kAccent.WithAlpha(0.4f)).raycastTarget = false;
        piece.pieceHilight = &phi;
        // Its size comes later from SetMeUp. A piece 165 wide touches a tile's 6 wide target up to
        // 82.5 + 3 = 85.5 from the tile's centre, so halfway between two tiles 165 apart there is
        // a band 6 wide where it touches both; that is when the piece's under_ list holds two.
        auto& parea = pieceNode.Add<rt::UITriggerArea>();
        parea.layer = kPieceLayer;
        parea.mask = kTileLayer;
        piece.myTrigger = &parea;
        ctrl._PoolPieces.push_back(&pieceNode);
    }
}
}  // namespace

// Adds the controller first, then hands it each node as it is built. The order of siblings
// matters, as later ones draw over earlier ones, and parts that have to wait for their moment
// start inactive.
void BuildJigsawScene(rt::Node& root) {
    auto& ctrl = gamekit::AddControl<GameJigsawControl>(root, "GameJigsawControl");
    ctrl._GRID_ColorsForTile = {kTileA, kTileB};

    auto [canvas, play] = BuildStageScreen(root, ctrl);
    rt::Node& level = UILabel(play, {.name = "_TxtLevel",
                                     .anchor = kTop,
                                     .pos = {0, -64},
                                     .size = {300, 60},
                                     .fontSize = look::kHeadingSize,
                                     .color = look::kGold});
    level.Get<rt::Text>()->bold = true;
    ctrl._TxtLevel = level.Get<rt::Text>();

    rt::Node& frame = UIPanel(play, {.name = "_GRID_Frame",
                                     .anchor = kTop,
                                     .pos = {0, kGridY},
                                     .size = kGridSize,
                                     .color = look::kPanel,
                                     .radius = 0});
    frame.Get<rt::Image>()->raycastTarget = false;
    ctrl._GRID_Frame = &frame;
    rt::Node& tiles = frame.AddUIChild("_TableTile");
    tiles.Stretch();
    ctrl._TableTile = &tiles;
    // Added after _TableTile so that the photo covers the tiles while it is shown.
    rt::Node& viewer = frame.AddUIChild("_GRID_WatchCTN");
    ctrl._GRID_WatchCTN = &viewer;
    viewer.Stretch();
    rt::Node& photo = viewer.AddUIChild("_GRID_Photo");
    photo.Stretch();
    ctrl._GRID_Photo = &photo.Add<rt::Image>(look::kCard);
    ctrl._GRID_Photo->raycastTarget = false;
    rt::Node& bar = UIPanel(viewer, {.name = "CTNTimeBar",
                                     .anchor = {0.5f, 0},
                                     .pos = {0, 8},
                                     .size = {kGridSize.x, 16},
                                     .color = look::kPanel,
                                     .radius = 8});
    bar.Get<rt::Image>()->raycastTarget = false;
    rt::Node& fill = UIPanel(bar, {.name = "_GRID_TimeProgress",
                                   .size = {kGridSize.x, 16},
                                   .color = look::kGold,
                                   .radius = 8});
    ctrl._GRID_TimeProgress = fill.Get<rt::Image>();
    ctrl._GRID_TimeProgress->raycastTarget = false;
    ctrl._GRID_TimeProgress->fillMethod = rt::FillMethod::Horizontal;
    viewer.SetActive(false);

    rt::Node& instruction = UILabel(play, {.name = "_PIE_Instruction",
                                           .text = gamekit::GameText("App/JigsawInstruction"),
                                           .anchor = kTop,
                                           .pos = {0, kInstructionY},
                                           .size = {660, 64}});
    instruction.SetActive(false);
    ctrl._PIE_Instruction = &instruction;

    // Comes after the frame among the children of play, so pieces dragged up out of the tray draw
    // over the tiles and not behind them.
    rt::Node& tray = UIPanel(play, {.name = "_PIE_CTN",
                                    .anchor = kTop,
                                    .pos = {0, kTrayY},
                                    .size = kTraySize,
                                    .color = look::kCard.WithAlpha(0.55f),
                                    .radius = 18});
    tray.Get<rt::Image>()->raycastTarget = false;
    ctrl._PIE_CTN = &tray;
    rt::Node& pieces = tray.AddUIChild("_TablePiece");
    // As large as the grid itself and centred, which leaves a rim of 14.6 at the sides and about
    // 12.1 above and below.
    pieces.Place(kCentre, {0, 0}, kGridSize);
    ctrl._TablePiece = &pieces;
    tray.SetActive(false);

    // Centred at -612 and 960 high, the cover spans -132 to -1092, enough to hide both the grid
    // and the tray.
    ctrl._GRID_Loading =
        &LoadingCover(play, "_GRID_Loading", kTop, {0, -612}, {kTraySize.x + 20, 960});

    // The click handler outlives this function, but ctrl refers to the component itself and not to
    // a local, so the capture holds for as long as the component does.
    ctrl._BTNHelp =
        &PriceButton(play, "_BTNHelp", gamekit::GameText("App/WatchPhoto"), ctrl._PriceOfHelping,
                     kBottom, {0, kHelpY}, kHelpSize, [&ctrl] { ctrl.ClickHelp(); });
    ctrl._BTNHelp->SetActive(false);
    ctrl._TestButton = &UIButton(play, {.name = "ClickLoadTestStage",
                                        .label = "TEST",
                                        .anchor = {0, 0},
                                        .pos = {80, 60},
                                        .size = {120, 64},
                                        .color = look::kCardLight,
                                        .onClick = [&ctrl] { ctrl.ClickLoadTestStage(); },
                                        .fontSize = 24});
    ctrl._TestButton->SetActive(false);
    // The viewer, tray, instruction, help and test button were also switched off one by one, so
    // turning play on later does not bring them up with it.
    play.SetActive(false);

    BuildPregame(canvas, ctrl, "App/GameName_2_6", "PICTURES/GameIcon_2_6.png");
    // 528 x 330 has the same 1.6 ratio as the grid's 660 x 412.5.
    CompletionPanel done = BuildCompletion(canvas, ctrl, {528, 330});
    ctrl._CPLPhoto = done.photo;
    AddCompletionButton(done, {.name = "ClickSavePhoto",
                               .term = "App/SaveToGallery",
                               .color = look::kAccentAlt,
                               .onClick = [&ctrl] { ctrl.ClickSavePhoto(); },
                               .fontSize = 28});
    BuildPools(canvas, ctrl);
}
