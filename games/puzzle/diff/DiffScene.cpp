// Spot the difference's scene data: the two photos one above the other in a container 660
// units wide (the width the later stages were authored at; the early ones are scaled to it
// from 620), three difference areas over each, the found-marks under the stage label, and the
// information text with the help and link buttons above the hearts bar.
#include "games/puzzle/diff/DiffScene.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "core/MyUtilities.h"
#include "games/frame/GameSceneKit.h"
#include "games/puzzle/PuzzleSceneKit.h"
#include "games/puzzle/diff/GameDiff_Control.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/FadeGroup.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

using namespace puzzlekit;

namespace {
// Photos of 990 x 615 pixels shown at 660 x 410, 10 apart, from just under the overlay's header.
constexpr rt::Vec2 kPhotoSize{660, 410};
constexpr float kGap = 10;
// Two photos of 410 and the gap of 10 give a container of 660 x 830.
constexpr rt::Vec2 kContainerSize{kPhotoSize.x, 2 * kPhotoSize.y + kGap};
constexpr float kContainerTop = 150;
constexpr float kMarkY = -118, kMarkSize = 30, kMarkStep = 46;
// Above the hearts bar: the information text, then the buttons.
constexpr float kInfoY = 262;
constexpr float kButtonsY = 176;
constexpr rt::Vec2 kButtonSize{318, 70};

// Builds photo 0 (top) or 1 (bottom) with its three difference areas and its loading cover, and
// registers them with the controller. The callbacks hold a reference to the controller, so it must
// live as long as the buttons.
void Photo(rt::Node& container, GameDiff_Control& ctrl, int index) {
    const bool top = index == 0;
    rt::Node& n = container.AddUIChild(top ? "_PhotoA" : "_PhotoB");
    // The offset of half a height, 205, puts the photo flush with the container's top or bottom
    // edge, which leaves the gap between the two.
    n.Place(top ? kTop : kBottom, {0, top ? -kPhotoSize.y / 2 : kPhotoSize.y / 2}, kPhotoSize);
    auto& img = n.Add<rt::Image>(look::kCard);
    img.preserveAspect = false;
    auto& button = n.Add<rt::Button>([&ctrl] { ctrl.WrongTap(); });
    // The photo keeps its colours whatever the button's state.
    button.normalTint = button.pressedTint = button.disabledTint = rt::Color::White();
    // Taps stay off until ArrangeSpots has placed the differences; before that a tap could not be
    // judged.
    button.interactable = false;
    ctrl._Photos[size_t(index)] = &img;
    auto& spots = top ? ctrl._PSpot0 : ctrl._PSpot1;
    for (int i = 0; i < 3; ++i) {
        rt::Node& area = n.AddUIChild("_PSpot" + std::to_string(index) + "_" + std::to_string(i));
        // Position and size here are placeholders; ArrangeSpots sets both from the stage's data.
        area.Place(kCentre, {0, 0}, {80, 80});
        auto& ring = area.Add<rt::Image>(look::kGold);
        ring.SetSprite(RingSprite(128, 12));
        // The ring is hidden through its alpha and not by switching the node off, because an
        // unfound area has to take taps while it is invisible. Spotted raises the alpha to 1.
        area.Add<rt::FadeGroup>().alpha = 0;
        // The areas of both photos pass the same index i, so a tap on either photo marks the
        // difference on both.
        auto& b = area.Add<rt::Button>([&ctrl, i] { ctrl.Spotted(i); });
        b.normalTint = b.pressedTint = b.disabledTint = rt::Color::White();
        b.interactable = false;
        spots[size_t(i)] = &area;
    }
    // LoadThePhoto switches the node on once its picture is in.
    n.SetActive(false);
    // The cover is a child of the container, not of the photo: the photo's node is inactive while
    // loading and would hide the cover with it.
    ctrl._LoadingBack[size_t(index)] =
        &LoadingCover(container, top ? "_LoadingBackA" : "_LoadingBackB", top ? kTop : kBottom,
                      {0, top ? -kPhotoSize.y / 2 : kPhotoSize.y / 2}, kPhotoSize);
}
}  // namespace

// Creates the controller first, since the builders below fill its fields and their buttons call
// back into it. The play screen comes next, then the pre-stage and completion panels.
void BuildDiffScene(rt::Node& root) {
    auto& ctrl = gamekit::AddControl<GameDiff_Control>(root, "GameDiff_Control");

    auto [canvas, play] = BuildStageScreen(root, ctrl);
    rt::Node& level = UILabel(play, {.name = "_LevelCounter",
                                     .anchor = kTop,
                                     .pos = {0, -56},
                                     .size = {300, 56},
                                     .fontSize = look::kHeadingSize,
                                     .color = look::kGold});
    level.Get<rt::Text>()->bold = true;
    ctrl._LevelCounter = level.Get<rt::Text>();
    for (int k = 0; k < 3; ++k) {
        // The marks are centred on the screen: x is -46, 0 and 46 for k = 0, 1 and 2.
        const float x = (k - 1) * kMarkStep;
        // The slot stays visible as the empty state; the gold mark of the same size inside it is
        // what gets switched on.
        rt::Node& slot = UIPanel(play, {.name = "ImgFoundSlot" + std::to_string(k),
                                        .anchor = kTop,
                                        .pos = {x, kMarkY},
                                        .size = {kMarkSize, kMarkSize},
                                        .color = look::kStarOff,
                                        .radius = kMarkSize / 2});
        slot.Get<rt::Image>()->raycastTarget = false;
        rt::Node& mark = UIPanel(slot, {.name = "_IndicatorFound" + std::to_string(k),
                                        .size = {kMarkSize, kMarkSize},
                                        .color = look::kGold,
                                        .radius = kMarkSize / 2});
        mark.Get<rt::Image>()->raycastTarget = false;
        mark.SetActive(false);
        // The order of this list matters: CheckTheFoundIndicators lights the marks from its front,
        // so they fill from left to right.
        ctrl._IndicatorFound.push_back(&mark);
    }

    rt::Node& container = play.AddUIChild("_PContainerRect");
    // The centre lies at -150 - 415 = -565, which puts the container's upper edge 150 below the
    // top.
    container.Place(kTop, {0, -kContainerTop - kContainerSize.y / 2}, kContainerSize);
    ctrl._PContainerRect = &container;
    Photo(container, ctrl, 0);
    Photo(container, ctrl, 1);

    rt::Node& info = UILabel(play, {.name = "txtInfoAboutThePhoto",
                                    .anchor = kBottom,
                                    .pos = {0, kInfoY},
                                    .size = {660, 70},
                                    .fontSize = look::kSmallSize});
    info.Get<rt::Text>()->rich = false;  // a remote text: shown as it is
    ctrl.txtInfoAboutThePhoto = info.Get<rt::Text>();
    // The two buttons are centred at -171 and 171. With 318 of width each and 24 between them they
    // span 660, the width of the photos.
    ctrl._BTNHelp = &PriceButton(play, "ClickHelp", MyUtilities::TranslatedString("App/Help"),
                                 GameDiff_Control::_PriceOfHelping, kBottom,
                                 {-kButtonSize.x / 2 - 12, kButtonsY}, kButtonSize,
                                 [&ctrl] { ctrl.ClickHelp(); });
    UIButton(play, {.name = "ClickYoutube",
                    .term = "App/WatchVideo",
                    .anchor = kBottom,
                    .pos = {kButtonSize.x / 2 + 12, kButtonsY},
                    .size = kButtonSize,
                    .color = look::kCardLight,
                    .onClick = [&ctrl] { ctrl.ClickYoutube(); }});
    // The play screen stays hidden until LoadANewLevel shows it.
    play.SetActive(false);

    BuildPregame(canvas, ctrl, "App/GameName_2_0", "PICTURES/GameIcon_2_0.png");
    // The finished photo is shown at 0.8 of its size in play: 660 x 410 becomes 528 x 328.
    CompletionPanel done = BuildCompletion(canvas, ctrl, {528, 328});
    ctrl._CPLPhoto = done.photo;
    // Uses the same handler as the play screen's button. The controller keeps the finished stage's
    // data until the next one is loaded, so the link still belongs to the photo shown here.
    UIButton(*done.buttons, {.name = "ClickYoutubeCompleted",
                             .term = "App/WatchVideo",
                             .anchor = {0, 0.5f},
                             .pos = {150, 0},
                             .size = {290, 96},
                             .color = look::kCardLight,
                             .onClick = [&ctrl] { ctrl.ClickYoutube(); },
                             .fontSize = 28});
}
