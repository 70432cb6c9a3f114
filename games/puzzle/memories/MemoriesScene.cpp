// Memories' scene data: while watching, the photo (4:3, 640 wide) under the overlay's header
// with a draining countdown ring and the skip control below; while answering, the question and
// its four answers one above the other (long answers in any language fit a whole row). The
// completion panel shows the photo with its information text and the link to its video.
#include "games/puzzle/memories/MemoriesScene.h"
#include "games/frame/GameSceneKit.h"

#include "app/ui/AppWidgets.h"
#include "core/QuizOptions.h"
#include "core/TimerControl.h"
#include "games/puzzle/PuzzleSceneKit.h"
#include "games/puzzle/memories/GameMemo_Control.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

using namespace puzzlekit;

namespace {
// The watching screen stacks down from the top: the photo spans 210 to 690, the 130 high clock
// centred at 790 spans 725 to 855, and the 96 high skip button centred at 930 spans 882 to 978. A
// taller photo means moving the other two.
constexpr rt::Vec2 kPhotoSize{640, 480};
constexpr float kPhotoTop = 210;
constexpr float kWatchTextY = -182;
constexpr float kClockY = -790;  // from the top
constexpr float kClockSize = 130, kClockRing = 14;
constexpr float kSkipY = -930;
// The question and its four answers fill the screen down to the hearts.
constexpr float kQuestionY = -300;
constexpr rt::Vec2 kQuestionSize{660, 250};
constexpr rt::Vec2 kAnswerSize{640, 128};
// Four answers of 128 with three gaps of 24 take 4 * 128 + 3 * 24 = 584 units of height.
constexpr float kAnswersY = -780, kAnswerGap = 24;
// The 4:3 photo again at 0.825 of its size: 640 becomes 528 and 480 becomes 396.
constexpr rt::Vec2 kDonePhoto{528, 396};

// Lays two equal rings over each other: a still track and a coloured ring that the timer drains,
// so the track shows where time has gone. The timer gets pointers to the number and the ring,
// which are nodes below its own.
void BuildClock(rt::Node& watch, GameMemo_Control& ctrl) {
    rt::Node& clock = watch.AddUIChild("_CountdownGroup");
    clock.Place(kTop, {0, kClockY}, {kClockSize, kClockSize});
    auto& track = clock.Add<rt::Image>(look::kStarOff);
    track.raycastTarget = false;
    // Both rings use the same diameter and thickness; if one changed alone, the track would no
    // longer line up under the fill.
    track.SetSprite(RingSprite(int(kClockSize), int(kClockRing)));
    rt::Node& ring = clock.AddUIChild("ImgRing");
    ring.Stretch();
    auto& fill = ring.Add<rt::Image>(look::kAccentAlt);
    fill.raycastTarget = false;
    fill.SetSprite(RingSprite(int(kClockSize), int(kClockRing)));
    // Radial filling lets the ring be drawn as a partial arc, which the countdown needs.
    fill.fillMethod = rt::FillMethod::Radial360;
    // The text matches the controller's timeToWatch of 15, so the number is already right when the
    // group first appears.
    rt::Node& number = UILabel(clock, {.name = "TxtCount",
                                       .text = "15",
                                       .pos = {0, 2},
                                       .size = {100, 70},
                                       .fontSize = 56,
                                       .color = look::kGold});
    number.Get<rt::Text>()->bold = true;
    // The timer sits on the countdown group's own node, which WatchingPhase activates before it
    // calls StartCountDown.
    auto& timer = clock.Add<TimerControl>();
    timer.txtCount = number.Get<rt::Text>();
    timer.radialTimer = &fill;
    // InitThings uses _TIMER without a check, so it has to be handed over before that runs.
    ctrl._TIMER = &timer;
    ctrl._CountdownGroup = &clock;
}
}  // namespace

// Puts two full-size layers on the play screen, one for watching and one for answering. The
// controller shows one and hides the other, so a control belongs in the layer of the phase that
// uses it.
void BuildMemoriesScene(rt::Node& root) {
    auto& ctrl = gamekit::AddControl<GameMemo_Control>(root, "GameMemo_Control");

    auto [canvas, play, label] = BuildPlayScreen(root, ctrl, "_TxtLevel");
    ctrl._TxtLevel = label;

    rt::Node& watch = play.AddUIChild("_CTNWatch");
    watch.Stretch();
    ctrl._CTNWatch = &watch;
    UILabel(watch, {.name = "TxtWatch",
                    .term = "App/MemoriesWatch",
                    .anchor = kTop,
                    .pos = {0, kWatchTextY},
                    .size = {660, 48},
                    .color = look::kTextDim});
    // One centre point for the frame, the photo and the loading cover, so they can't drift apart:
    // -210 - 480 / 2 = -450.
    const rt::Vec2 at{0, -kPhotoTop - kPhotoSize.y / 2};
    // Larger than the photo by 16 each way, which leaves a gold edge of 8 on each side. It is
    // built first so that the photo lies over it.
    rt::Node& frame = UIPanel(watch, {.name = "CTNPhotoFrame",
                                      .anchor = kTop,
                                      .pos = at,
                                      .size = kPhotoSize + rt::Vec2{16, 16},
                                      .color = look::kGold,
                                      .radius = 14});
    frame.Get<rt::Image>()->raycastTarget = false;
    rt::Node& photo = watch.AddUIChild("_Photo");
    photo.Place(kTop, at, kPhotoSize);
    ctrl._Photo = &photo.Add<rt::Image>(look::kCard);
    ctrl._Photo->raycastTarget = false;
    // A picture with other proportions is stretched to fill the 4:3 area, leaving no gaps inside
    // the frame.
    ctrl._Photo->preserveAspect = false;
    photo.SetActive(false);
    // Added after the photo so that it lies on top while the download runs.
    ctrl._LoadingPhotoBack = &LoadingCover(watch, "_LoadingPhotoBack", kTop, at, kPhotoSize);
    BuildClock(watch, ctrl);
    // No countdown shows during loading; WatchingPhase turns the group on once the photo is in.
    ctrl._CountdownGroup->SetActive(false);
    // The button is visible during loading too, but ClickSkipWatching ignores taps until watching
    // has begun.
    UIButton(watch, {.name = "ClickSkipWatching",
                     .term = "App/Skip",
                     .anchor = kTop,
                     .pos = {0, kSkipY},
                     .size = {320, 96},
                     .onClick = [&ctrl] { ctrl.ClickSkipWatching(); }});

    rt::Node& quiz = play.AddUIChild("_CTNQuiz");
    quiz.Stretch();
    ctrl._CTNQuiz = &quiz;
    rt::Node& card = UIPanel(quiz, {.name = "CTNQuestion",
                                    .anchor = kTop,
                                    .pos = {0, kQuestionY},
                                    .size = kQuestionSize,
                                    .color = look::kCard});
    card.Get<rt::Image>()->raycastTarget = false;
    // The label is 620 by 220, which leaves a margin of 20 at the sides and 15 above and below
    // inside the card.
    rt::Node& question = UILabel(card, {.name = "_TxtQuestion",
                                        .size = kQuestionSize - rt::Vec2{40, 30},
                                        .fontSize = look::kHeadingSize});
    question.Get<rt::Text>()->rich = false;  // content, shown as it is
    ctrl._TxtQuestion = question.Get<rt::Text>();
    // The answers' right and wrong events are connected in InitThings, so this pointer must be set
    // by then.
    ctrl._AnswerOptions =
        &OptionGrid(quiz, "_AnswerOptions", {0, kAnswersY}, 4, 1, kAnswerSize, kAnswerGap);
    // Hidden on its own as well as through the play screen, because LoadANewLevel shows the play
    // screen while the questions must wait.
    quiz.SetActive(false);
    play.SetActive(false);

    BuildPregame(canvas, ctrl, "App/GameName_2_3", "PICTURES/GameIcon_2_3.png");
    // The caption sits under the photo: over it, it would hide the sign the stage asked about.
    CompletionPanel done = BuildCompletion(canvas, ctrl, kDonePhoto, 92);
    ctrl._CPLPhoto = done.photo;
    // The strip is 92 high, the same figure passed to BuildCompletion for the caption; change both
    // together.
    rt::Node& strip = UIPanel(
        *done.info,
        {.name = "CTNInfo", .size = {kDonePhoto.x, 92}, .color = look::kCard, .radius = 14});
    strip.Get<rt::Image>()->raycastTarget = false;
    rt::Node& info = UILabel(strip, {.name = "txtInfoAboutThePhoto",
                                     .size = {kDonePhoto.x - 24, 84},
                                     .fontSize = look::kSmallSize});
    // Like the question, this text comes from the level list, so characters that look like markup
    // are shown literally.
    info.Get<rt::Text>()->rich = false;
    ctrl.txtInfoAboutThePhoto = info.Get<rt::Text>();
    // The handler reads the current stage when tapped, so the button needs no update between
    // stages.
    AddCompletionButton(done, {.name = "ClickYoutube",
                               .term = "App/WatchVideo",
                               .color = look::kCardLight,
                               .onClick = [&ctrl] { ctrl.ClickYoutube(); },
                               .fontSize = 28});
}
