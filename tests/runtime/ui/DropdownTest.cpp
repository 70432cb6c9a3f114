#include "UiFixture.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Dropdown.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

using namespace rt;

// A dropdown at canvas (200..500, 900..960) and, below it where its list opens, a button
// built after it (so it would normally be on top).
class DropdownTest : public UiFixture {
  protected:
    void Build(int items) {
        dd = &MakeDropdown(*canvas, "DDChapter", {300, 60});
        dd->node().Place({0, 0}, {200, 900}, {300, 60}, {0, 0});
        for (int i = 0; i < items; ++i) dd->AddItem("chap " + std::to_string(i + 1));
        dd->onValueChanged = [this](int v) { changes.push_back(v); };
        Node& under = canvas->AddUIChild("BTNUnder");
        under.Place({0, 0}, {200, 500}, {300, 400}, {0, 0});
        under.Add<Image>();
        under.Add<Button>([this] { ++underClicks; });
        Frames(1);
    }
    Node* Item(int i) const {
        return dd->List() ? dd->List()->FindPath("Content/Item" + std::to_string(i)) : nullptr;
    }
    std::string Caption() const { return dd->captionText->GetText(); }
    Dropdown* dd = nullptr;
    std::vector<int> changes;
    int underClicks = 0;
};

TEST_F(DropdownTest, PickingAnItemClosesTheListAndReportsItOnce) {
    Build(5);
    EXPECT_EQ(Caption(), "chap 1");
    Tap({350, 930});
    ASSERT_TRUE(dd->IsExpanded());
    EXPECT_EQ(dd->List()->Parent(), canvas);
    EXPECT_EQ(dd->List()->SiblingIndex(), int(canvas->ChildCount()) - 1);  // over everything
    Node* third = Item(3);
    ASSERT_NE(third, nullptr);
    Vec2 at = Center(*third);
    EXPECT_LT(at.y, 900);  // opens below the caption
    EXPECT_GT(at.y, 500);  // over the button
    Tap(at);
    EXPECT_EQ(changes, std::vector<int>{3});
    EXPECT_EQ(underClicks, 0);
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->Value(), 3);
    EXPECT_EQ(Caption(), "chap 4");
    EXPECT_EQ(engine->FindNode("DDChapter_List"), nullptr);  // gone at the end of the frame

    Tap({350, 930});  // picking the chosen item again is no change
    ASSERT_TRUE(dd->IsExpanded());
    Tap(Center(*Item(3)));
    EXPECT_EQ(changes, std::vector<int>{3});
    EXPECT_FALSE(dd->IsExpanded());
}

TEST_F(DropdownTest, ATapOutsideClosesWithoutAChange) {
    Build(5);
    Tap({350, 930});
    ASSERT_TRUE(dd->IsExpanded());
    Tap({650, 200});
    EXPECT_FALSE(dd->IsExpanded());
    Tap({350, 930});
    Tap({350, 930});  // on the caption while open: closes too
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(dd->Value(), 0);
    Tap({600, 520});  // closed: taps reach the widgets again
    EXPECT_EQ(underClicks, 0);
    Tap({350, 520});
    EXPECT_EQ(underClicks, 1);
}

TEST_F(DropdownTest, ALongListScrollsAndOpensOnTheChosenItem) {
    Build(42);
    dd->maxVisibleItems = 6;
    dd->SetValueWithoutNotify(30);
    EXPECT_EQ(Caption(), "chap 31");
    Tap({350, 930});
    ASSERT_TRUE(dd->IsExpanded());
    Frames(1);
    Vec2 c[4];
    dd->List()->WorldCorners(c);
    EXPECT_LT(c[2].y - c[0].y, 6 * 70);
    Vec2 chosen = Center(*Item(30));
    EXPECT_GT(chosen.y, c[0].y);
    EXPECT_LT(chosen.y, c[2].y);
    for (int i = 0; i < 3; ++i)
        Drag({350, c[0].y + 40}, {350, c[2].y - 20});  // scrolls instead of picking
    Frames(180);                                       // the glide ends at the bottom
    EXPECT_TRUE(changes.empty());
    ASSERT_TRUE(dd->IsExpanded());
    dd->List()->WorldCorners(c);
    Node* last = Item(41);
    EXPECT_NEAR(Center(*last).y, c[0].y + 4 + 32, 1);  // scrolled to the end
    Tap(Center(*last));
    EXPECT_EQ(changes, std::vector<int>{41});
    EXPECT_EQ(Caption(), "chap 42");
}
