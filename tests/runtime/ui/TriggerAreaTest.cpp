/*
 * Tests when overlapping trigger areas report entering and leaving, as pieces are dragged, hidden,
 * destroyed or filtered by layer. Box creates a node with an area and hooks it to a shared log,
 * and tests compare that log after stepping frames. An overlap is reported from both sides, so one
 * pair adds two entries on entering and two on leaving.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "runtime/ui/Draggable.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/UITriggerArea.h"

using namespace rt;
using ::testing::UnorderedElementsAre;

namespace {
// An entry reads as the reporting area's name, a plus for entering or a minus for leaving, then
// the other area's name.
struct Log {
    std::vector<std::string> events;
    // The handlers keep the addresses of this log and of the area, so the log must stay in place
    // for as long as areas can report.
    void Watch(UITriggerArea& a) {
        a.onEnter = [this, &a](UITriggerArea& o) {
            events.push_back(a.node().Name() + "+" + o.node().Name());
        };
        a.onExit = [this, &a](UITriggerArea& o) {
            events.push_back(a.node().Name() + "-" + o.node().Name());
        };
    }
};
}  // namespace

class TriggerAreaTest : public UiFixture {
  protected:
    // The box covers lowerLeft to lowerLeft + size in canvas units, which makes overlaps easy to
    // work out from the arguments.
    Node& Box(const std::string& name, Vec2 lowerLeft, Vec2 size) {
        Node& n = canvas->AddUIChild(name);
        n.Place({0, 0}, lowerLeft, size, {0, 0});
        n.Add<Image>();
        log.Watch(n.Add<UITriggerArea>());
        return n;
    }
    Log log;
};

TEST_F(TriggerAreaTest, ADraggedPieceEntersAndLeavesATileOnce) {
    Node& tile = Box("TILE_0_0", {400, 400}, {200, 200});
    Node& piece = Box("PIECE", {100, 100}, {100, 100});
    auto& drag = piece.Add<Draggable>();
    std::vector<Vec2> begins, ends;
    int moves = 0;
    drag.onBeginDrag = [&](const PointerEvent& e) { begins.push_back(e.position); };
    drag.onDrag = [&](const PointerEvent&) { ++moves; };
    drag.onEndDrag = [&](const PointerEvent& e) { ends.push_back(e.position); };
    // Piece covers 100..200 and the tile 400..600, so the first frame must report nothing.
    Frames(1);
    EXPECT_TRUE(log.events.empty());

    // Grab the piece 20 units right of its corner and wander about over the tile.
    Drag({120, 150}, {450, 450}, 20, false);
    // Continues the same press: the drag above was left unreleased, so no second begin may be
    // reported.
    MoveTo({450, 450}, {520, 500});
    // The pointer grabbed the piece 20 right of and 50 above its lower-left corner. At (520, 500)
    // that corner is at (500, 450), and 100 of height puts the top at 550.
    EXPECT_EQ(TopLeft(piece), Vec2(500, 550));  // keeps the grab offset
    Push(PointerPhase::Up, {520, 500});
    Frames(3);
    // One entry per side, however many frames the piece spends moving over the tile.
    EXPECT_EQ(log.events, (std::vector<std::string>{"TILE_0_0+PIECE", "PIECE+TILE_0_0"}));
    EXPECT_TRUE(tile.Get<UITriggerArea>()->IsTouching(*piece.Get<UITriggerArea>()));
    ASSERT_EQ(begins.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], Vec2(520, 500));
    EXPECT_GT(moves, 20);

    log.events.clear();
    // The lower-left corner ends at (130, 100), clear of the tile.
    Drag({520, 500}, {150, 150}, 10);
    Frames(3);
    EXPECT_EQ(log.events, (std::vector<std::string>{"TILE_0_0-PIECE", "PIECE-TILE_0_0"}));
}

TEST_F(TriggerAreaTest, HidingOrDestroyingAnAreaEndsItsOverlaps) {
    Node& tile = Box("Tile", {400, 400}, {200, 200});
    Node& piece = Box("Piece", {450, 450}, {50, 50});
    // Spans 300..475, reaching into the tile from 400 and the piece from 450. That makes three
    // overlapping pairs and six entries.
    Box("Other", {300, 300}, {175, 175});  // touches both
    Frames(2);
    EXPECT_EQ(log.events.size(), 6u);

    log.events.clear();
    // Checked without stepping a frame: hiding reports the exits during the call itself.
    piece.SetActive(false);  // at once, to both sides
    EXPECT_THAT(log.events,
                UnorderedElementsAre("Tile-Piece", "Piece-Tile", "Other-Piece", "Piece-Other"));
    Frames(2);
    piece.SetActive(true);
    Frames(1);
    // Four exits plus four entries, as the piece meets the tile and the other box again.
    EXPECT_EQ(log.events.size(), 8u);  // entered again

    log.events.clear();
    // Destroying also reports at once, while both names can still be read; the pair of Piece and
    // Other is untouched.
    tile.Destroy();
    EXPECT_THAT(log.events,
                UnorderedElementsAre("Tile-Piece", "Piece-Tile", "Tile-Other", "Other-Tile"));
    Frames(3);  // the tile is freed: nothing names it any more
    EXPECT_EQ(log.events.size(), 4u);
    piece.SetActive(false);
    // Only Piece and Other still overlapped, so hiding the piece adds their two exits to the four
    // entries.
    EXPECT_EQ(log.events.size(), 6u);
}

TEST_F(TriggerAreaTest, LayerMasksAndAnOwnBoxDecideWhatMeets) {
    Node& tile = Box("Tile", {400, 400}, {200, 200});
    Node& piece = Box("Piece", {450, 450}, {50, 50});
    Node& deco = Box("Deco", {420, 420}, {100, 100});
    tile.Get<UITriggerArea>()->layer = 2;
    piece.Get<UITriggerArea>()->layer = 4;
    // Layers and masks are bit sets: mask 2 matches the tile's layer 2 but not the deco's layer 8.
    piece.Get<UITriggerArea>()->mask = 2;  // pieces meet tiles only
    deco.Get<UITriggerArea>()->layer = 8;
    // Deco overlaps both others in space, but its mask holds just its own bit, so it meets neither
    // of them.
    deco.Get<UITriggerArea>()->mask = 8;
    Frames(1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"Tile+Piece", "Piece+Tile"}));

    // A box of its own (centred 200 units left of the pivot) leaves the tile behind.
    log.events.clear();
    auto* area = piece.Get<UITriggerArea>();
    // The pivot at (450, 450) plus the offset gives a centre of (250, 475). Half of 20 to each
    // side makes 240..260 by 465..485, left of the tile's edge at 400, although the node itself
    // has not moved.
    area->size = {20, 20};
    area->offset = {-200, 25};
    Frames(1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"Tile-Piece", "Piece-Tile"}));
    Vec2 lo, hi;
    area->Bounds(lo, hi);
    EXPECT_EQ(lo, Vec2(240, 465));
    EXPECT_EQ(hi, Vec2(260, 485));
}
