// The music quiz's scene data: the clock ring between the song number and the score, the
// listening card, four title buttons, and the results list with its continue button.
#include "games/art/musicquiz/MusicQuizScene.h"
#include "games/frame/GameSceneKit.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "core/QuizOptions.h"
#include "core/TimerControl.h"
#include "games/art/ArtSceneKit.h"
#include "games/art/SongMeter.h"
#include "games/art/musicquiz/GameMusicQuiz.h"
#include "games/art/musicquiz/MQuizItem.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Mask.h"
#include "runtime/ui/ScrollView.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/VerticalLayout.h"

namespace {
// Centres from the top of the screen, below the overlay's top row.
constexpr float kClockY = -262, kClockSize = 196, kClockRing = 16;
// The cards' inner edges lie at 236 - 98 = 138 and the ring's edge at 196 / 2 = 98, so 40 units
// stay free on each side of the clock.
constexpr float kStatX = 236;
constexpr rt::Vec2 kStatSize{196, 112};
// Centred here, the card spans -397 to -627. That leaves 37 units below the clock, which ends at
// -262 - 98 = -360, and 37 above the buttons at -664.
constexpr float kListenY = -512;
constexpr rt::Vec2 kListenSize{640, 230};
// Four title buttons down to the bottom of the screen: 124 units (78 px on a 450 x 800
// window) are easy to hit.
constexpr int kOptions = 4;
// Four buttons and three gaps take 4 x 124 + 3 x 24 = 568 units.
constexpr float kOptionsTop = -664, kOptionGap = 24;
constexpr rt::Vec2 kOptionSize{640, 124};

// The results list: rows of 640 x 72, eleven visible at once.
constexpr float kRowWidth = 640, kRowHeight = 72, kRowGap = 8;
// This is the title cell's left edge, so the title covers 20 to 370. The time, points and mark
// positions below are centres instead.
constexpr float kNameX = 20, kNameWidth = 350;
constexpr float kTimeX = 414, kTimeWidth = 110;
constexpr float kPointsX = 530, kPointsWidth = 70;
constexpr float kMarkX = 598, kMarkSize = 48;
constexpr float kListTop = -232, kListBottom = 196;  // from the top / from the bottom

// Builds a captioned card and returns the text of its value label, not the card, so that the
// controller can write the number directly. The label bears the plain name, the card the same name
// after "CTN".
rt::Text& Stat(rt::Node& parent, const std::string& name, float x, const std::string& caption) {
    rt::Node& card = UIPanel(parent, {.name = "CTN" + name,
                                      .anchor = {0.5f, 1},
                                      .pos = {x, kClockY},
                                      .size = kStatSize,
                                      .color = look::kCard});
    card.Get<rt::Image>()->raycastTarget = false;
    UILabel(card, {.name = "TxtCaption",
                   .text = caption,
                   .anchor = {0.5f, 1},
                   .pos = {0, -28},
                   .size = {kStatSize.x - 20, 36},
                   .fontSize = look::kSmallSize,
                   .color = look::kTextDim});
    // The value, 56 high and centred 36 above the card's bottom edge, reaches up to 64. The
    // caption comes down to 112 - 46 = 66, so changing either height or offset can make the two
    // lines meet.
    rt::Node& value = UILabel(card, {.name = name,
                                     .text = "0",
                                     .anchor = {0.5f, 0},
                                     .pos = {0, 36},
                                     .size = {kStatSize.x - 20, 56},
                                     .fontSize = look::kHeadingSize + 6});
    return *value.Get<rt::Text>();
}

void BuildClock(rt::Node& play, GameMusicQuiz& ctrl) {
    TimerControl& timer = artkit::RadialClock(play, "theTimer", kClockSize, kClockRing, "45");
    timer.node().Place({0.5f, 1}, {0, kClockY}, {kClockSize, kClockSize});
    ctrl.theTimer = &timer;
}

// Puts the whole play screen under _PlayUI, so that switching this one node shows or hides it, and
// hands the controller the parts it drives.
void BuildPlay(rt::Node& ctrlNode, GameMusicQuiz& ctrl) {
    rt::Node& play = ctrlNode.AddUIChild("_PlayUI");
    play.Stretch();
    ctrl._PlayUI = &play;
    BuildClock(play, ctrl);
    ctrl._TXTQuestion =
        &Stat(play, "_TXTQuestion", -kStatX, gamekit::GameText("Game/MusicQuiz_Song"));
    ctrl._TXTScore = &Stat(play, "_TXTScore", kStatX, gamekit::GameText("Common/Score"));

    rt::Node& listen = UIPanel(play, {.name = "CTNListening",
                                      .anchor = {0.5f, 1},
                                      .pos = {0, kListenY},
                                      .size = kListenSize,
                                      .color = look::kPanel});
    listen.Get<rt::Image>()->raycastTarget = false;
    SongMeter& meter =
        SongMeter::Build(listen, {0.5f, 0.5f}, {0, 28}, 9, 26, 16, 110, look::kAccent);
    UILabel(listen, {.name = "TxtAsk",
                     .text = gamekit::GameText("Game/MusicQuiz_Ask"),
                     .anchor = {0.5f, 0},
                     .pos = {0, 34},
                     .size = {kListenSize.x - 40, 46}});

    ctrl._OptionsManager = &artkit::OptionPanel(play, "_OptionsManager", kOptionsTop, kOptions,
                                                kOptionSize, kOptionGap);
    ctrl._SongMeter = &meter;  // follows the controller's player, made at set-up
}

// Makes one results row under the given parent and wires its MQuizItem. No position is set,
// because the scroll content's vertical layout places its rows. BuildResults stores this function
// in the controller instead of calling it, so the parent is all it may depend on.
MQuizItem& MakeRow(rt::Node& parent) {
    rt::Node& row = UIPanel(parent, {.name = "PRFResultItem",
                                     .anchor = {0.5f, 1},
                                     .size = {kRowWidth, kRowHeight},
                                     .color = look::kCard,
                                     .radius = 18});
    row.Get<rt::Image>()->raycastTarget = false;
    auto& item = row.Add<MQuizItem>();
    // Takes a cell's left edge and width and places its centre, so the title lands at 20 + 350 / 2
    // = 195. Columns known by their centre subtract half the width first: the time passes 414 - 55
    // = 359 and ends up at 414 again.
    auto cell = [&](const std::string& name, float x, float w, rt::TextAnchor a, rt::Color c) {
        rt::Node& n = UILabel(row, {.name = name,
                                    .anchor = {0, 0.5f},
                                    .pos = {x + w / 2, 0},
                                    .size = {w, kRowHeight - 12},
                                    .fontSize = look::kSmallSize + 2,
                                    .align = a,
                                    .color = c});
        // Rich text is off so that markup-like characters in a song title appear as written.
        n.Get<rt::Text>()->rich = false;
        return n.Get<rt::Text>();
    };
    item._TXTSongName =
        cell("_TXTSongName", kNameX, kNameWidth, rt::TextAnchor::MiddleLeft, look::kText);
    item._TXTTime = cell("_TXTTime", kTimeX - kTimeWidth / 2, kTimeWidth,
                         rt::TextAnchor::MiddleCenter, look::kTextDim);
    item._TXTScore = cell("_TXTScore", kPointsX - kPointsWidth / 2, kPointsWidth,
                          rt::TextAnchor::MiddleCenter, look::kGold);
    // The row starts with the right mark; ShowSetUp later replaces both colour and glyph, so a
    // reused row does not keep its old mark.
    rt::Node& mark = artkit::MarkDisc(row, "_CorrectionImage", {0, 0.5f}, {kMarkX, 0}, kMarkSize,
                                      artkit::kRight, artkit::kRightGlyph);
    item._CorrectionImage = mark.Get<rt::Image>();
    // Depends on MarkDisc naming its glyph child "Glyph"; the two names must change together.
    item._CorrectionGlyph = mark.Find("Glyph")->Get<rt::Text>();
    // The order must match ShowSetUp, which picks index 0 for a right answer and 1 for a wrong
    // one.
    item._CRTSprite = {MQuizItem::Mark{artkit::kRight, artkit::kRightGlyph},
                       MQuizItem::Mark{artkit::kWrong, artkit::kWrongGlyph}};
    return item;
}

void BuildResults(rt::Node& ctrlNode, GameMusicQuiz& ctrl) {
    rt::Node& results = ctrlNode.AddUIChild("_PerformanceCTN");
    results.Stretch();
    ctrl._PerformanceCTN = &results;
    UILabel(results, {.name = "TxtTitle",
                      .text = gamekit::GameText("Game/MusicQuiz_Results"),
                      .anchor = {0.5f, 1},
                      .pos = {0, -120},
                      .size = {600, 70},
                      .fontSize = look::kTitleSize,
                      .color = look::kGold});
    // Column captions over the rows' cells.
    rt::Node& head = results.AddUIChild("CTNHeader");
    // As wide as a row, so the x offsets of the row's cells also put the captions above them.
    head.Place({0.5f, 1}, {0, kListTop + 30}, {kRowWidth, 40});
    auto caption = [&](const std::string& name, const std::string& text, float x, float w,
                       rt::TextAnchor a) {
        UILabel(head, {.name = name,
                       .text = text,
                       .anchor = {0, 0.5f},
                       .pos = {x + w / 2, 0},
                       .size = {w, 36},
                       .fontSize = look::kSmallSize,
                       .align = a,
                       .color = look::kTextDim});
    };
    caption("TxtSong", gamekit::GameText("Game/MusicQuiz_ColSong"), kNameX, kNameWidth,
            rt::TextAnchor::MiddleLeft);
    // Ten more units on each side give the caption room without moving its centre: 349 + 130 / 2 =
    // 414, as for the cell.
    caption("TxtTime", gamekit::GameText("Game/MusicQuiz_ColTime"), kTimeX - kTimeWidth / 2 - 10,
            kTimeWidth + 20, rt::TextAnchor::MiddleCenter);
    caption("TxtPoints", gamekit::GameText("Game/MusicQuiz_ColPoints"),
            kPointsX - kPointsWidth / 2 - 10, kPointsWidth + 30, rt::TextAnchor::MiddleCenter);

    rt::Node& viewport = results.AddUIChild("SCRResults");
    // The viewport stretches with the parent's height and hangs from its own top edge. Its height
    // is relative: -232 - 196 = -428 makes it 428 shorter than the parent, starting 232 below the
    // top and ending 196 above the bottom, clear of the continue button, whose top is at 100 + 52
    // = 152.
    viewport.Layout().anchorMin = {0.5f, 0};
    viewport.Layout().anchorMax = {0.5f, 1};
    viewport.Layout().pivot = {0.5f, 1};
    viewport.Layout().anchoredPosition = {0, kListTop + 0};
    viewport.Layout().sizeDelta = {kRowWidth + 20, kListTop - kListBottom};
    viewport.Add<rt::Image>(rt::Color{1, 1, 1, 0.04f});  // takes the drags between rows
    viewport.Add<rt::Mask>();
    rt::Node& content = viewport.AddUIChild("_CTNResultScrollContent");
    // Pinned to the viewport's top edge at full width. The height starts at zero and comes from
    // the column's fitHeight, so the list grows downwards as rows are added.
    content.Layout().anchorMin = {0, 1};
    content.Layout().anchorMax = {1, 1};
    content.Layout().pivot = {0.5f, 1};
    content.Layout().sizeDelta = {0, 0};
    auto& column = content.Add<rt::VerticalLayout>();
    // The viewport is 660 wide; 10 units of padding on either side leave the 640 that a row needs.
    column.padding = {10, 10, 6, 6};
    column.spacing = kRowGap;
    column.fitHeight = true;
    viewport.Add<rt::ScrollView>().content = &content;
    ctrl._CTNResultScrollContent = &content;

    rt::Node& pool = results.AddUIChild("_CTNPoolResul");
    pool.Place({0.5f, 0.5f}, {0, 0}, {kRowWidth, kRowHeight});
    pool.SetActive(false);
    ctrl._CTNPoolResul = &pool;
    ctrl._PRFResultItem = MakeRow;

    // The handler keeps a reference to the controller, which sits on an ancestor of this button
    // and must exist for as long as the button can be clicked.
    ctrl._BTNShowGameOver = &UIButton(results, {.name = "_BTNShowGameOver",
                                                .label = gamekit::GameText("Game/Continue"),
                                                .anchor = {0.5f, 0},
                                                .pos = {0, 100},
                                                .size = {380, 104},
                                                .onClick = [&ctrl] { ctrl.ClickShowGameOver(); },
                                                .fontSize = look::kHeadingSize});
}
}  // namespace

// Creates the controller first, since both builders store their nodes in it, then adds the
// pre-game panel, whose callback starts a game.
void BuildMusicQuizScene(rt::Node& root) {
    rt::Node& canvas = gamekit::GameCanvas(root, "CTNGame");
    UIBackground(canvas);
    rt::Node& ctrlNode = canvas.AddUIChild("GameMusicQuiz");
    ctrlNode.Stretch();
    auto& ctrl = ctrlNode.Add<GameMusicQuiz>();

    BuildPlay(ctrlNode, ctrl);
    BuildResults(ctrlNode, ctrl);
    ctrl._Pregame = &artkit::PregamePanel(ctrlNode, 0, gamekit::GameText("App/GameName_1_0"),
                                          gamekit::GameText("Game/Instruction_MusicQuiz"),
                                          [&ctrl] { ctrl.MakeANewGame(); });
    // Comes last, once the play screen, the results and the pre-game panel have been handed over.
    ctrl.AllContainerToHide();
}
