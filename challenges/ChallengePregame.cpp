/*
 * Builds a pre-game panel of fixed layout that always has room for art, and returns pointers to
 * the parts its caller fills in. The labels are given terms, while the start button gets text
 * already looked up. The caller draws into the art node, sets the weekday and then activates the
 * panel.
 */
#include "challenges/ChallengePregame.h"

#include "app/ui/AppWidgets.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Text.h"

ChallengePregame BuildChallengePregame(rt::Node& canvas, const std::string& nameTerm,
                                       const std::string& rulesTerm, const std::string& startName,
                                       std::function<void()> onStart) {
    using gamekit::kBottom;
    using gamekit::kCentre;
    using gamekit::kTop;
    const rt::Vec2 size{600, 780};
    ChallengePregame out;
    rt::Node& panel =
        UIPanel(canvas, {.name = "_Pregame", .pos = {0, -20}, .size = size, .color = look::kPanel});
    out.panel = &panel;
    UILabel(panel, {.name = "TxtWeekly",
                    .term = "App/WeeklyChallenge",
                    .anchor = kTop,
                    .pos = {0, -60},
                    .size = {540, 50},
                    .color = look::kTextDim});
    rt::Node& day = UILabel(panel, {.name = "_TxtPreWeekday",
                                    .anchor = kTop,
                                    .pos = {0, -120},
                                    .size = {540, 60},
                                    .fontSize = look::kHeadingSize,
                                    .color = look::kAccentAlt});
    // The label is made without text, so the weekday stays blank until the caller sets it through
    // this pointer.
    out.weekday = day.Get<rt::Text>();
    rt::Node& art = panel.AddUIChild("Art");
    // From the panel's top the band covers -150 to -330: it starts where the weekday label ends,
    // and the title's box follows at -338.
    art.Place(kTop, {0, -240}, {540, 180});
    out.art = &art;
    UILabel(panel, {.name = "TxtTitle",
                    .term = nameTerm,
                    .anchor = kTop,
                    .pos = {0, -370},
                    .size = {540, 64},
                    .fontSize = look::kTitleSize,
                    .color = look::kGold});
    // Covers -410 to -600, which leaves 38 units above the start button, whose top is at -638.
    UILabel(panel, {.name = "TxtRules",
                    .term = rulesTerm,
                    .anchor = kTop,
                    .pos = {0, -505},
                    .size = {530, 190}});
    UIButton(panel, {.name = startName,
                     .label = gamekit::GameText("App/Start"),
                     .anchor = kBottom,
                     .pos = {0, 90},
                     .size = {360, 104},
                     .onClick = std::move(onStart),
                     .fontSize = look::kHeadingSize});
    // Hidden last, so the caller has to activate out.panel to show it.
    panel.SetActive(false);
    return out;
}
