// Hide-and-seek's scene data: eight slots on a ring that spins as one (faces, names, covers and
// answer buttons are its children), the countdown in the ring's middle while watching, the
// question above it, and five progress stars under the overlay's top row.
#include "challenges/hideseek/HideSeekScene.h"

#include <cmath>
#include <string>

#include "app/ui/AppWidgets.h"
#include "challenges/ChallengePanels.h"
#include "challenges/hideseek/WC_HideControl.h"
#include "core/MyConstant.h"
#include "core/TimerControl.h"
#include "games/art/ArtSceneKit.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

using gamekit::GameText;
using gamekit::kBottom;
using gamekit::kCentre;
using gamekit::kTop;

namespace {

// A round node of that diameter in the colour, drawn as a filled ring so its edge stays round
// at any size and turn.
rt::Node& Disc(rt::Node& parent, const std::string& name, rt::Vec2 anchor, rt::Vec2 pos, float size,
               rt::Color color) {
    rt::Node& n = parent.AddUIChild(name);
    n.Place(anchor, pos, {size, size});
    auto& image = n.Add<rt::Image>(color);
    // A ring as thick as half its diameter has no hole left: 150 across gives a thickness of 75.
    image.SetSprite(RingSprite(int(size), int(size / 2)));
    image.raycastTarget = false;
    return n;
}

constexpr int kSlots = 8;
constexpr float kRadius = 232;   // of the ring the slots' centres sit on
// Neighbouring centres are 2 * 232 * sin(22.5 degrees), about 178, apart, so discs of 150 with a
// rim of 6 on either side leave about 16 between them.
constexpr float kFace = 150;     // a slot's diameter
constexpr float kCircleY = 560;  // the ring's centre, from the bottom
constexpr float kMarkY = -200;

// Builds slot k and adds one entry to each of the controller's four slot lists. The controller
// uses a slot's number as the index into all of them, so the slots must be built in order from 0
// and no list may be skipped.
void Slot(rt::Node& circle, WC_HideControl& ctrl, int k) {
    // Starts at the top and goes clockwise: k = 0 is at 90 degrees, (0, 232), k = 1 at 45 degrees,
    // about (164, 164), and k = 2 at 0 degrees, (232, 0).
    const float angle = (90.0f - 360.0f * float(k) / kSlots) * 3.14159265f / 180.0f;
    const rt::Vec2 pos{kRadius * std::cos(angle), kRadius * std::sin(angle)};
    // The slot's disc takes the taps: faces, names and covers above it let them through.
    rt::Node& slot = Disc(circle, "Slot" + std::to_string(k), kCentre, pos, kFace, look::kCard);
    slot.Get<rt::Image>()->raycastTarget = true;
    auto& button = slot.Add<rt::Button>([&ctrl, k] { ctrl.UserAnswerd(k); });
    // The buttons are off for most of the round, so the disabled tint equals the normal one and
    // the slots don't change colour when answers open or close.
    button.normalTint = button.disabledTint = rt::Color::White();
    button.pressedTint = look::kTextDim;
    button.interactable = false;
    ctrl._OBJMCircle.push_back(&button);
    rt::Node& ring = slot.AddUIChild("Ring");
    // Negative insets let the rim stick out 6 on each side: 150 becomes 162, the size of its
    // sprite, and with a thickness of 6 the rim begins where the disc ends.
    ring.Stretch(-6, -6, -6, -6);
    auto& ringImage = ring.Add<rt::Image>(look::kStarOff);
    ringImage.SetSprite(RingSprite(int(kFace + 12), 6));
    ringImage.raycastTarget = false;

    rt::Node& face = slot.AddUIChild("Face");
    face.Stretch(4, 4, 4, 4);
    auto& faceImage = face.Add<rt::Image>(rt::Color::White());
    faceImage.raycastTarget = false;
    faceImage.preserveAspect = true;
    // Being active is also the mark of a used slot: UserAnswerd reads it to decide which names
    // come back.
    face.SetActive(false);
    ctrl._OBJAvatars.push_back(&faceImage);

    rt::Node& name = UILabel(slot, {.name = "TxtName",
                                    .text = "",
                                    .anchor = kBottom,
                                    .pos = {0, 6},
                                    .size = {kFace + 20, 38},
                                    .fontSize = look::kSmallSize,
                                    .color = look::kText});
    name.Get<rt::Text>()->bold = true;
    name.Get<rt::Text>()->rich = false;
    name.Get<rt::Text>()->raycastTarget = false;
    name.SetActive(false);
    ctrl._OBJNames.push_back(name.Get<rt::Text>());

    // Added after the face and the name, so it lies over both. As a child of the slot it turns
    // with the ring.
    rt::Node& cover = Disc(slot, "Cover", kCentre, {0, 0}, kFace, look::kAccent);
    rt::Node& mark = UILabel(cover, {.name = "Glyph",
                                     .text = "?",
                                     .pos = {0, 4},
                                     .size = {kFace, kFace},
                                     .fontSize = 84,
                                     .color = look::kText});
    mark.Get<rt::Text>()->bold = true;
    mark.Get<rt::Text>()->raycastTarget = false;
    cover.SetActive(false);
    ctrl._OBJCovers.push_back(&cover);
}

}  // namespace

void BuildHideSeekScene(rt::Node& root) {
    rt::Node& ctrlNode = root.AddChild("WC_HideControl");
    auto& ctrl = ctrlNode.Add<WC_HideControl>();
    // Loads one picture per member, Face_0.png for member 0 and so on, so a member's number finds
    // both its name and its face.
    for (int m = 0; m < static_cast<int>(MyConstant::_Members.size()); ++m)
        ctrl._MFaces.push_back(
            gamekit::ContentSprite("PICTURES/HideSeek/Face_" + std::to_string(m) + ".png"));

    rt::Node& canvas = gamekit::GameCanvas(root, "Canvas");
    UIBackground(canvas);
    rt::Node& play = canvas.AddUIChild("_PlayUI");
    play.Stretch();
    ctrl._PlayUI = &play;

    for (int i = 0; i < WC_HideControl::totalRound; ++i) {
        // The five marks stand at -124, -62, 0, 62 and 124. The 2 is the middle index of five, so
        // another totalRound needs another offset to stay centred.
        const float x = (float(i) - 2) * 62;
        rt::Node& slot = Disc(play, "ImgProgressSlot" + std::to_string(i), kTop, {x, kMarkY}, 44,
                              look::kStarOff);
        rt::Node& mark =
            Disc(slot, "_ProIndicator" + std::to_string(i), kCentre, {0, 0}, 44, look::kGold);
        UILabel(mark, {.name = "TxtRound",
                       .text = std::to_string(i + 1),
                       .pos = {0, 1},
                       .size = {44, 40},
                       .fontSize = look::kSmallSize,
                       .color = look::kPanel});
        mark.SetActive(false);
        ctrl._ProIndicators.push_back(&mark);
    }

    rt::Node& circle = play.AddUIChild("_CTNMemCircle");
    circle.Place(kBottom, {0, kCircleY}, {2 * kRadius + kFace, 2 * kRadius + kFace});
    ctrl._CTNMemCircle = &circle;
    rt::Node& track = circle.AddUIChild("ImgTrack");
    // 484 across and 14 thick, the track covers radii 228 to 242, so the slots' centres at 232 lie
    // on it.
    track.Place(kCentre, {0, 0}, {2 * kRadius + 20, 2 * kRadius + 20});
    auto& trackImage = track.Add<rt::Image>(look::kCard);
    trackImage.SetSprite(RingSprite(int(2 * kRadius + 20), 14));
    trackImage.raycastTarget = false;
    // The controller turns this node alone, so the track and everything else outside it stays
    // still.
    rt::Node& full = circle.AddUIChild("_FullCircle");
    full.Stretch();
    ctrl._FullCircle = &full;
    for (int k = 0; k < kSlots; ++k) Slot(full, ctrl, k);

    rt::Node& watching = play.AddUIChild("_CTNWatching");
    watching.Stretch();
    UILabel(watching, {.name = "TxtWatch",
                       .text = GameText("Challenge/HideWatch"),
                       .anchor = kTop,
                       .pos = {0, -310},
                       .size = {640, 100},
                       .fontSize = look::kHeadingSize,
                       .color = look::kGold});
    rt::Node& clockSlot = watching.AddUIChild("CTNClock");
    // Same anchor and height as the ring, so the clock sits in its middle, yet it belongs to the
    // watching group and disappears with it.
    clockSlot.Place(kBottom, {0, kCircleY}, {150, 150});
    ctrl._TIMER = &artkit::RadialClock(clockSlot, "_TIMER", 150, 14, "8");
    ctrl._TIMER->node().Stretch();
    watching.SetActive(false);
    ctrl._CTNWatching = &watching;

    // Uses the same place as the watching text; RunHide switches that group off before this one
    // comes on.
    rt::Node& order = play.AddUIChild("_CTNOrder");
    order.Stretch();
    rt::Node& question = UILabel(order, {.name = "_TxtTheOrder",
                                         .text = "",
                                         .anchor = kTop,
                                         .pos = {0, -310},
                                         .size = {640, 100},
                                         .fontSize = look::kHeadingSize,
                                         .color = look::kText});
    question.Get<rt::Text>()->bold = true;
    ctrl._TxtTheOrder = question.Get<rt::Text>();
    order.SetActive(false);
    ctrl._CTNOrder = &order;

    // NextRound does not reset the progress. It relies on CallNewGame, which opens this panel,
    // having done so.
    challengekit::PregameParts pregame =
        challengekit::PregamePanel(canvas, {.nameTerm = "App/ChallengeName_HideSeek",
                                            .instructionTerm = "Challenge/HideInstruction",
                                            .onStart = [&ctrl] { ctrl.NextRound(); }});
    ctrl._Pregame = pregame.panel;
    ctrl._TxtPreWeekday = pregame.weekday;
    challengekit::CompletionParts end =
        challengekit::CompletionPanel(canvas, false, [&ctrl] { ctrl.CallNewGame(); });
    ctrl._Completion = end.panel;
    ctrl._CPT_Won = end.won;
    ctrl._CPT_Fail = end.fail;
}
