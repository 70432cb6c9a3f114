// The odd-one-out challenge's scene data: the pre-game panel, the grid count and the clock
// under the overlay's top row, the question, a grid of twelve picture buttons (the grid shows
// 4 to 12 of them), the frame that marks the right picture after a wrong tap, and the end
// panel.
#include "challenges/oddone/OddOneScene.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "challenges/ChallengePanels.h"
#include "challenges/oddone/WC_OddOne.h"
#include "core/TimerControl.h"
#include "games/art/ArtSceneKit.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/GridLayout.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
// Centres from the top of the screen, below the overlay's top row.
constexpr float kClockX = 196, kClockY = -212, kClockSize = 150, kClockRing = 14;
constexpr float kAskY = -336;
// Four rows of 180 with their gaps fit under the question; two rows of 240 sit in the middle.
constexpr float kGridY = -800;
constexpr rt::Vec2 kGridSize{640, 800};
constexpr int kButtons = 12;

void BuildPlay(rt::Node& ctrlNode, WC_OddOne& ctrl) {
    rt::Node& play = ctrlNode.AddUIChild("_PlayUI");
    play.Stretch();
    ctrl._PlayUI = &play;
    TimerControl& timer = artkit::RadialClock(play, "_TIMER", kClockSize, kClockRing, "5");
    timer.node().Place({0.5f, 1}, {kClockX, kClockY}, {kClockSize, kClockSize});
    ctrl._TIMER = &timer;
    ctrl._TXTProgress =
        &artkit::StatPill(play, "_TXTProgress", -1, gamekit::GameText("Challenge/Grid"), "1 / 10");
    UILabel(play, {.name = "TxtAsk",
                   .text = gamekit::GameText("Challenge/OddOne_Ask"),
                   .anchor = {0.5f, 1},
                   .pos = {0, kAskY},
                   .size = {640, 60},
                   .fontSize = look::kHeadingSize,
                   .color = look::kGold});

    rt::Node& grid = play.AddUIChild("_GRID");
    grid.Place({0.5f, 1}, {0, kGridY}, kGridSize);
    auto& layout = grid.Add<rt::GridLayout>();
    layout.spacing = {18, 18};
    layout.childAlignment = rt::ChildAlignment::MiddleCenter;
    ctrl._GRID = &layout;
    for (int i = 0; i < kButtons; ++i) {
        rt::Node& item = grid.AddUIChild("Item" + std::to_string(i));
        item.Place({0, 1}, {0, 0}, {180, 180});
        auto& img = item.Add<rt::Image>(look::kCard);
        img.preserveAspect = true;
        item.Add<rt::Button>().AddListener([&ctrl, i] { ctrl.UserPickAnItem(i); });
        ctrl._AllItems.push_back(&item);
    }

    // Over the grid: a gold frame around the right picture.
    rt::Node& mark = UIPanel(
        play, {.name = "hiLightWrong", .size = {180, 180}, .color = look::kGold, .radius = 36});
    mark.Get<rt::Image>()->raycastTarget = false;
    rt::Node& pic = mark.AddUIChild("hiLightPicture");
    pic.Stretch(10, 10, 10, 10);
    auto& picture = pic.Add<rt::Image>();
    picture.raycastTarget = false;
    picture.preserveAspect = true;
    ctrl.hiLightWrong = &mark;
    ctrl.hiLightPicture = &picture;
}
}  // namespace

void BuildOddOneScene(rt::Node& root) {
    rt::Node& ctrlNode = challengekit::ControllerNode(root, "WC_OddOne");
    auto& ctrl = ctrlNode.Add<WC_OddOne>();

    BuildPlay(ctrlNode, ctrl);
    challengekit::AddPanels(ctrlNode, ctrl, "App/ChallengeName_OddOneOut",
                            "Challenge/Instruction_OddOne", true);
}
