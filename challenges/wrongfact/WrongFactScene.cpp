// The true-or-false challenge's scene data: the pre-game panel, the clock and the statement
// count under the overlay's top row, the single layout (one member's picture, or a playing
// record for the song statements), the compare layout (two pictures), the two answer buttons
// and the end panel.
#include "challenges/wrongfact/WrongFactScene.h"

#include "app/ui/AppWidgets.h"
#include "challenges/ChallengePanels.h"
#include "challenges/wrongfact/WC_Wrong.h"
#include "core/TimerControl.h"
#include "games/art/ArtSceneKit.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
// Centres from the top of the screen, below the overlay's top row.
// The clock on the right of the statement count (a pill on the left).
constexpr float kClockX = 196, kClockY = -212, kClockSize = 150, kClockRing = 14;
// The vertical positions depend on each other: the single frame, 360 high around -560, ends at
// -740 and the statement card begins at -800, which leaves room for the 50-unit song caption at
// -770. Moving one means moving the others.
constexpr float kPictureY = -560;
constexpr float kSingleSize = 340, kCompareSize = 290;
constexpr float kStatementY = -900;
constexpr rt::Vec2 kStatementSize{650, 200};
// From the bottom: two large buttons side by side.
constexpr float kAnswersY = 130;
constexpr rt::Vec2 kAnswerSize{310, 130};

// Builds the frame and the picture inside it and returns the picture, which is a plain card until
// ShowMember gives it a sprite; size is the picture's own, and the frame adds 10 units on every
// side.
rt::Image& Portrait(rt::Node& parent, const std::string& name, rt::Vec2 pos, float size) {
    rt::Node& frame = UIPanel(parent, {.name = "CTN" + name,
                                       .anchor = {0.5f, 1},
                                       .pos = pos,
                                       .size = {size + 20, size + 20},
                                       .color = look::kCard,
                                       .radius = 36});
    frame.Get<rt::Image>()->raycastTarget = false;
    rt::Node& pic = frame.AddUIChild(name);
    pic.Place({0.5f, 0.5f}, {0, 0}, {size, size});
    auto& img = pic.Add<rt::Image>(look::kCardLight);
    img.raycastTarget = false;
    img.preserveAspect = true;
    return img;
}

// Both layouts get their own statement card, with the same size and place, so the text does not
// jump when one layout takes over from the other. It starts empty and is filled by the controller.
rt::Text& Statement(rt::Node& parent, const std::string& name) {
    rt::Node& card = UIPanel(parent, {.name = "CTN" + name,
                                      .anchor = {0.5f, 1},
                                      .pos = {0, kStatementY},
                                      .size = kStatementSize,
                                      .color = look::kPanel});
    card.Get<rt::Image>()->raycastTarget = false;
    rt::Node& text = UILabel(card, {.name = name,
                                    .text = "",
                                    .pos = {0, 0},
                                    .size = kStatementSize - rt::Vec2{40, 24},
                                    .fontSize = look::kHeadingSize});
    text.Get<rt::Text>()->rich = false;  // names and titles are content, shown as they are
    text.Get<rt::Text>()->lineSpacing = 1.1f;
    return *text.Get<rt::Text>();
}

// The whole single layout hangs under one node, which the controller switches on and off as a
// unit; the badge is a node of its own inside it, shown for the two song statements and hidden for
// the birth year and blood group ones.
void BuildSingle(rt::Node& play, WC_Wrong& ctrl) {
    rt::Node& single = play.AddUIChild("_CTNSingleQuestion");
    single.Stretch();
    ctrl._CTNSingleQuestion = &single;
    ctrl._IMGMem = &Portrait(single, "_IMGMem", {0, kPictureY}, kSingleSize);
    // Over the picture while a song plays: a record and what the statement claims.
    rt::Node& badge = single.AddUIChild("_SongBadge");
    badge.Stretch();
    ctrl._SongBadge = &badge;
    // The disc's centre lies near the picture frame's upper right corner, at (180, -380), so it
    // covers that corner rather than the middle of the portrait.
    artkit::MarkDisc(badge, "ImgRecord", {0.5f, 1}, {140, kPictureY + 140}, 100, look::kAccent,
                     "\u266B");
    // Between the picture's frame and the statement.
    rt::Node& caption = UIPanel(badge, {.name = "CTNSongIs",
                                        .anchor = {0.5f, 1},
                                        .pos = {0, kStatementY + 130},
                                        .size = {460, 50},
                                        .color = look::kCard,
                                        .radius = 25});
    caption.Get<rt::Image>()->raycastTarget = false;
    UILabel(caption, {.name = "TxtSongIs",
                      .text = gamekit::GameText("Challenge/Wrong_SongIs"),
                      .pos = {0, 0},
                      .size = {430, 44},
                      .fontSize = look::kSmallSize + 2,
                      .color = look::kTextDim});
    ctrl._QTXTSingle = &Statement(single, "_QTXTSingle");
}

void BuildCompare(rt::Node& play, WC_Wrong& ctrl) {
    rt::Node& compare = play.AddUIChild("_CTNCompareQuestion");
    compare.Stretch();
    ctrl._CTNCompareQuestion = &compare;
    // Centres 169 from the middle: each frame is 310 wide, which leaves a gap of 28 between them
    // for the 84-unit disc to bridge.
    const float x = kCompareSize / 2 + 24;
    ctrl._IMGCompa0 = &Portrait(compare, "_IMGCompa0", {-x, kPictureY}, kCompareSize);
    ctrl._IMGCompa1 = &Portrait(compare, "_IMGCompa1", {x, kPictureY}, kCompareSize);
    artkit::MarkDisc(compare, "ImgVersus", {0.5f, 1}, {0, kPictureY}, 84, look::kAccent, "?");
    ctrl._QTXTCompa = &Statement(compare, "_QTXTCompa");
}

// The controller uses _PlayUI, _TIMER and _TXTProgress without a null check, so they have to be
// set here before it initialises.
void BuildPlay(rt::Node& ctrlNode, WC_Wrong& ctrl) {
    rt::Node& play = ctrlNode.AddUIChild("_PlayUI");
    play.Stretch();
    ctrl._PlayUI = &play;
    TimerControl& timer = artkit::RadialClock(play, "_TIMER", kClockSize, kClockRing, "5");
    timer.node().Place({0.5f, 1}, {kClockX, kClockY}, {kClockSize, kClockSize});
    ctrl._TIMER = &timer;
    // "1 / 12" is only the first text: CreateNextQuestion writes the count from pProgress + 1 and
    // totalQuestion.
    ctrl._TXTProgress = &artkit::StatPill(play, "_TXTProgress", -1,
                                          gamekit::GameText("Challenge/Statement"), "1 / 12");

    BuildSingle(play, ctrl);
    BuildCompare(play, ctrl);

    // UserAnswered takes true for "the statement is wrong", so this button passes false and the
    // other one true. Their centres lie 169 from the middle, which leaves 28 between the 310-wide
    // buttons.
    UIButton(play, {.name = "ClickAnswerRight",
                    .label = gamekit::GameText("Challenge/AnswerTrue"),
                    .anchor = {0.5f, 0},
                    .pos = {-(kAnswerSize.x / 2 + 14), kAnswersY},
                    .size = kAnswerSize,
                    .color = artkit::kRight,
                    .onClick = [&ctrl] { ctrl.UserAnswered(false); },
                    .fontSize = look::kHeadingSize});
    UIButton(play, {.name = "ClickAnswerWrong",
                    .label = gamekit::GameText("Challenge/AnswerFalse"),
                    .anchor = {0.5f, 0},
                    .pos = {kAnswerSize.x / 2 + 14, kAnswersY},
                    .size = kAnswerSize,
                    .color = artkit::kWrong,
                    .onClick = [&ctrl] { ctrl.UserAnswered(true); },
                    .fontSize = look::kHeadingSize});
}
}  // namespace

// The controller is added first because the builders store their nodes in it and the answer
// buttons capture it by reference; it sits on the parent node of the play area and so shares the
// tree with those buttons.
void BuildWrongFactScene(rt::Node& root) {
    rt::Node& ctrlNode = challengekit::ControllerNode(root, "WC_Wrong");
    auto& ctrl = ctrlNode.Add<WC_Wrong>();

    BuildPlay(ctrlNode, ctrl);
    challengekit::AddPanels(ctrlNode, ctrl, "App/ChallengeName_WrongFact",
                            "Challenge/Instruction_WrongFact", true);
}
