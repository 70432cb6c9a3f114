// The song cocktail's scene data: the hearts, the glass where the three songs mix, eight title
// options (a disc, a line and a tick each), the play / submit / checking buttons, and the
// round's result.
#include "games/art/cocktail/CocktailScene.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "games/art/ArtSceneKit.h"
#include "games/art/SongMeter.h"
#include "games/art/cocktail/GameCocktail_Control.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
using Control = GameCocktail_Control;

// Centres from the top of the screen, below the overlay's top row.
constexpr float kHeartsY = -204;
// The glass covers 273 to 483 below the top, which leaves 36 under the hearts and 29 above the
// options.
constexpr float kGlassY = -378;
constexpr rt::Vec2 kGlassSize{640, 210};
// The control sizes its pick flags and titles from the vectors that this count fills, so it
// follows a change here, but the rows below must still fit above the buttons.
constexpr int kOptions = 8;
// Unlike the other heights this one is the top edge of the first row, not a centre. Four rows of
// 100 with gaps of 16 end at -960, 24 above the buttons.
constexpr float kOptionsTop = -512;
constexpr rt::Vec2 kOptionSize{320, 100};
// Two columns of 320 with this gap are 658 wide, which leaves 31 on either side of the 720 wide
// canvas.
constexpr float kGapX = 18, kGapY = 16;
constexpr float kButtonsY = -1036;
constexpr rt::Vec2 kButtonSize{420, 104};

void BuildHearts(rt::Node& play, Control& ctrl) {
    rt::Node& row = play.AddUIChild("_CTNHeart");
    // Five slots of 70 fill the row exactly, with centres at 35, 105, 175, 245 and 315.
    row.Place({0.5f, 1}, {0, kHeartsY}, {5 * 70.0f, 66});
    for (int i = 0; i < 5; ++i) {
        // The dim heart is the slot and stays visible. The bright one is its child, so hiding the
        // child for a lost life uncovers the dim shape in the same place.
        rt::Node& slot = UILabel(row, {.name = "ImgHeartOff" + std::to_string(i),
                                       .text = "\u2665",
                                       .anchor = {0, 0.5f},
                                       .pos = {35 + 70.0f * float(i), 0},
                                       .size = {66, 66},
                                       .fontSize = 54,
                                       .color = look::kStarOff});
        rt::Node& heart = UILabel(slot, {.name = "_HeartBOJ" + std::to_string(i),
                                         .text = "\u2665",
                                         .size = {66, 66},
                                         .fontSize = 54,
                                         .color = look::kAccent});
        // The order here is the order of the lives, left to right: with 3 lives left, ShowHearts
        // keeps entries 0 to 2 lit. The five hearts match the five lives that MakeANewGame hands
        // out.
        ctrl._HeartBOJs.push_back(&heart);
    }
}

// A glass of three coloured layers over the dancing bars of the three players.
void BuildGlass(rt::Node& play, Control& ctrl) {
    rt::Node& glass = UIPanel(play, {.name = "CTNMix",
                                     .anchor = {0.5f, 1},
                                     .pos = {0, kGlassY},
                                     .size = kGlassSize,
                                     .color = look::kPanel});
    glass.Get<rt::Image>()->raycastTarget = false;
    const rt::Color layers[] = {rt::Color::Hex(0xFF5C8A), rt::Color::Hex(0xFFA63D),
                                rt::Color::Hex(0x2EC4B6)};
    rt::Node& cup = glass.AddUIChild("ImgGlass");
    // The cup covers 45 to 155 from the panel's left edge. It is raised by 10 because the foot
    // hangs below the cup's own rect.
    cup.Place({0, 0.5f}, {100, 10}, {110, 150});
    for (int i = 0; i < 3; ++i) {
        // Layers 40 high with centres 40 apart touch without a gap: 6 to 46, 46 to 86 and 86 to
        // 126. Their widths shrink upwards from 96 to 86 and 76.
        rt::Node& layer = UIPanel(cup, {.name = "ImgLayer" + std::to_string(i),
                                        .anchor = {0.5f, 0},
                                        .pos = {0, 26 + 40.0f * float(i)},
                                        .size = {96 - 10.0f * float(i), 40},
                                        .color = layers[i],
                                        .radius = 10});
        layer.Get<rt::Image>()->raycastTarget = false;
    }
    // The stem runs from -17 to 13 and so reaches 7 units into the lowest layer, and the foot
    // overlaps the stem by 3, so no seam shows between the parts.
    rt::Node& stem = UIPanel(cup, {.name = "ImgStem",
                                   .anchor = {0.5f, 0},
                                   .pos = {0, -2},
                                   .size = {14, 30},
                                   .color = look::kCardLight,
                                   .radius = 4});
    stem.Get<rt::Image>()->raycastTarget = false;
    rt::Node& foot = UIPanel(cup, {.name = "ImgFoot",
                                   .anchor = {0.5f, 0},
                                   .pos = {0, -20},
                                   .size = {70, 12},
                                   .color = look::kCardLight,
                                   .radius = 6});
    foot.Get<rt::Image>()->raycastTarget = false;
    // The meter is 340 wide and centred 90 right of the middle, so it starts at 240, well clear of
    // the cup. Its players are still empty here. InitThings fills them through this pointer, which
    // must therefore be set before it runs.
    ctrl._SongMeter =
        &SongMeter::Build(glass, {0.5f, 0.5f}, {90, 24}, 11, 20, 12, 100, look::kAccentAlt);
    UILabel(glass, {.name = "TxtAsk",
                    .text = gamekit::GameText("Game/Cocktail_Ask"),
                    .anchor = {0.5f, 0},
                    .pos = {90, 34},
                    .size = {400, 50},
                    .fontSize = look::kSmallSize + 2});
}

void BuildOptions(rt::Node& play, Control& ctrl) {
    rt::Node& panel = play.AddUIChild("CTNOptions");
    // The panel fills its parent, so the option offsets count from the same top edge as the hearts
    // and buttons.
    panel.Stretch();
    for (int k = 0; k < kOptions; ++k) {
        // Options run left to right, then down: even numbers go left at -169, odd ones right at
        // 169. Option 5 is on the right of the third row, at y -794.
        const float x = (k % 2 ? 1 : -1) * (kOptionSize.x + kGapX) / 2;
        const float y = kOptionsTop - kOptionSize.y / 2 - float(k / 2) * (kOptionSize.y + kGapY);
        // The handler takes k by value, since the loop variable is gone when a press arrives, and
        // the control by reference, so the control must live as long as the button.
        rt::Node& b = UIButton(panel, {.name = "Option" + std::to_string(k),
                                       .anchor = {0.5f, 1},
                                       .pos = {x, y},
                                       .size = kOptionSize,
                                       .color = look::kCard,
                                       .onClick = [&ctrl, k] { ctrl.UserPickASong(k); }});
        rt::Node& disc = UIPanel(b, {.name = "_DecorCirlce",
                                     .anchor = {0, 0.5f},
                                     .pos = {30, 0},
                                     .size = {26, 26},
                                     .color = look::kCardLight,
                                     .radius = 13});
        disc.Get<rt::Image>()->raycastTarget = false;
        rt::Node& line = UIPanel(b, {.name = "_DecorLines",
                                     .anchor = {0.5f, 0},
                                     .pos = {0, 10},
                                     .size = {kOptionSize.x - 60, 5},
                                     .color = look::kCardLight,
                                     .radius = 2});
        line.Get<rt::Image>()->raycastTarget = false;
        // The title covers 56 to 256 of the button's 320 units, between the disc, which ends at
        // 43, and the tick, which starts at 267.
        rt::Node& name = UILabel(b, {.name = "Text",
                                     .pos = {-4, 6},
                                     .size = {kOptionSize.x - 120, kOptionSize.y - 30},
                                     .fontSize = look::kBodySize - 4});
        // Song titles are content, so characters that look like markup are shown as they are.
        name.Get<rt::Text>()->rich = false;
        rt::Node& tick = artkit::MarkDisc(b, "_TickDot", {1, 0.5f}, {-32, 4}, 42, look::kGold,
                                          artkit::kRightGlyph);
        tick.SetActive(false);
        // These five vectors run in parallel: entry k in each belongs to option k, and PaintOption
        // relies on that. A part added for one option has to be added for all of them.
        ctrl._OptionSongNames.push_back(name.Get<rt::Text>());
        ctrl._DecorCirlce.push_back(disc.Get<rt::Image>());
        ctrl._DecorLines.push_back(line.Get<rt::Image>());
        ctrl._TickDot.push_back(tick.Get<rt::Image>());
        // MarkDisc names this child, and the result of Find is used without a check, so the two
        // names must agree.
        ctrl._TickGlyph.push_back(tick.Find("Glyph")->Get<rt::Text>());
    }
    // PaintOption picks from this list by index: 0 is the note for a plain pick or a song that was
    // missed, 1 the right mark and 2 the wrong one.
    ctrl._iconForTick = {"\u266A", artkit::kRightGlyph, artkit::kWrongGlyph};
    // Also chosen by index: 0 is unmarked, 1 picked, 2 part of the mix and 3 not part of it.
    // PaintOption reads both lists without a range check, so they must be filled before the first
    // round.
    ctrl._backColors = {look::kCardLight, look::kGold, artkit::kRight, artkit::kWrong};
}

void BuildButtons(rt::Node& play, Control& ctrl) {
    // The three buttons share one spot, and ShowPlayStatus keeps exactly one of them active: this
    // one at 0, submit at 1 and checking at 2. This one restarts all the songs together from their
    // beginning.
    ctrl._BTNPlay = &UIButton(play, {.name = "_BTNPlay",
                                     .label = gamekit::GameText("Game/Cocktail_PlayAgain"),
                                     .anchor = {0.5f, 1},
                                     .pos = {0, kButtonsY},
                                     .size = kButtonSize,
                                     .color = look::kAccentAlt,
                                     .onClick = [&ctrl] { ctrl.CallAllPlayers(true); },
                                     .fontSize = look::kHeadingSize - 6});
    // Shown once the picks are complete. The control checks the number again on a press, so the
    // button needs no check of its own.
    ctrl._BTNSubmit = &UIButton(play, {.name = "_BTNSubmit",
                                       .label = gamekit::GameText("Game/Sequence_Submit"),
                                       .anchor = {0.5f, 1},
                                       .pos = {0, kButtonsY},
                                       .size = kButtonSize,
                                       .onClick = [&ctrl] { ctrl.ClickSubmitPickedSongs(); },
                                       .fontSize = look::kHeadingSize - 4});
    // This one is a notice in the shape of a button: it has no handler and can't be pressed, which
    // keeps the layout steady while the answers are revealed.
    rt::Node& checking = UIButton(play, {.name = "_BTNChecking",
                                         .label = gamekit::GameText("Game/Cocktail_Checking"),
                                         .anchor = {0.5f, 1},
                                         .pos = {0, kButtonsY},
                                         .size = kButtonSize,
                                         .color = look::kCard,
                                         .fontSize = look::kHeadingSize - 6});
    checking.Get<rt::Button>()->interactable = false;
    ctrl._BTNChecking = &checking;
    UILabel(play, {.name = "TxtHint",
                   .text = gamekit::GameText("Game/Cocktail_Hint"),
                   .anchor = {0.5f, 1},
                   .pos = {0, -1134},
                   .size = {640, 60},
                   .fontSize = look::kSmallSize,
                   .color = look::kTextDim});
}

void BuildResult(rt::Node& ctrlNode, Control& ctrl) {
    const rt::Vec2 size{600, 560};
    // The panel hangs from the control's node, not from the play area, because ShowRoundResult
    // hides the play area at the moment it shows the result.
    rt::Node& panel = UIPanel(
        ctrlNode, {.name = "_CTNResult", .pos = {0, -20}, .size = size, .color = look::kPanel});
    ctrl._CTNResult = &panel;
    // The three texts start without content. ShowRoundResult writes them at the end of a round, so
    // they have to be assigned before one can finish.
    ctrl.txtRoundCompletion = UILabel(panel, {.name = "txtRoundCompletion",
                                              .anchor = {0.5f, 1},
                                              .pos = {0, -80},
                                              .size = {size.x - 60, 64},
                                              .fontSize = look::kTitleSize - 6,
                                              .color = look::kGold})
                                  .Get<rt::Text>();
    ctrl.txtPerformance = UILabel(panel, {.name = "txtPerformance",
                                          .anchor = {0.5f, 1},
                                          .pos = {0, -190},
                                          .size = {size.x - 60, 60},
                                          .fontSize = look::kHeadingSize})
                              .Get<rt::Text>();
    ctrl.txtBonusPoint = UILabel(panel, {.name = "txtBonusPoint",
                                         .anchor = {0.5f, 1},
                                         .pos = {0, -290},
                                         .size = {size.x - 60, 60},
                                         .fontSize = look::kHeadingSize,
                                         .color = look::kAccentAlt})
                             .Get<rt::Text>();
    UIButton(panel, {.name = "ClickNextRound",
                     .label = gamekit::GameText("Game/Sequence_NextRound"),
                     .anchor = {0.5f, 0},
                     .pos = {0, 90},
                     .size = {380, 104},
                     .onClick = [&ctrl] { ctrl.ClickNextRound(); },
                     .fontSize = look::kHeadingSize - 4});
}
}  // namespace

void BuildCocktailScene(rt::Node& root) {
    rt::Node& canvas = gamekit::GameCanvas(root, "CTNGame");
    UIBackground(canvas);
    rt::Node& ctrlNode = canvas.AddUIChild("GameCocktail_Control");
    ctrlNode.Stretch();
    // The control is added before its parts, because the builders below store their nodes in its
    // fields and their handlers refer to it.
    auto& ctrl = ctrlNode.Add<GameCocktail_Control>();

    rt::Node& play = ctrlNode.AddUIChild("_PlayUI");
    play.Stretch();
    ctrl._PlayUI = &play;
    BuildHearts(play, ctrl);
    BuildGlass(play, ctrl);
    BuildOptions(play, ctrl);
    BuildButtons(play, ctrl);
    BuildResult(ctrlNode, ctrl);

    // The id 3 selects the icon GameIcon_1_3. The start button calls the same MakeANewGame that
    // serves a replay, so both begin from the same reset.
    ctrl._Pregame = &artkit::PregamePanel(ctrlNode, 3, gamekit::GameText("App/GameName_1_3"),
                                          gamekit::GameText("Game/Instruction_Cocktail"),
                                          [&ctrl] { ctrl.MakeANewGame(); });
    // This comes last, since it hides containers through the control's pointers and could not
    // reach the result panel before BuildResult has stored it.
    ctrl.AllContainerToHide();
}
