// The jigsaw: the grid of each stage, the pieces cut from the photo, the drops and the tray,
// completion only when every tile holds its own piece, the watch help, failures and saving.
#include <map>

#include "games/puzzle/jigsaw/GameJigsawControl.h"
#include "games/puzzle/jigsaw/GameJigsawGridItem.h"
#include "games/puzzle/jigsaw/GameJigsawPiece.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/games/puzzle/PuzzleFixture.h"

namespace {

using puzzletest::PuzzleTest;

// The samples sit on both sides of each change of grid (4 and 5, 14 and 15, 29 and 30) and at the
// ends 0 and 125, so a threshold moved by one stage fails here.
TEST(JigsawGrid, GrowsWithTheStage) {
    const std::map<int, std::pair<int, int>> expected = {{0, {3, 3}},  {4, {3, 3}},  {5, {4, 3}},
                                                         {14, {4, 3}}, {15, {4, 4}}, {29, {4, 4}},
                                                         {30, {6, 4}}, {125, {6, 4}}};
    for (auto [stage, grid] : expected) {
        auto g = GameJigsawControl::GridForStage(stage);
        EXPECT_EQ(std::make_pair(g.columns, g.rows), grid) << "stage " << stage;
    }
    EXPECT_EQ(GameJigsawControl::PhotoFile(7), "JIG_007.jpg");
    EXPECT_EQ(GameJigsawControl::PhotoFile(125), "JIG_125.jpg");
    // Centred on the parent, row 0 at the bottom.
    rt::Vec2 p = GameJigsawControl::BlockPosition({100, 50}, 3, 3, 0, 0);
    // Block (0, 0) of a 3 x 3 grid lies one whole block from the centre on both axes: (0 - 1) *
    // 100 = -100 and (0 - 1) * 50 = -50.
    EXPECT_FLOAT_EQ(p.x, -100);
    EXPECT_FLOAT_EQ(p.y, -50);
    // With 4 columns the centre falls between two blocks: column 3 gives (3 - 1.5) * 100 = 150.
    // Halving the columns as integers would put it half a block off.
    p = GameJigsawControl::BlockPosition({100, 50}, 4, 3, 3, 2);
    EXPECT_FLOAT_EQ(p.x, 150);
    EXPECT_FLOAT_EQ(p.y, 50);
}

class JigsawTest : public PuzzleTest {
  protected:
    // Opens the game at the given progress and starts the stage; true once the tray is shown.
    bool StartStage(int progress, int w = 1000, int h = 625) {
        // The saved progress is the stage index, so the same number picks the photo file. Both are
        // in place before the game opens and the stage is checked.
        prefs->SetInt("Puzzle_Progress_6", progress);
        WritePhoto("VYRGame/JigsawPuzzle/" + GameJigsawControl::PhotoFile(progress), w, h);
        OpenGame(6);
        // Past the last stage another dialog takes the place of the pregame panel; the helper then
        // returns false instead of waiting for a tray.
        if (!Active("_Pregame")) return false;
        Ctrl().CheckCurrentStage(true);
        return RunUntil([&] { return Active("_PIE_CTN") && Ctrl().IsPlaying(); }, 8);
    }
    GameJigsawControl& Ctrl() { return Find<GameJigsawControl>(); }
    // The coordinate is "column_row" and must exist in the grid of the open stage: "3_2" is there
    // in 4 x 3 but not in 3 x 3. The component is dereferenced without a check.
    GameJigsawPiece& Piece(const std::string& coordinate) {
        return *Named("PIECE_" + coordinate).Get<GameJigsawPiece>();
    }
    GameJigsawGridItem& Tile(const std::string& coordinate) {
        return *Named("TILE_" + coordinate).Get<GameJigsawGridItem>();
    }
    // Both positions are read at the moment of the call. A piece that is still moving back to the
    // tray has to settle first, or the drag starts from a point it is about to leave.
    void DropOn(GameJigsawPiece& piece, GameJigsawGridItem& tile) {
        Drag(piece.node().Position(), tile.node().Position());
    }
    // Returns copies of the names, in the order of the control's own tile list, so a test can go
    // on using them while it moves pieces.
    std::vector<std::string> Coordinates() {
        std::vector<std::string> out;
        for (GameJigsawGridItem* t : Ctrl()._UsingTILEs) out.push_back(t->myCoordinate);
        return out;
    }
};

TEST_F(JigsawTest, StageZeroShowsTheWholePhotoForFiveSecondsThenTheTray) {
    // StartStage is not used here because it returns only once the tray is shown, which is after
    // the phase this test has to look at.
    prefs->SetInt("Puzzle_Progress_6", 0);
    WritePhoto("VYRGame/JigsawPuzzle/JIG_000.jpg", 1000, 625);
    OpenGame(6);
    ASSERT_TRUE(Active("_Pregame"));
    Ctrl().CheckCurrentStage(true);
    ASSERT_TRUE(RunUntil([&] { return Active("_GRID_WatchCTN"); }));
    EXPECT_FALSE(Active("_PIE_CTN"));
    EXPECT_FALSE(Active("_BTNHelp"));
    EXPECT_TRUE(Active("_PIE_Instruction"));
    // The two waits bracket the five seconds: at 4.8 the photo must still be up, at 5.1 it must be
    // gone and the tray and the help button shown.
    Seconds(4.8f);
    EXPECT_TRUE(Active("_GRID_WatchCTN"));
    Seconds(0.3f);
    EXPECT_FALSE(Active("_GRID_WatchCTN"));
    EXPECT_TRUE(Active("_PIE_CTN"));
    EXPECT_TRUE(Active("_BTNHelp"));
}

TEST_F(JigsawTest, LaterStagesStartWithTheTrayAndCutTheGridFromThePhoto) {
    // 1000 x 625 into 4 x 3: pieces of 250 x 208, one pixel row left over at the top.
    ASSERT_TRUE(StartStage(5));
    EXPECT_FALSE(Active("_GRID_WatchCTN"));
    EXPECT_FALSE(Active("_PIE_Instruction"));
    ASSERT_EQ(Ctrl()._UsingPieces.size(), 12u);
    EXPECT_EQ(Coordinates().front(), "0_0");
    EXPECT_EQ(Coordinates().back(), "3_2");
    // Sprite pixels count down from the top of the photo while rows count up from the bottom, so
    // row r begins at 625 - (r + 1) * 208: 417 for row 0 and 1 for row 2.
    const rt::Sprite& bottomLeft = Piece("0_0").myPIC->sprite;
    EXPECT_FLOAT_EQ(bottomLeft.pixels.w, 250);
    EXPECT_FLOAT_EQ(bottomLeft.pixels.h, 208);
    EXPECT_FLOAT_EQ(bottomLeft.pixels.y, 625 - 208);  // row 0 is the bottom strip
    const rt::Sprite& topRight = Piece("3_2").myPIC->sprite;
    EXPECT_FLOAT_EQ(topRight.pixels.x, 750);
    EXPECT_FLOAT_EQ(topRight.pixels.y, 1);  // the top row of pixels is not used
    // Tiles are a checkerboard, and every piece starts away from its own tile's slot.
    EXPECT_NE(Tile("0_0").myBackground->color, Tile("1_0").myBackground->color);
    EXPECT_EQ(Tile("0_0").myBackground->color, Tile("1_1").myBackground->color);
    for (GameJigsawPiece* p : Ctrl()._UsingPieces) {
        // Slots are spaced slightly wider than tiles, hence the factor 1.02 before the two are
        // compared. A distance of 1 or less would mean the shuffle left a piece in the slot of its
        // own coordinate.
        rt::Vec2 own = Tile(p->myCorrectCoordinate).node().AnchoredPosition() * 1.02f;
        EXPECT_GT(rt::Vec2::Distance(p->myPositionInPiecesGrid, own), 1.0f) << p->node().Name();
        EXPECT_TRUE(p->imDragable);
    }
}

TEST_F(JigsawTest, WidthNotAMultipleOfTheColumnsLosesTheRightmostPixels) {
    ASSERT_TRUE(StartStage(30, 1003, 401));  // 6 x 4: 167 x 100, 1 column and 1 row over
    // Column 5 begins at 5 * 167 = 835 and ends at 1002, one short of the width 1003. Rounding the
    // piece width up to 168 would make the last column reach 1008, outside the photo.
    const rt::Sprite& topRight = Piece("5_3").myPIC->sprite;
    EXPECT_FLOAT_EQ(topRight.pixels.w, 167);
    EXPECT_FLOAT_EQ(topRight.pixels.x + topRight.pixels.w, 1002);
    EXPECT_FLOAT_EQ(topRight.pixels.h, 100);
    EXPECT_FLOAT_EQ(topRight.pixels.y, 1);
    EXPECT_EQ(Ctrl()._UsingTILEs.size(), 24u);
}

TEST_F(JigsawTest, DropsPlaceReplaceAndReturnPieces) {
    ASSERT_TRUE(StartStage(1));
    GameJigsawGridItem& tile = Tile("1_1");
    GameJigsawPiece& right = Piece("1_1");
    GameJigsawPiece& wrong = Piece("0_0");

    // A piece dropped on no tile goes back to its slot.
    rt::Vec2 slot = wrong.myPositionInPiecesGrid;
    Drag(wrong.node().Position(), {360, 660});
    // The way back takes time, so the position is checked after a wait and with a tolerance of
    // half a unit. The slot is an anchored position, so it is compared with the piece's anchored
    // position.
    Seconds(0.4f);
    EXPECT_LT(rt::Vec2::Distance(wrong.node().AnchoredPosition(), slot), 0.5f);

    // Placing on a tile needs no wait: the piece sits on the tile's centre as soon as the drag
    // ends. Piece and tile are compared by Position rather than by their anchored positions.
    DropOn(wrong, tile);
    EXPECT_EQ(tile.stickedPiece, &wrong);
    EXPECT_LT(rt::Vec2::Distance(wrong.node().Position(), tile.node().Position()), 0.5f);
    EXPECT_FALSE(tile.tileHilight->ActiveSelf());

    // The right piece dropped on it sends the wrong one back to its own slot.
    DropOn(right, tile);
    EXPECT_EQ(tile.stickedPiece, &right);
    Seconds(0.4f);
    EXPECT_LT(rt::Vec2::Distance(wrong.node().AnchoredPosition(), slot), 0.5f);
    EXPECT_FALSE(wrong.pieceHilight->ActiveSelf());

    // Dropped back onto the same tile it stays; dragged off into nothing it frees the tile.
    Drag(tile.node().Position(), tile.node().Position() + rt::Vec2{30, 20});
    EXPECT_EQ(tile.stickedPiece, &right);
    EXPECT_LT(rt::Vec2::Distance(right.node().Position(), tile.node().Position()), 0.5f);
    Drag(tile.node().Position(), {360, 660});
    // The tile is free as soon as the piece is released, before its way back to the slot has
    // finished.
    EXPECT_EQ(tile.stickedPiece, nullptr);
    Seconds(0.4f);
    EXPECT_LT(rt::Vec2::Distance(right.node().AnchoredPosition(), right.myPositionInPiecesGrid),
              0.5f);
    EXPECT_FALSE(Active("_CTNCompletion"));
}

TEST_F(JigsawTest, HoverLightsTheTileAndThePieceOnIt) {
    ASSERT_TRUE(StartStage(1));
    GameJigsawGridItem& tile = Tile("2_0");
    DropOn(Piece("0_0"), tile);
    GameJigsawPiece& other = Piece("1_0");
    PointerDown(other.node().Position());
    // The start is kept in a variable because the piece follows the pointer. Reading its position
    // inside the loop would make each of the eight steps start from a moving point; the last step,
    // 8 / 8, ends exactly on the tile.
    rt::Vec2 from = other.node().Position();
    for (int i = 1; i <= 8; ++i) PointerMove(from + (tile.node().Position() - from) * (i / 8.0f));
    EXPECT_TRUE(tile.tileHilight->ActiveSelf());
    EXPECT_TRUE(Piece("0_0").pieceHilight->ActiveSelf());
    // Leaving the tile must clear both highlights while the piece is still held, so this is
    // checked before the pointer goes up.
    PointerMove({360, 660});
    EXPECT_FALSE(tile.tileHilight->ActiveSelf());
    EXPECT_FALSE(Piece("0_0").pieceHilight->ActiveSelf());
    PointerUp({360, 660});
}

TEST_F(JigsawTest, CompletesOnlyWhenEveryTileHoldsItsOwnPiece) {
    ASSERT_TRUE(StartStage(1));
    // Starting from 10 makes the reward visible: completing the stage has to add exactly 5.
    prefs->SetInt("CashSave", 10);
    std::vector<std::string> all = Coordinates();
    // A full grid with two pieces swapped is not complete.
    for (const std::string& c : all) {
        // Only "0_0" and "1_0" trade places; the other seven pieces of the 3 x 3 grid go to their
        // own tiles.
        std::string target = c == "0_0" ? "1_0" : c == "1_0" ? "0_0" : c;
        DropOn(Piece(c), Tile(target));
    }
    // Proves that every drop landed. Without it the stage could count as unfinished merely because
    // a tile was empty.
    for (const std::string& c : all) ASSERT_NE(Tile(c).stickedPiece, nullptr) << c;
    // One second is longer than the 0.6 within which the completion panel appears further down, so
    // a late completion would show here.
    Seconds(1);
    EXPECT_TRUE(Ctrl().IsPlaying());
    EXPECT_EQ(prefs->GetInt("Puzzle_Progress_6", 0), 1);

    // This drop pushes "1_0" off the tile and leaves its own tile empty, so one more drop is
    // needed.
    DropOn(Piece("0_0"), Tile("0_0"));
    EXPECT_TRUE(Ctrl().IsPlaying());  // "1_0" goes back to the tray
    Seconds(0.4f);
    DropOn(Piece("1_0"), Tile("1_0"));
    // Play ends, progress is saved and coins are paid during the last drop itself; the completion
    // panel and the advert are checked after a delay.
    EXPECT_FALSE(Ctrl().IsPlaying());
    EXPECT_EQ(prefs->GetInt("Puzzle_Progress_6", 0), 2);
    EXPECT_EQ(Coins(), 15);
    for (GameJigsawPiece* p : Ctrl()._UsingPieces) EXPECT_FALSE(p->imDragable);
    EXPECT_FALSE(Active("_CTNCompletion"));
    Seconds(0.6f);
    EXPECT_TRUE(Active("_CTNCompletion"));
    EXPECT_TRUE(Active("_BackHomeBTN"));
    EXPECT_EQ(adverts->shown, 1);

    // Saving names the stage just finished, with the photo as it was downloaded.
    Ctrl().ClickSavePhoto();
    Frames(2);
    ASSERT_EQ(gallery->names.size(), 1u);
    EXPECT_EQ(gallery->names[0], "VYR Jigsaw 2");
    EXPECT_EQ(gallery->saved, ReadBytes("VYRGame/JigsawPuzzle/JIG_001.jpg"));
    ASSERT_NE(alerts->Open(), nullptr);
    EXPECT_EQ(alerts->Open()->message, T("Common/SavePhotoSuccess"));
    // The success message is answered first, so that the dialog read below is the one from the
    // failed save.
    alerts->Answer(0);
    gallery->error = "denied";
    Ctrl().ClickSavePhoto();
    Frames(2);
    EXPECT_EQ(alerts->Open()->message, T("Common/SavePhotoFail"));
}

TEST_F(JigsawTest, WatchHelpCostsFiftyCoinsAfterConfirmation) {
    ASSERT_TRUE(StartStage(2));
    // 70 coins pay for one look at 50 and leave 20, too few for the second request at the end of
    // the test.
    prefs->SetInt("CashSave", 70);
    Ctrl().ClickHelp();
    Frames(2);
    ASSERT_NE(alerts->Open(), nullptr);
    EXPECT_NE(alerts->Open()->message.find("50 COINs " + T("Game/HelpJigsaw")), std::string::npos)
        << alerts->Open()->message;
    // Answer takes the index of the button: 0 confirms and 1 declines. Coins are taken only after
    // the confirmation, not when the question opens.
    alerts->Answer(1);  // no
    Frames(2);
    EXPECT_EQ(Coins(), 70);
    EXPECT_FALSE(Active("_GRID_WatchCTN"));

    Ctrl().ClickHelp();
    Frames(2);
    alerts->Answer(0);
    Frames(2);
    EXPECT_EQ(Coins(), 20);
    EXPECT_TRUE(Active("_GRID_WatchCTN"));
    EXPECT_FALSE(Active("_PIE_CTN"));
    Seconds(5.1f);
    EXPECT_FALSE(Active("_GRID_WatchCTN"));
    EXPECT_TRUE(Active("_PIE_CTN"));

    // Without the coins the coin manager refuses: nothing is charged, nothing is shown.
    Ctrl().ClickHelp();
    Frames(2);
    EXPECT_EQ(Coins(), 20);
    EXPECT_FALSE(Active("_GRID_WatchCTN"));
}

TEST_F(JigsawTest, AMissingOrBrokenPhotoAsksToTryAgainAndNeverBuildsTheStage) {
    prefs->SetInt("Puzzle_Progress_6", 3);
    // The file exists under the right name but holds a web page, so checking for existence is not
    // enough: the photo has to decode.
    WriteBytes("VYRGame/JigsawPuzzle/JIG_003.jpg", "<html>not found</html>");
    OpenGame(6);
    Ctrl().CheckCurrentStage(true);
    ASSERT_TRUE(RunUntil([&] { return alerts->Open() != nullptr; }));
    EXPECT_EQ(alerts->Open()->title, T("Common/ConnectionErrorTitle"));
    EXPECT_EQ(alerts->Open()->buttons,
              (std::vector<std::string>{T("Common/TryAgain"), T("Common/Quit")}));
    EXPECT_TRUE(Ctrl()._UsingPieces.empty());
    EXPECT_FALSE(Active("_PIE_CTN"));

    // Try again once the photo is there: the stage goes on.
    WritePhoto("VYRGame/JigsawPuzzle/JIG_003.jpg", 1000, 625);
    // The good photo is written before this answer, because trying again reads the file once more.
    // Stage 3 then gets its 3 x 3 = 9 pieces.
    alerts->Answer(0);
    ASSERT_TRUE(RunUntil([&] { return Active("_PIE_CTN"); }));
    EXPECT_EQ(Ctrl()._UsingPieces.size(), 9u);

    // Quit goes home.
    std::filesystem::remove(std::filesystem::path(content) / "VYRGame/JigsawPuzzle/JIG_003.jpg");
    // Now there is no file at all, and the same dialog is expected as for the broken one.
    Ctrl().CheckCurrentStage(true);
    ASSERT_TRUE(RunUntil([&] { return alerts->Open() != nullptr; }));
    alerts->Answer(1);
    Frames(3);
    EXPECT_EQ(engine->ActiveSceneName(), "Home");
}

TEST_F(JigsawTest, AfterTheLastStageTheNoMoreLevelDialogResetsToStageZero) {
    // 126 is one past the last stage, 125.
    prefs->SetInt("Puzzle_Progress_6", 126);
    OpenGame(6);
    EXPECT_TRUE(Active("_NoMoreLevel"));
    EXPECT_FALSE(Active("_Pregame"));
    engine->FindNode("ClickResetPuzzleProgress")->Get<rt::Button>()->Click();
    Frames(6);
    // The default of -1 tells a stored 0 from a key that was merely deleted.
    EXPECT_EQ(prefs->GetInt("Puzzle_Progress_6", -1), 0);
    EXPECT_EQ(engine->ActiveSceneName(), "GAME_2_6");
    EXPECT_TRUE(Active("_Pregame"));
    // The label counts from one, so stage 0 reads as level 1.
    EXPECT_EQ(Named("_TxtPregameLevel").Get<rt::Text>()->GetText(), "LEVEL 1");
}

}  // namespace
