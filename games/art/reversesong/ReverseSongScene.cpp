// Reverse song's scene data: the question number and the score, the countdown ring (or the
// round result in its place), the listening card with its direction, and four title buttons.
#include "games/art/reversesong/ReverseSongScene.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "core/QuizOptions.h"
#include "core/TimerControl.h"
#include "games/art/ArtSceneKit.h"
#include "games/art/SongMeter.h"
#include "games/art/reversesong/GameReveseSong.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
// Centres from the top of the screen, below the overlay's top row.
constexpr float kClockY = -378, kClockSize = 184, kClockRing = 16;
// As high as the clock and centred on the same kClockY, so the result card can take the clock's
// place without moving anything around it.
constexpr rt::Vec2 kResultSize{560, 184};
// Centred here, the card spans -504 to -672, between the clock's lower edge at -378 - 92 = -470
// and the buttons at -696.
constexpr float kListenY = -588;
constexpr rt::Vec2 kListenSize{640, 168};
constexpr int kOptions = 4;
// Four buttons and three gaps take 4 x 104 + 3 x 20 = 476 units.
constexpr float kOptionsTop = -696, kOptionGap = 20;
constexpr rt::Vec2 kOptionSize{640, 104};

// Wraps the timer in a holder node, which is what the controller switches: RunAnswer hides it to
// show the result card, and OpenQuestion brings it back. The holder carries the position and size,
// and the timer stretches to fill it.
void BuildClock(rt::Node& play, GameReveseSong& ctrl) {
    rt::Node& holder = play.AddUIChild("_CTNTimer");
    holder.Place({0.5f, 1}, {0, kClockY}, {kClockSize, kClockSize});
    ctrl._CTNTimer = &holder;
    // The starting text matches the first question's limit, TimeLimitFor(1) = 29.
    TimerControl& timer = artkit::RadialClock(holder, "_TIMER", kClockSize, kClockRing, "29");
    timer.node().Stretch();
    ctrl._TIMER = &timer;
}

// Builds the card shown after a right answer. A wrong answer leads to the game-over panel without
// it, so its mark is fixed as the right one and needs no switching.
void BuildResult(rt::Node& play, GameReveseSong& ctrl) {
    rt::Node& card = UIPanel(play, {.name = "_CTNScore",
                                    .anchor = {0.5f, 1},
                                    .pos = {0, kClockY},
                                    .size = kResultSize,
                                    .color = look::kCardLight});
    card.Get<rt::Image>()->raycastTarget = false;
    artkit::MarkDisc(card, "ImgRight", {0, 0.5f}, {86, 0}, 104, artkit::kRight,
                     artkit::kRightGlyph);
    // Both labels start without text, since RunAnswer writes them before it shows the card.
    // Centred at 340 and 360 wide, they span 160 to 520, to the right of the disc, which ends at
    // 86 + 52 = 138.
    ctrl._TxtRoundScore = UILabel(card, {.name = "_TxtRoundScore",
                                         .anchor = {0, 0.5f},
                                         .pos = {340, 36},
                                         .size = {360, 64},
                                         .fontSize = look::kHeadingSize,
                                         .align = rt::TextAnchor::MiddleLeft,
                                         .color = look::kGold})
                              .Get<rt::Text>();
    ctrl._TxtRoundBonus = UILabel(card, {.name = "_TxtRoundBonus",
                                         .anchor = {0, 0.5f},
                                         .pos = {340, -36},
                                         .size = {360, 60},
                                         .fontSize = look::kBodySize + 2,
                                         .align = rt::TextAnchor::MiddleLeft})
                              .Get<rt::Text>();
    ctrl._CTNScore = &card;
}

// Builds the card that stays in view through question and reveal. ShowDirection rewrites its label
// when the song turns from backwards to forwards.
void BuildListening(rt::Node& play, GameReveseSong& ctrl) {
    rt::Node& listen = UIPanel(play, {.name = "CTNListening",
                                      .anchor = {0.5f, 1},
                                      .pos = {0, kListenY},
                                      .size = kListenSize,
                                      .color = look::kPanel});
    listen.Get<rt::Image>()->raycastTarget = false;
    ctrl._TxtDirection = UILabel(listen, {.name = "_TxtDirection",
                                          .anchor = {0.5f, 1},
                                          .pos = {0, -34},
                                          .size = {560, 48},
                                          .color = look::kAccentAlt})
                             .Get<rt::Text>();
    // The controller's InitThings gives the meter its player later, so none is needed while the
    // scene is being built.
    ctrl._SongMeter = &SongMeter::Build(listen, {0.5f, 0}, {0, 54}, 13, 22, 14, 80, look::kAccent);
}
}  // namespace

// Creates the controller before its parts, because each builder stores nodes in it. The play
// screen's parts go under _PlayUI, while the pre-game panel is its sibling, so the two can be
// shown separately.
void BuildReverseSongScene(rt::Node& root) {
    rt::Node& canvas = gamekit::GameCanvas(root, "CTNGame");
    UIBackground(canvas);
    rt::Node& ctrlNode = canvas.AddUIChild("GameReveseSong");
    ctrlNode.Stretch();
    auto& ctrl = ctrlNode.Add<GameReveseSong>();

    rt::Node& play = ctrlNode.AddUIChild("_PlayUI");
    play.Stretch();
    ctrl._PlayUI = &play;
    ctrl._TXTQuestion =
        &artkit::StatPill(play, "_TXTQuestion", -1, gamekit::GameText("Game/MusicQuiz_Song"), "0");
    ctrl._TXTScore =
        &artkit::StatPill(play, "_TXTScore", 1, gamekit::GameText("Common/Score"), "0");
    BuildClock(play, ctrl);
    BuildResult(play, ctrl);
    BuildListening(play, ctrl);
    ctrl._OptionsManager = &artkit::OptionPanel(play, "_OptionsManager", kOptionsTop, kOptions,
                                                kOptionSize, kOptionGap);

    ctrl._Pregame = &artkit::PregamePanel(ctrlNode, 6, gamekit::GameText("App/GameName_1_6"),
                                          gamekit::GameText("Game/Instruction_ReverseSong"),
                                          [&ctrl] { ctrl.MakeANewGame(); });
    // Must follow BuildResult, because the controller's override also switches off _CTNScore,
    // which is set there.
    ctrl.AllContainerToHide();
}
