/*
 * Feeds pointer and key events to the UI and checks layout, hit testing, masks, click handling and
 * the back key. Events are pushed in window pixels, so tests convert canvas points with
 * CanvasToPixel first, and a pushed event takes effect in the next Frames(1). Buttons report
 * through counters that live in the test body. The same input object is then read the way game
 * code would, to see which presses the UI kept for itself.
 */
#include <SDL_keycode.h>

#include "EngineFixture.h"
#include "runtime/core/Node.h"
#include "runtime/input/Input.h"
#include "runtime/ui/BackHandler.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/FadeGroup.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Mask.h"

using namespace rt;

namespace {
// Anchored to the parent's lower left corner, so center is measured from there: {200, 200} with
// size {200, 200} covers 100 to 300 on both axes. The click counter must outlive the button, which
// keeps the pointer.
Node& MakeButton(Node& parent, const std::string& name, Vec2 center, Vec2 size, int* clicks) {
    Node& n = parent.AddUIChild(name);
    n.Place({0, 0}, center, size);
    n.Add<Image>();
    n.Add<Button>([clicks] { ++*clicks; });
    return n;
}
}  // namespace

class UiTest : public EngineTest {
  protected:
    // Press and release get a frame each, so the press is handled before the release arrives.
    void Tap(Vec2 canvas, int id = 0) {
        Vec2 px = engine->CanvasToPixel(canvas);
        engine->GetInput().Push(id, PointerPhase::Down, px);
        Frames(1);
        engine->GetInput().Push(id, PointerPhase::Up, px);
        Frames(1);
    }
};

TEST_F(UiTest, RectLayoutAnchorsAndPivots) {
    Node& canvas = MakeCanvas(Root(), "Canvas");
    EXPECT_EQ(canvas.Size(), Vec2(720, 1280));
    Node& panel = canvas.AddUIChild("Panel");
    panel.Stretch(20, 40, 20, 40);
    // The margins come off both sides: 720 - 20 - 20 = 680 and 1280 - 40 - 40 = 1200.
    EXPECT_EQ(panel.Size(), Vec2(680, 1200));
    Node& corner = panel.AddUIChild("Corner");
    // Anchor and pivot are both the top right corner. The panel's corner is at (700, 1240), so the
    // offset of -10 gives (690, 1230), and the left edge is 690 - 100 = 590.
    corner.Place({1, 1}, {-10, -10}, {100, 50}, {1, 1});
    Vec2 c[4];
    corner.WorldCorners(c);
    EXPECT_NEAR(c[2].x, 690, 1e-3);  // top-right corner of the panel, 10 in
    EXPECT_NEAR(c[2].y, 1230, 1e-3);
    EXPECT_NEAR(c[0].x, 590, 1e-3);
    corner.SetPosition({360, 640});
    EXPECT_NEAR(corner.Position().x, 360, 1e-3);
}

TEST_F(UiTest, HitTestPicksTheTopmostAndSkipsNonInteractableGroups) {
    Node& canvas = MakeCanvas(Root(), "Canvas");
    int below = 0, above = 0, grouped = 0;
    // Below covers 100 to 300 and Above 150 to 350, so (220, 220) hits both and (130, 130) just
    // the first.
    MakeButton(canvas, "Below", {200, 200}, {200, 200}, &below);
    MakeButton(canvas, "Above", {250, 250}, {200, 200}, &above);
    Tap({220, 220});  // both cover it: the later sibling is on top
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap({130, 130});  // only the lower one
    EXPECT_EQ(below, 1);

    Node& group = canvas.AddUIChild("Dialog");
    // Filling the canvas keeps the group's lower left corner on the canvas's own, so {250, 250}
    // means the same point in both.
    group.Stretch();
    auto& fg = group.Add<FadeGroup>();
    MakeButton(group, "InDialog", {250, 250}, {300, 300}, &grouped);
    Tap({250, 250});
    EXPECT_EQ(grouped, 1);
    EXPECT_EQ(above, 1);
    fg.interactable = false;  // a closing dialog lets taps through to what lies below
    Tap({250, 250});
    EXPECT_EQ(grouped, 1);
    EXPECT_EQ(above, 2);
}

TEST_F(UiTest, ClickNeedsReleaseOverTheSameWidgetAndRespectsMasks) {
    Node& canvas = MakeCanvas(Root(), "Canvas");
    int a = 0, b = 0;
    MakeButton(canvas, "A", {100, 100}, {100, 100}, &a);
    Node& masked = canvas.AddUIChild("Window");
    masked.Place({0, 0}, {500, 500}, {100, 100});
    masked.Add<Image>();
    masked.Add<Mask>();
    Node& inner = MakeButton(masked, "Big", {0, 0}, {400, 400}, &b);
    // Anchored again to the window's centre, the button covers 300 to 700 while the masking window
    // covers 450 to 550. The point (620, 500) is therefore inside the button but cut off by the
    // mask.
    inner.Place({0.5f, 0.5f}, {0, 0}, {400, 400});
    // A spans 50 to 150 in x, so a release at x = 400 is well off it and must not click.
    Vec2 down = engine->CanvasToPixel({100, 100}), up = engine->CanvasToPixel({400, 100});
    engine->GetInput().Push(0, PointerPhase::Down, down);
    Frames(1);
    engine->GetInput().Push(0, PointerPhase::Up, up);
    Frames(1);
    EXPECT_EQ(a, 0);
    Tap({500, 500});
    EXPECT_EQ(b, 1);
    Tap({620, 500});  // inside the big button but outside its mask
    EXPECT_EQ(b, 1);
}

TEST_F(UiTest, TwoPointersPressTwoButtonsAtOnce) {
    Node& canvas = MakeCanvas(Root(), "Canvas");
    int top = 0, bottom = 0;
    MakeButton(canvas, "Top", {360, 960}, {720, 640}, &top);
    MakeButton(canvas, "Bottom", {360, 320}, {720, 640}, &bottom);
    auto& in = engine->GetInput();
    in.Push(1, PointerPhase::Down, engine->CanvasToPixel({300, 1000}));
    in.Push(2, PointerPhase::Down, engine->CanvasToPixel({300, 200}));
    Frames(1);
    EXPECT_EQ(in.HeldCount(), 2);
    // Released in the opposite order to the presses: each pointer id has to remember its own
    // pressed button.
    in.Push(2, PointerPhase::Up, engine->CanvasToPixel({300, 200}));
    in.Push(1, PointerPhase::Up, engine->CanvasToPixel({300, 1000}));
    Frames(1);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(bottom, 1);
}

TEST_F(UiTest, PointerStatePerFrame) {
    auto& in = engine->GetInput();
    in.Push(0, PointerPhase::Down, {100, 700});
    Frames(1);
    EXPECT_TRUE(in.GetPointerDown());
    EXPECT_TRUE(in.GetPointer());
    EXPECT_NEAR(in.PointerCanvas().x, 100, 1e-3);
    // Pixel y runs down and canvas y runs up: 1280 - 700 = 580.
    EXPECT_NEAR(in.PointerCanvas().y, 580, 1e-3);
    Frames(1);
    // The down flag lasts one frame, while the held state stays until the release.
    EXPECT_FALSE(in.GetPointerDown());
    EXPECT_TRUE(in.GetPointer());
    in.Push(0, PointerPhase::Up, {100, 700});
    Frames(1);
    EXPECT_TRUE(in.GetPointerUp());
    EXPECT_FALSE(in.GetPointer());
}

// A click shorter than a frame (down and up before the frame runs) on a button that hides
// itself and starts play is the button's alone: the game reading taps this frame sees none.
TEST_F(UiTest, APressAButtonTookIsNeverTheGamesTapHoweverShort) {
    Node& canvas = MakeCanvas(Root(), "Canvas");
    int clicks = 0;
    Node& start = MakeButton(canvas, "ClickStartGame", {360, 640}, {400, 200}, &clicks);
    // Hides the button during its own click, before the test reads the pointer. Looking for a
    // button under the pointer at that time would find none, so the press must be remembered as
    // taken.
    start.Get<Button>()->AddListener([&start] { start.SetActive(false); });
    auto& in = engine->GetInput();
    for (Vec2 at : {Vec2{360, 640}, Vec2{100, 100}}) {
        Vec2 px = engine->CanvasToPixel(at);
        in.Push(0, PointerPhase::Down, px);
        in.Push(0, PointerPhase::Up, px);
        Frames(1);
        const bool onButton = at.y == 640;
        // The first round clicks and hides the button; the second presses empty canvas, so the
        // count stays at 1.
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(in.GetPointerDown(), !onButton) << at.x << "," << at.y;
        EXPECT_TRUE(in.GetPointerUp());
    }
    // A press held on a button over two frames is not a tap either; one on nothing is.
    start.SetActive(true);
    in.Push(0, PointerPhase::Down, engine->CanvasToPixel({360, 640}));
    Frames(1);
    EXPECT_FALSE(in.GetPointerDown());
    in.Push(0, PointerPhase::Up, engine->CanvasToPixel({360, 640}));
    Frames(1);
    EXPECT_EQ(clicks, 2);
}

// Back goes to one taker: the topmost active handler in draw order (a later canvas, a later
// sibling), skipping hidden ones; with none, nothing happens.
TEST_F(UiTest, BackGoesToTheTopmostActiveHandler) {
    std::string took;
    Node& low = MakeCanvas(Root(), "Low");
    Node& high = MakeCanvas(Root(), "High");
    // Puts this canvas above Low, so its handlers are asked first.
    high.Get<Canvas>()->sortOrder = 10;
    low.Add<BackHandler>([&] { took += "low "; });
    Node& screen = high.AddUIChild("Screen");
    screen.Add<BackHandler>([&] { took += "screen "; });
    Node& dialog = high.AddUIChild("Dialog");
    dialog.Add<BackHandler>([&] { took += "dialog "; });
    auto back = [&] {
        engine->GetInput().PushKey(SDLK_ESCAPE);
        Frames(1);
    };
    back();
    dialog.SetActive(false);
    // The platform back key must act just as Escape does. With the dialog hidden, the screen below
    // it answers.
    engine->GetInput().PushKey(SDLK_AC_BACK);
    Frames(1);
    // Hiding a canvas also silences the handlers beneath it, so the next taker is on the other
    // canvas.
    high.SetActive(false);
    back();
    low.SetActive(false);
    back();
    Frames(1);  // no key, no call
    // The string records the order of takers and also that no press reached two handlers.
    EXPECT_EQ(took, "dialog screen low ");
}
