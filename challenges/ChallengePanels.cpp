/*
 * Builds the two panels a challenge shows around its play and switches the second one between its
 * views. PregamePanel and CompletionPanel create nodes under the given parent and return plain
 * pointers to those a controller needs later; the structs own nothing, so they are good only while
 * the nodes exist. Terms are turned into text during the build. CompletionPanel hands its panel
 * back hidden, PregamePanel does not, and ShowCompletion later brings up the end panel with one
 * view.
 */
#include "challenges/ChallengePanels.h"

#include "app/ui/AppWidgets.h"
#include "core/MyUtilities.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace challengekit {

rt::Node& ControllerNode(rt::Node& root, const std::string& name) {
    rt::Node& canvas = gamekit::GameCanvas(root, "CTNGame");
    UIBackground(canvas);
    rt::Node& node = canvas.AddUIChild(name);
    // Stretched so that panels anchored in this node are placed against the whole canvas.
    node.Stretch();
    return node;
}

namespace {
constexpr rt::Vec2 kPanelSize{600, 780};

// A round badge with a glyph, the mark of a view (a star for a win, a broken heart for a loss).
void Badge(rt::Node& parent, const std::string& name, float y, rt::Color colour,
           const std::string& glyph) {
    // The radius is half the side, 85 of 170, which turns the square panel into a disc. Hung from
    // the top edge, a badge at y -150 covers -65 to -235.
    rt::Node& disc = UIPanel(parent, {.name = name,
                                      .anchor = {0.5f, 1},
                                      .pos = {0, y},
                                      .size = {170, 170},
                                      .color = colour,
                                      .radius = 85});
    disc.Get<rt::Image>()->raycastTarget = false;
    rt::Node& g = UILabel(
        disc, {.name = "Glyph", .text = glyph, .pos = {0, 4}, .size = {160, 150}, .fontSize = 104});
    g.Get<rt::Text>()->bold = true;
}
}  // namespace

PregameParts PregamePanel(rt::Node& parent, const PregameDef& def) {
    // With the art band the name and the instruction move down by its height and the
    // instruction keeps the room left above the start button.
    const float artH = def.withArt ? 165 : 0;
    PregameParts parts;
    rt::Node& panel = UIPanel(
        parent, {.name = "_Pregame", .pos = {0, -30}, .size = kPanelSize, .color = look::kPanel});
    parts.panel = &panel;
    UILabel(panel, {.name = "TxtChallenge",
                    .text = gamekit::GameText("App/WeeklyChallenge"),
                    .anchor = {0.5f, 1},
                    .pos = {0, -62},
                    .size = {kPanelSize.x - 60, 44},
                    .fontSize = look::kBodySize,
                    .color = look::kTextDim});
    // A radius of 38, half the height of 76, gives the pill fully round ends.
    rt::Node& pill = UIPanel(panel, {.name = "CTNWeekday",
                                     .anchor = {0.5f, 1},
                                     .pos = {0, -138},
                                     .size = {340, 76},
                                     .color = look::kAccent,
                                     .radius = 38});
    pill.Get<rt::Image>()->raycastTarget = false;
    // Left empty here: the weekday is written later through parts.weekday, so a panel shown
    // without that step has a blank pill.
    rt::Node& day = UILabel(pill, {.name = "_TxtPreWeekday",
                                   .text = "",
                                   .pos = {0, 0},
                                   .size = {310, 64},
                                   .fontSize = look::kHeadingSize});
    day.Get<rt::Text>()->bold = true;
    parts.weekday = day.Get<rt::Text>();
    if (def.withArt) {
        rt::Node& art = panel.AddUIChild("Art");
        // Measured from the panel's top, the band covers -178 to -358. It fits between the pill,
        // which ends at -176, and the title, whose centre moves from -240 to -405 and whose box
        // then starts at -370. Changing the band's height means changing artH too.
        art.Place({0.5f, 1}, {0, -268}, {540, 180});
        parts.art = &art;
    }
    UILabel(panel, {.name = "TxtTitle",
                    .text = gamekit::GameText(def.nameTerm),
                    .anchor = {0.5f, 1},
                    .pos = {0, -240 - artH},
                    .size = {kPanelSize.x - 60, 70},
                    .fontSize = look::kTitleSize,
                    .color = look::kGold});
    // The label is placed by its centre, so half of textH is taken off to keep its top edge fixed.
    // Without art it covers -290 to -570; with art, -455 to -635, just clear of the start button,
    // whose top is 142 above the panel's bottom, at -638.
    const float textH = def.withArt ? 180 : 280;
    rt::Node& text = UILabel(panel, {.name = "TxtInstruction",
                                     .text = gamekit::GameText(def.instructionTerm),
                                     .anchor = {0.5f, 1},
                                     .pos = {0, -290 - artH - textH / 2},
                                     .size = {kPanelSize.x - 70, textH},
                                     .fontSize = look::kBodySize});
    text.Get<rt::Text>()->lineSpacing = 1.15f;
    UIButton(panel, {.name = def.startName,
                     .label = gamekit::GameText("App/Start"),
                     .anchor = {0.5f, 0},
                     .pos = {0, 90},
                     .size = {360, 104},
                     .color = look::kAccent,
                     .onClick = def.onStart,
                     .fontSize = look::kHeadingSize});
    return parts;
}

CompletionParts CompletionPanel(rt::Node& parent, bool withReasons,
                                std::function<void()> onReplay) {
    CompletionParts parts;
    rt::Node& panel = UIPanel(
        parent,
        {.name = "_Completion", .pos = {0, -30}, .size = kPanelSize, .color = look::kPanel});
    parts.panel = &panel;

    // The won and failed views both stretch over the whole panel and so share its anchors and
    // offsets. They overlap, and both are still active when the builder returns; ShowCompletion
    // must pick one.
    rt::Node& won = panel.AddUIChild("_CPT_Won");
    won.Stretch();
    parts.won = &won;
    Badge(won, "ImgWon", -150, look::kGold, "\u2605");
    UILabel(won, {.name = "TxtWon",
                  .text = gamekit::GameText("App/ChallengeCompleted"),
                  .anchor = {0.5f, 1},
                  .pos = {0, -300},
                  .size = {kPanelSize.x - 60, 70},
                  .fontSize = look::kTitleSize,
                  .color = look::kGold});
    UILabel(won, {.name = "TxtWonInfo",
                  .text = gamekit::GameText("Challenge/WonInfo"),
                  .anchor = {0.5f, 1},
                  .pos = {0, -420},
                  .size = {kPanelSize.x - 80, 140},
                  .fontSize = look::kBodySize});

    rt::Node& fail = panel.AddUIChild("_CPT_Fail");
    fail.Stretch();
    parts.fail = &fail;
    Badge(fail, "ImgFail", -150, look::kAccent, "\u2717");
    UILabel(fail, {.name = "TxtFail",
                   .text = gamekit::GameText("Challenge/Failed"),
                   .anchor = {0.5f, 1},
                   .pos = {0, -292},
                   .size = {kPanelSize.x - 60, 70},
                   .fontSize = look::kTitleSize,
                   .color = look::kAccent});
    if (withReasons) {
        auto reason = [&](const std::string& name, const std::string& term) {
            // Both reasons are made at the same spot, so at most one may be active at a time;
            // ShowCompletion keeps to that. As children of the failed view they also vanish with
            // it.
            return &UILabel(fail, {.name = name,
                                   .text = gamekit::GameText(term),
                                   .anchor = {0.5f, 1},
                                   .pos = {0, -372},
                                   .size = {kPanelSize.x - 80, 60},
                                   .fontSize = look::kBodySize,
                                   .color = look::kTextDim});
        };
        // Without reasons these two pointers stay null, which ShowCompletion accepts.
        parts.iWrong = reason("iWrong", "Challenge/EndedWrong");
        parts.iTime = reason("iTime", "Challenge/EndedTime");
    }
    UILabel(fail, {.name = "TxtFailInfo",
                   .text = gamekit::GameText("Challenge/FailInfo"),
                   .anchor = {0.5f, 1},
                   .pos = {0, -446},
                   .size = {kPanelSize.x - 80, 84},
                   .fontSize = look::kBodySize});
    // Counted from the bottom, this button covers 156 to 256 and the home button below it 40 to
    // 140, which leaves a gap of 16 between them.
    UIButton(fail, {.name = "ClickReplay",
                    .label = gamekit::GameText("Common/TryAgain"),
                    .anchor = {0.5f, 0},
                    .pos = {0, 206},
                    .size = {360, 100},
                    .color = look::kAccent,
                    .onClick = std::move(onReplay),
                    .fontSize = look::kHeadingSize});

    // A child of the panel rather than of either view, so switching views never takes away the way
    // home.
    UIButton(panel, {.name = "ClickBackHome",
                     .label = gamekit::GameText("Challenge/BackHome"),
                     .anchor = {0.5f, 0},
                     .pos = {0, 90},
                     .size = {360, 100},
                     .color = look::kAccentAlt,
                     .onClick = [] { MyUtilities::BackToHome(); },
                     .fontSize = look::kHeadingSize});
    panel.SetActive(false);
    return parts;
}

void ShowCompletion(const CompletionParts& parts, bool uWin, bool wChoice) {
    // Parts that were never filled in have a null panel, and the call then does nothing.
    if (!parts.panel) return;
    parts.panel->SetActive(true);
    // Both views are set on each call, so a win after an earlier failure clears the failed view.
    if (parts.won) parts.won->SetActive(uWin);
    if (parts.fail) parts.fail->SetActive(!uWin);
    // wChoice counts only after a loss: uWin false with wChoice true shows iWrong, with wChoice
    // false iTime, and a win turns both off.
    if (parts.iWrong) parts.iWrong->SetActive(!uWin && wChoice);
    if (parts.iTime) parts.iTime->SetActive(!uWin && !wChoice);
}

}  // namespace challengekit
