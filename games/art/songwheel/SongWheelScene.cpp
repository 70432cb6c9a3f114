// The song wheel's scene data: the rim and the six segments that spin under the fixed clock
// hand, the listening step with its draining bar, and the quiz step.
#include "games/art/songwheel/SongWheelScene.h"
#include "games/frame/GameSceneKit.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "core/QuizOptions.h"
#include "games/art/ArtSceneKit.h"
#include "games/art/SongMeter.h"
#include "games/art/songwheel/GameSongWheel_Control.h"
#include "games/art/songwheel/GameSongWheel_SpinItem.h"
#include "runtime/core/Math.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UITriggerArea.h"

namespace {
// Centres from the top of the screen, below the overlay's top row.
constexpr float kScoreY = -196;
// The rim reaches 300 units either way, from -268 to -868, which leaves it clear of the score
// above and of the spin text, whose box starts at -895.
constexpr float kWheelY = -568;
constexpr float kRimSize = 600, kRimThickness = 34, kBulb = 18;
constexpr int kBulbs = 12;
// The radius of 260 stays 6 units inside the rim's inner edge at 300 - 34 = 266.
constexpr float kItemsSize = 520;  // the segments' circle
constexpr float kRadius = kItemsSize / 2;
constexpr int kSegments = 6;
constexpr float kLabelRadius = 0.68f * kRadius;
constexpr float kHubSize = 130;
constexpr float kSpinTextY = -945, kSpinButtonY = -1080;

// Each segment's area is a dot on its middle line; the hand's is a level bar over the top of
// the wheel, as wide as the dots are far from the centre, so a segment meets it for the 60
// degrees around the top (less a hair, so that two segments never meet it at once). Dots and
// bar keep their extent however the wheel turns.
constexpr float kAreaRadius = 0.62f * kRadius, kAreaDot = 4;
// In numbers: the dots circle at 161.2 and the bar is 153.2 wide, 76.6 to each side. At 30 degrees
// from the top a dot's centre is 80.6 from the middle and its near edge 78.6, just outside the
// bar.
constexpr float kHandAreaWidth = kAreaRadius - 2 * kAreaDot;
// The band runs from about 129 to 169 above the wheel's centre. A dot is 161.2 up at the top and
// still 139.6 up at 30 degrees, so it's the bar's width, not its height, that ends the contact.
constexpr float kHandLow = 0.8f * kAreaRadius, kHandHigh = 1.05f * kAreaRadius;
constexpr float kHandY = kRadius + 20;  // the pointer sits on the rim
// Each side's mask is the other side's layer, so the hand and the segments look for each other and
// segments don't look for their neighbours.
constexpr uint32_t kHandLayer = 1, kSegmentLayer = 2;

// The listening view and the quiz fill the screen down to about 150 units from the bottom.
constexpr float kListenTextY = -330, kMeterY = -620, kMeterPeak = 200;
constexpr float kBarY = -860, kListenButtonY = -1060;
constexpr rt::Vec2 kBarSize{600, 44};
constexpr float kQuizPromptY = -300, kOptionsTop = -390, kOptionGap = 30;
constexpr rt::Vec2 kOptionSize{640, 150};

// In segment order, so the first colour belongs to the 1-second segment.
const rt::Color kSegmentColors[kSegments] = {rt::Color::Hex(0xFF5C8A), rt::Color::Hex(0xFFA63D),
                                             rt::Color::Hex(0xFFD23F), rt::Color::Hex(0x2EC4B6),
                                             rt::Color::Hex(0x3A86FF), rt::Color::Hex(0x9B5DE5)};

// Turns an angle measured clockwise from the top into the usual one, measured anticlockwise from
// the right, with y upwards: 0 degrees gives (0, radius) and 90 gives (radius, 0).
rt::Vec2 OnCircle(float radius, float clockwiseDegrees) {
    float a = (90 - clockwiseDegrees) * rt::kPi / 180;
    return {radius * std::cos(a), radius * std::sin(a)};
}

void BuildRim(rt::Node& holder, GameSongWheel_Control& ctrl) {
    rt::Node& rim = holder.AddUIChild("_CircleWheel");
    rim.Place({0.5f, 0.5f}, {0, 0}, {kRimSize, kRimSize});
    auto& ring = rim.Add<rt::Image>(look::kCardLight);
    ring.raycastTarget = false;
    ring.SetSprite(RingSprite(int(kRimSize), int(kRimThickness)));
    for (int i = 0; i < kBulbs; ++i) {
        // Bulbs sit on the middle of the ring, at 300 - 17 = 283, and 30 degrees apart. An even
        // number of them keeps the two colours alternating where the last bulb meets the first.
        rt::Node& bulb =
            UIPanel(rim, {.name = "Bulb" + std::to_string(i),
                          .pos = OnCircle(kRimSize / 2 - kRimThickness / 2, 360.0f * i / kBulbs),
                          .size = {kBulb, kBulb},
                          .color = i % 2 ? look::kText : look::kGold,
                          .radius = kBulb / 2});
        bulb.Get<rt::Image>()->raycastTarget = false;
    }
    ctrl._CircleWheel = &rim;
}

void BuildSegments(rt::Node& holder, GameSongWheel_Control& ctrl) {
    rt::Node& items = holder.AddUIChild("_CircleItems");
    items.Place({0.5f, 0.5f}, {0, 0}, {kItemsSize, kItemsSize});
    // A corner radius of half the side makes the square a full circle; all the wedges share this
    // sprite and each shows its own part of it.
    const rt::Sprite disc = RoundedSprite(int(kItemsSize), int(kItemsSize), int(kRadius));
    for (int i = 0; i < kSegments; ++i) {
        // Segment i lies i x 60 degrees clockwise from the top.
        rt::Node& seg = items.AddUIChild("SpinItem" + std::to_string(i));
        seg.Stretch();
        // Negative is clockwise, so segment 2 is turned by -120. The whole node turns, which lets
        // the wedge, label and area below be placed as if each segment were at the top.
        seg.SetLocalRotation(-ctrl.stepOfItemAngle * float(i));
        auto& item = seg.Add<GameSongWheel_SpinItem>();

        rt::Node& grow = seg.AddUIChild("myRECT");
        grow.Stretch();
        rt::Node& wedge = grow.AddUIChild("ImgWedge");
        wedge.Stretch();
        // Turning back by 30 degrees centres the 60-degree wedge on the segment's middle line,
        // where the label and the area lie.
        wedge.SetLocalRotation(ctrl.stepOfItemAngle / 2);  // the fill starts at the top
        auto& img = wedge.Add<rt::Image>(kSegmentColors[i % kSegments]);
        img.raycastTarget = false;
        img.SetSprite(disc);
        img.fillMethod = rt::FillMethod::Radial360;
        // A sixth of the circle is 60 degrees, the same as the controller's stepOfItemAngle; a
        // change to kSegments needs a matching change there.
        img.fillAmount = 1.0f / kSegments;
        // The label must agree with ImOnThisID, which also turns id i into i + 1 seconds.
        rt::Node& label = UILabel(grow, {.name = "TxtSeconds",
                                         .text = std::to_string(i + 1) + " s",
                                         .pos = {0, kLabelRadius},
                                         .size = {120, 64},
                                         .fontSize = look::kHeadingSize + 4});
        label.Get<rt::Text>()->bold = true;

        rt::Node& areaNode = seg.AddUIChild("Area");
        areaNode.Place({0.5f, 0.5f}, {0, kAreaRadius}, {kAreaDot, kAreaDot});
        auto& area = areaNode.Add<rt::UITriggerArea>();
        area.layer = kSegmentLayer;
        area.mask = kHandLayer;
        item.myRECT = &grow;
        item.myArea = &area;
        // The order of pushing matters: InitThings uses the position in this list as the segment's
        // id.
        ctrl._SpinItems.push_back(&item);
    }
    // Added after the segments so that it covers the point where the wedges meet. As a child of
    // the items it turns with them.
    rt::Node& hub = UIPanel(items, {.name = "ImgHub",
                                    .size = {kHubSize, kHubSize},
                                    .color = look::kPanel,
                                    .radius = kHubSize / 2});
    hub.Get<rt::Image>()->raycastTarget = false;
    UILabel(hub, {.name = "Glyph",
                  .text = "\u266A",
                  .pos = {0, 4},
                  .size = {kHubSize, kHubSize},
                  .fontSize = 72,
                  .color = look::kGold});
    ctrl._CircleItems = &items;
}

// The hand is a child of the holder, beside the rim and the items, so it stays still while both of
// them turn.
void BuildHand(rt::Node& holder, GameSongWheel_Control& ctrl) {
    rt::Node& hand = holder.AddUIChild("_ClockHand");
    hand.Place({0.5f, 0.5f}, {0, kHandY}, {60, 60});
    rt::Node& tip = UIPanel(
        hand,
        {.name = "ImgTip", .pos = {0, -14}, .size = {40, 40}, .color = look::kGold, .radius = 6});
    // A square turned by 45 degrees stands on its corner. That corner points down at the segments,
    // and the round cap added next covers the upper one.
    tip.SetLocalRotation(45);
    tip.Get<rt::Image>()->raycastTarget = false;
    rt::Node& cap = UIPanel(
        hand,
        {.name = "ImgCap", .pos = {0, 8}, .size = {54, 54}, .color = look::kGold, .radius = 27});
    cap.Get<rt::Image>()->raycastTarget = false;
    auto& area = hand.Add<rt::UITriggerArea>();
    area.size = {kHandAreaWidth, kHandHigh - kHandLow};
    // The offset is measured from the hand's own node: the band's middle is about 149 above the
    // wheel's centre and the node 280, which gives about -131. The area thus lies across the path
    // of the dots, well below the visible pointer.
    area.offset = {0, (kHandLow + kHandHigh) / 2 - kHandY};
    area.layer = kHandLayer;
    area.mask = kSegmentLayer;
    ctrl._ClockHand = &area;
}

void BuildSpin(rt::Node& play, GameSongWheel_Control& ctrl) {
    rt::Node& spin = play.AddUIChild("_CTNSpin");
    spin.Stretch();
    ctrl._CTNSpin = &spin;
    rt::Node& holder = spin.AddUIChild("CTNWheel");
    // Rim, items and hand are all placed from this node's centre, so the wheel moves as one when
    // kWheelY changes.
    holder.Place({0.5f, 1}, {0, kWheelY}, {kRimSize, kRimSize});
    BuildRim(holder, ctrl);
    BuildSegments(holder, ctrl);
    BuildHand(holder, ctrl);
    UILabel(spin, {.name = "TxtSpin",
                   .text = gamekit::GameText("Game/SongWheel_Spin"),
                   .anchor = {0.5f, 1},
                   .pos = {0, kSpinTextY},
                   .size = {620, 100}});
    // The controller keeps the node here, not the button component, because it hides the whole
    // button during a spin. The click handler holds the controller by reference, which works
    // because the button lives below the controller's own node.
    ctrl._BTNStartSpin = &UIButton(spin, {.name = "_BTNStartSpin",
                                          .label = gamekit::GameText("Game/SongWheel_SpinButton"),
                                          .anchor = {0.5f, 1},
                                          .pos = {0, kSpinButtonY},
                                          .size = {380, 112},
                                          .onClick = [&ctrl] { ctrl.ClickSpin(); },
                                          .fontSize = look::kHeadingSize});
}

void BuildListening(rt::Node& play, GameSongWheel_Control& ctrl) {
    rt::Node& listen = play.AddUIChild("_CTNListening");
    listen.Stretch();
    ctrl._CTNListening = &listen;
    // Built without a text: EnterStep writes it each round, once the spin has set the number of
    // seconds.
    rt::Node& text = UILabel(listen, {.name = "_ListeningInstruct",
                                      .anchor = {0.5f, 1},
                                      .pos = {0, kListenTextY},
                                      .size = {620, 120},
                                      .fontSize = look::kHeadingSize,
                                      .color = look::kGold});
    ctrl._ListeningInstruct = text.Get<rt::Text>();
    // The meter has no player yet; InitThings gives it the controller's player, so this pointer
    // must be set before that runs.
    ctrl._SongMeter = &SongMeter::Build(listen, {0.5f, 1}, {0, kMeterY}, 11, 30, 18, kMeterPeak,
                                        look::kAccentAlt);
    // EnterStep fills the bar and RunListen drains it over the listening time.
    ctrl._ListeningTimeProgress =
        &artkit::FillBar(listen, "_ListeningTimeProgress", {0.5f, 1}, {0, kBarY}, kBarSize,
                         look::kGold, look::kStarOff);
    rt::Node& button = UIButton(listen, {.name = "ClickListenMusic",
                                         .label = gamekit::GameText("Game/SongWheel_Listen"),
                                         .anchor = {0.5f, 1},
                                         .pos = {0, kListenButtonY},
                                         .size = {380, 112},
                                         .onClick = [&ctrl] { ctrl.ClickListenMusic(); },
                                         .fontSize = look::kHeadingSize});
    // Here the button component is kept, since the controller leaves the button in view and only
    // switches interactable.
    ctrl._BTNListen = button.Get<rt::Button>();
}

void BuildQuiz(rt::Node& play, GameSongWheel_Control& ctrl) {
    rt::Node& quiz = play.AddUIChild("_CTNQuiz");
    quiz.Stretch();
    ctrl._CTNQuiz = &quiz;
    UILabel(quiz, {.name = "TxtAsk",
                   .text = gamekit::GameText("Game/SongWheel_Ask"),
                   .anchor = {0.5f, 1},
                   .pos = {0, kQuizPromptY},
                   .size = {620, 70},
                   .fontSize = look::kHeadingSize});
    // Four options of 150 with three gaps of 30 need 690 units of height. No handler is attached
    // here: InitThings listens to the panel's right and wrong events, and EnterStep asks it how
    // many options to make.
    ctrl._OptionsManager =
        &artkit::OptionPanel(quiz, "_OptionsManager", kOptionsTop, 4, kOptionSize, kOptionGap);
}
}  // namespace

void BuildSongWheelScene(rt::Node& root) {
    rt::Node& canvas = gamekit::GameCanvas(root, "CTNGame");
    UIBackground(canvas);
    rt::Node& ctrlNode = canvas.AddUIChild("GameSongWheel_Control");
    ctrlNode.Stretch();
    // The controller must exist before the parts are built: the build functions store their
    // pointers in it, and BuildSegments reads its stepOfItemAngle.
    auto& ctrl = ctrlNode.Add<GameSongWheel_Control>();

    rt::Node& play = ctrlNode.AddUIChild("_PlayUI");
    play.Stretch();
    ctrl._PlayUI = &play;
    rt::Node& pill = UIPanel(play, {.name = "CTNScore",
                                    .anchor = {0.5f, 1},
                                    .pos = {0, kScoreY},
                                    .size = {320, 76},
                                    .color = look::kCard,
                                    .radius = 38});
    pill.Get<rt::Image>()->raycastTarget = false;
    UILabel(pill, {.name = "TxtCaption",
                   .text = gamekit::GameText("Game/SongWheel_Named"),
                   .anchor = {0, 0.5f},
                   .pos = {115, 0},
                   .size = {200, 56},
                   .fontSize = look::kSmallSize + 2,
                   .color = look::kTextDim});
    ctrl._TXTScore = UILabel(pill, {.name = "_TXTScore",
                                    .text = "0",
                                    .anchor = {1, 0.5f},
                                    .pos = {-55, 0},
                                    .size = {80, 60},
                                    .fontSize = look::kHeadingSize + 4,
                                    .color = look::kGold})
                         .Get<rt::Text>();
    // The three step containers fill the same area of the play screen, so the controller has to
    // show no more than one at a time.
    BuildSpin(play, ctrl);
    BuildListening(play, ctrl);
    BuildQuiz(play, ctrl);

    // Placed beside _PlayUI and not inside it, so the panel can be shown while the play screen is
    // hidden. Its callback is what starts a game.
    ctrl._Pregame = &artkit::PregamePanel(ctrlNode, 5, gamekit::GameText("App/GameName_1_5"),
                                          gamekit::GameText("Game/Instruction_SongWheel"),
                                          [&ctrl] { ctrl.MakeANewGame(); });
    // Comes last because it hides through the pointers set above; a container not yet handed over
    // would be passed over and stay visible.
    ctrl.AllContainerToHide();
}
