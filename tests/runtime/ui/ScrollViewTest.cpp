/*
 * Tests drag scrolling, clamping, gliding and click handling on a masked viewport over a column of
 * buttons. Build assembles the nodes and runs one frame so that the content has its height before
 * a test touches it. Scrolling towards the end raises the content's top above 800, while the
 * normalized y position falls from 1 at the top to 0 at the end.
 */
#include "UiFixture.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Mask.h"
#include "runtime/ui/ScrollView.h"
#include "runtime/ui/VerticalLayout.h"

using namespace rt;

// A 400x300 viewport (canvas x 160..560, y 500..800) over a column of rows 100 tall.
class ScrollViewTest : public UiFixture {
  protected:
    void Build(int rows) {
        viewport = &canvas->AddUIChild("Viewport");
        viewport->Place({0, 0}, {160, 500}, {400, 300}, {0, 0});
        viewport->Add<Image>(Color{0, 0, 0, 1});
        viewport->Add<Mask>();
        scroll = &viewport->Add<ScrollView>();
        content = &viewport->AddUIChild("Content");
        // The content stretches across the viewport's width and hangs from its top edge. With the
        // pivot at the top, a change of height moves the bottom and leaves the top in place.
        content->Layout().anchorMin = {0, 1};
        content->Layout().anchorMax = {1, 1};
        content->Layout().pivot = {0.5f, 1};
        content->Layout().sizeDelta = {0, 0};
        auto& layout = content->Add<VerticalLayout>();
        layout.fitHeight = true;
        for (int i = 0; i < rows; ++i) {
            Node& row = content->AddUIChild("Row" + std::to_string(i));
            row.Layout().sizeDelta = {0, 100};
            row.Add<Image>();
            // The index is captured by value, so a click reports the row it was built for and not
            // the loop's last count.
            row.Add<Button>([this, i] { clicked.push_back(i); });
        }
        scroll->content = content;
        Frames(1);
    }
    float ContentTop() const { return TopLeft(*content).y; }
    Node* viewport = nullptr;
    Node* content = nullptr;
    ScrollView* scroll = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollViewTest, ClampsAtBothEnds) {
    Build(10);  // 1000 tall in a 300 viewport: 700 of travel
    // Without a glide after release, the content stays exactly where the drag left it.
    scroll->inertia = false;
    EXPECT_FLOAT_EQ(ContentTop(), 800);
    Drag({360, 600}, {360, 400});  // pulling down at the top does nothing
    EXPECT_FLOAT_EQ(ContentTop(), 800);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1);
    Drag({360, 520}, {360, 780});
    EXPECT_NEAR(ContentTop(), 800 + 260, 1e-3);
    // Together with the first drag this asks for 5 * 260 = 1300 units, well past the 700
    // available.
    for (int i = 0; i < 4; ++i) Drag({360, 520}, {360, 780});  // far past the end
    EXPECT_NEAR(ContentTop(), 800 + 700, 1e-3);
    EXPECT_NEAR(TopLeft(*content).y - content->Size().y, 500, 1e-3);  // bottom on the bottom
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0);

    // Halfway along 700 units of travel is 350.
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(ContentTop(), 800 + 350, 1e-3);
    scroll->ScrollToTop();
    EXPECT_FLOAT_EQ(ContentTop(), 800);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1);
}

TEST_F(ScrollViewTest, ContentSmallerThanTheViewportStaysAtTheTop) {
    // Two rows make 200 units in a viewport of 300, so there is no travel in either direction.
    Build(2);
    EXPECT_FLOAT_EQ(ContentTop(), 800);
    Drag({360, 550}, {360, 750});
    EXPECT_FLOAT_EQ(ContentTop(), 800);
    Drag({360, 750}, {360, 550});
    EXPECT_FLOAT_EQ(ContentTop(), 800);
    content->SetAnchoredPosition({0, -120});  // moved away by code: back on the next frame
    Frames(1);
    EXPECT_FLOAT_EQ(ContentTop(), 800);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1);
}

TEST_F(ScrollViewTest, AFlickGlidesOnSlowsDownAndStops) {
    Build(30);
    Drag({360, 520}, {360, 780}, 4);  // fast: 260 units in four frames
    float released = ContentTop();
    // 260 units in four frames of 1/90 s is about 5850 units per second, so the bound leaves ample
    // room for smoothing.
    EXPECT_GT(scroll->Velocity().y, 1000);
    Frames(10);
    float later = ContentTop();
    EXPECT_GT(later, released + 50);
    // Five seconds at 90 frames per second, enough for the speed to reach exactly zero.
    Frames(5 * 90);
    EXPECT_EQ(scroll->Velocity(), Vec2(0, 0));
    float stopped = ContentTop();
    Frames(10);
    EXPECT_FLOAT_EQ(ContentTop(), stopped);
    EXPECT_GT(stopped, later);
    // Thirty rows are 3000 tall, which leaves 3000 - 300 = 2700 of travel.
    EXPECT_LT(stopped, 800 + 2700);  // never past the end

    Drag({360, 520}, {360, 780}, 4);
    EXPECT_GT(scroll->Velocity().y, 0);
    // Jumping to the top must also cancel the glide, or the next frames would carry the content
    // away again.
    scroll->ScrollToTop();
    Frames(5);
    EXPECT_FLOAT_EQ(ContentTop(), 800);
    EXPECT_EQ(scroll->Velocity(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ATapClicksARowAndADragDoesNot) {
    Build(10);
    Tap({360, 750});  // Row0 spans 700..800
    EXPECT_EQ(clicked, std::vector<int>{0});
    // The press starts on Row0, but moving 150 units turns it into a scroll, so the row must not
    // report a second click.
    Drag({360, 750}, {360, 600});
    EXPECT_EQ(clicked, std::vector<int>{0});
    scroll->ScrollToTop();
    scroll->SetNormalizedPosition({0, 0});  // Row9 now at the bottom: 500..600
    Tap({360, 550});
    EXPECT_EQ(clicked, (std::vector<int>{0, 9}));
    Tap({360, 450});  // below the viewport the rows are masked out
    EXPECT_EQ(clicked, (std::vector<int>{0, 9}));
}

TEST_F(ScrollViewTest, HorizontalScrollingClampsAtTheLeftAndRightEdges) {
    // No rows are needed, because the content is sized by hand below.
    Build(0);
    scroll->vertical = false;
    scroll->horizontal = true;
    scroll->inertia = false;
    // Pinned to the viewport's left edge and stretched over its height: 1000 wide in a viewport of
    // 400 gives 600 of travel.
    content->Layout().anchorMin = {0, 0};
    content->Layout().anchorMax = {0, 1};
    content->Layout().pivot = {0, 0.5f};
    content->Layout().anchoredPosition = {0, 0};
    content->Layout().sizeDelta = {1000, 0};
    // The column layout fits the content's height to its rows and would work against the size set
    // by hand.
    content->Get<VerticalLayout>()->SetEnabled(false);
    Frames(1);
    auto left = [&] { return TopLeft(*content).x; };
    EXPECT_FLOAT_EQ(left(), 160);
    Drag({200, 650}, {500, 650});  // pulling at the left edge
    EXPECT_FLOAT_EQ(left(), 160);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().x, 0);
    Drag({500, 650}, {250, 600});  // only the horizontal part counts
    EXPECT_FLOAT_EQ(left(), 160 - 250);
    EXPECT_FLOAT_EQ(TopLeft(*content).y, 800);
    // Three more pulls of 250 bring the total to 1000, beyond the 600 available, so the left edge
    // stops at 160 - 600 = -440.
    for (int i = 0; i < 3; ++i) Drag({500, 650}, {250, 650});
    EXPECT_FLOAT_EQ(left() + 1000, 560);  // right edge on the viewport's right edge
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().x, 1);
}
