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
    rt::Node& panel = UIPanel(canvas, "_Pregame", kCentre, {0, -20}, size, look::kPanel);
    out.panel = &panel;
    UITerm(panel, "TxtWeekly", "App/WeeklyChallenge", kTop, {0, -60}, {540, 50}, look::kBodySize,
           rt::TextAnchor::MiddleCenter, look::kTextDim);
    rt::Node& day = UILabel(panel, {.name = "_TxtPreWeekday",
                                    .anchor = kTop,
                                    .pos = {0, -120},
                                    .size = {540, 60},
                                    .fontSize = look::kHeadingSize,
                                    .color = look::kAccentAlt});
    out.weekday = day.Get<rt::Text>();
    rt::Node& art = panel.AddUIChild("Art");
    art.Place(kTop, {0, -240}, {540, 180});
    out.art = &art;
    UITerm(panel, "TxtTitle", nameTerm, kTop, {0, -370}, {540, 64}, look::kTitleSize,
           rt::TextAnchor::MiddleCenter, look::kGold);
    UITerm(panel, "TxtRules", rulesTerm, kTop, {0, -505}, {530, 190}, look::kBodySize);
    UIButton(panel, {.name = startName,
                     .label = gamekit::GameText("App/Start"),
                     .anchor = kBottom,
                     .pos = {0, 90},
                     .size = {360, 104},
                     .onClick = std::move(onStart),
                     .fontSize = look::kHeadingSize});
    panel.SetActive(false);
    return out;
}
