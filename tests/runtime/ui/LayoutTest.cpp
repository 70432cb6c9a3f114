/*
 * Checks where grid and vertical layouts put their children, how a column takes its height from
 * text and rows, and when layouts run. Tests set the layout's public fields, then call Rebuild or
 * step a frame before measuring corners, since positions are stale until then. Canvas y grows
 * upwards, so a child further down has a smaller y and expected tops are found by subtraction.
 */
#include "UiFixture.h"
#include "runtime/ui/GridLayout.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/VerticalLayout.h"

using namespace rt;

namespace {
// A 400x500 panel whose top-left corner is at canvas (100, 1100).
Node& Panel(Node& canvas) {
    // The lower-left corner at (100, 600) plus a height of 500 puts the top at 1100.
    Node& p = canvas.AddUIChild("Panel");
    p.Place({0, 0}, {100, 600}, {400, 500}, {0, 0});
    return p;
}
}  // namespace

TEST_F(UiFixture, GridPlacesSevenChildrenInThreeColumnsWithPaddingAndSpacing) {
    struct Case {
        const char* name;
        int columns;
        ChildAlignment align;
        float x0, y0;  // offset of the first cell from the panel's top-left corner
    };
    // Inner area 370 x 470; three columns use 310 x 166 (cells 100x50, spacing 5x8).
    const Case cases[] = {
        {"fixed, upper left", 3, ChildAlignment::UpperLeft, 10, 30},
        {"flexible, upper left", 0, ChildAlignment::UpperLeft, 10, 30},
        {"upper centre", 3, ChildAlignment::UpperCenter, 40, 30},
        {"middle centre", 3, ChildAlignment::MiddleCenter, 40, 182},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node& panel = Panel(*canvas);
        auto& grid = panel.Add<GridLayout>();
        grid.cellSize = {100, 50};
        grid.spacing = {5, 8};
        // Left, right, top, bottom: 400 - 10 - 20 = 370 and 500 - 30 - 0 = 470. Centring then
        // starts at x 10 + (370 - 310) / 2 = 40 and y 30 + (470 - 166) / 2 = 182, as in the table.
        grid.padding = {10, 20, 30, 0};
        // Zero lets the grid choose as many columns as fit. Four would need 4 * 100 + 3 * 5 = 415
        // of the 370 available, so it also settles on three.
        grid.columns = c.columns;
        grid.childAlignment = c.align;
        std::vector<Node*> kids;
        // Eight children with one hidden leave seven, which fill two rows and put one cell in a
        // third.
        for (int i = 0; i < 8; ++i) {
            Node& k = panel.AddUIChild("Cell" + std::to_string(i));
            k.Place({0.5f, 0.5f}, {0, 0}, {10, 10}, {i * 0.1f, 1 - i * 0.1f});  // any pivot
            if (i == 2)
                k.SetActive(false);  // hidden children take no cell
            else
                kids.push_back(&k);
        }
        grid.Rebuild();
        ASSERT_EQ(kids.size(), 7u);
        for (size_t i = 0; i < kids.size(); ++i) {
            int col = int(i) % 3, row = int(i) / 3;
            Vec2 tl = TopLeft(*kids[i]);
            // A column step is 100 + 5 and a row step 50 + 8. For the upper-left cases kid 4 is in
            // column 1, row 1, so its corner is at (100 + 10 + 105, 1100 - 30 - 58) = (215, 1012).
            EXPECT_NEAR(tl.x, 100 + c.x0 + col * 105, 1e-3) << i;
            EXPECT_NEAR(tl.y, 1100 - c.y0 - row * 58, 1e-3) << i;
            EXPECT_EQ(kids[i]->Size(), Vec2(100, 50));
        }
        // Cells plus padding: 10 + 310 + 20 wide and 30 + 166 + 0 high.
        EXPECT_EQ(grid.PreferredSize(7), Vec2(340, 196));
        // Clears the panel away before the next case builds another of the same name.
        panel.Destroy();
        Frames(1);
    }
}

TEST_F(UiFixture, LayoutRebuildsEveryFrameOnlyWhileEnabled) {
    Node& panel = Panel(*canvas);
    auto& grid = panel.Add<GridLayout>();
    grid.cellSize = {50, 50};
    grid.columns = 2;
    Node& a = panel.AddUIChild("A");
    Frames(1);
    EXPECT_EQ(TopLeft(a), Vec2(100, 1100));
    Node& b = panel.AddUIChild("B");  // joins on the next frame by itself
    Frames(1);
    EXPECT_EQ(TopLeft(b), Vec2(150, 1100));

    grid.SetEnabled(false);
    a.SetAnchoredPosition({7, -7});
    Vec2 moved = a.Position();
    // A new child would make an enabled grid place its cells again; here nothing may move.
    panel.AddUIChild("C");
    Frames(3);
    grid.Rebuild();  // a disabled layout ignores rebuild requests too
    EXPECT_EQ(a.Position(), moved);

    // Enabling is enough to bring the moved child back into its cell on the next frame.
    grid.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(TopLeft(a), Vec2(100, 1100));
}

TEST_F(UiFixture, VerticalLayoutStacksTextHeightsAndFitsItsOwnHeight) {
    Node& column = canvas->AddUIChild("Column");
    column.Place({0, 1}, {50, -100}, {300, 10}, {0, 1});  // top-left at (50, 1180)
    auto& layout = column.Add<VerticalLayout>();
    // Left, right, top, bottom: children are 300 - 10 - 10 = 280 wide and the first one starts at
    // 1180 - 20 = 1160.
    layout.padding = {10, 10, 20, 30};
    layout.spacing = 6;
    layout.heightFromText = true;
    layout.fitHeight = true;

    Node& longText = column.AddUIChild("Long");
    auto& t = longText.Add<Text>(
        "A long paragraph that has to wrap onto several lines in a narrow column.", 28);
    Node& picture = column.AddUIChild("Picture");
    picture.Layout().sizeDelta = {50, 40};  // no text: keeps its own height
    picture.Add<Image>();
    Node& shortText = column.AddUIChild("Short");
    shortText.Add<Text>("One line", 28);
    Frames(1);

    float hLong = longText.Size().y, hShort = shortText.Size().y;
    EXPECT_NEAR(hLong, t.PreferredHeight(), 1e-3);
    // More than 2.5 times the one-line height shows that the long text really wrapped; otherwise
    // the stacking checks would prove little.
    EXPECT_GT(hLong, 2.5f * hShort);
    EXPECT_GT(hShort, 20);
    for (Node* n : {&longText, &picture, &shortText}) EXPECT_EQ(n->Size().x, 280);
    EXPECT_EQ(TopLeft(longText), Vec2(60, 1160));
    EXPECT_NEAR(TopLeft(picture).y, 1160 - hLong - 6, 1e-3);
    EXPECT_EQ(picture.Size().y, 40);
    EXPECT_NEAR(TopLeft(shortText).y, 1160 - hLong - 6 - 40 - 6, 1e-3);
    // Top padding, three child heights with two gaps of 6, then bottom padding. The initial height
    // of 10 plays no part.
    EXPECT_NEAR(column.Size().y, 20 + hLong + 6 + 40 + 6 + hShort + 30, 1e-3);
    EXPECT_EQ(TopLeft(column), Vec2(50, 1180));  // grows downwards from its top

    t.SetText("Now short");  // measured again when the text changes
    Frames(1);
    // The shortened text now takes one line, the same height as the other one-line label.
    EXPECT_NEAR(longText.Size().y, hShort, 1e-3);
}

TEST_F(UiFixture, NestedFittingLayoutsSettleInOneFrame) {
    Node& outer = canvas->AddUIChild("Outer");
    outer.Place({0, 1}, {0, 0}, {400, 10}, {0, 1});
    outer.Add<VerticalLayout>().fitHeight = true;
    std::vector<Node*> sections;
    for (int s = 0; s < 2; ++s) {
        Node& section = outer.AddUIChild("Section" + std::to_string(s));
        auto& v = section.Add<VerticalLayout>();
        v.fitHeight = true;
        v.spacing = 4;
        // Two rows give 2 * 30 + 4 = 64 and three rows give 3 * 30 + 2 * 4 = 98.
        for (int i = 0; i < 2 + s; ++i) section.AddUIChild("Row").Layout().sizeDelta = {0, 30};
        sections.push_back(&section);
    }
    // A single frame must do: the outer column needs the sections' fitted heights, so stale inner
    // sizes would show up in the sums below.
    Frames(1);
    EXPECT_EQ(sections[0]->Size(), Vec2(400, 64));
    EXPECT_EQ(sections[1]->Size(), Vec2(400, 98));
    EXPECT_EQ(TopLeft(*sections[1]).y, 1280 - 64);
    EXPECT_EQ(outer.Size().y, 64 + 98);
}
