#include "app/placeholder/PlaceholderScenes.h"

#include "app/placeholder/ComingSoonControl.h"
#include "app/placeholder/UnlockEraPlaceholder.h"
#include "app/ui/AppWidgets.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Canvas.h"

namespace {
constexpr rt::Vec2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f};
}

void BuildComingSoonScene(rt::Node& root, const std::string& titleTerm,
                          const std::string& iconPath) {
    rt::Node& canvas = rt::MakeCanvas(root, "Canvas");
    // Added before the widgets because the button's click handler keeps a reference to it; the
    // component has to stay on the canvas for as long as the button can be clicked.
    auto& ctl = canvas.Add<ComingSoonControl>();
    UIBackground(canvas);
    rt::Node& panel = UIPanel(
        canvas,
        {.name = "CTNComingSoon", .pos = {0, 80}, .size = {600, 500}, .color = look::kPanel});
    // The rows are anchored to the panel's top edge, so their y is negative: 150, 310 and 400 down
    // in a panel 500 high. A change of the panel's height calls for a check of these offsets.
    UIPicture(panel, {.name = "ImgIcon",
                      .path = iconPath,
                      .anchor = kTop,
                      .pos = {0, -150},
                      .size = {200, 200}});
    UILabel(panel, {.name = "TxtTitle",
                    .term = titleTerm,
                    .anchor = kTop,
                    .pos = {0, -310},
                    .size = {540, 76},
                    .fontSize = look::kTitleSize});
    UILabel(panel, {.name = "TxtComingSoon",
                    .term = "App/ComingSoon",
                    .anchor = kTop,
                    .pos = {0, -400},
                    .size = {540, 60},
                    .fontSize = look::kHeadingSize,
                    .color = look::kAccent});
    ctl._OwnBackHome = &UIButton(canvas, {.name = "ClickGoHome",
                                          .term = "App/Home",
                                          .pos = {0, -290},
                                          .size = {360, 96},
                                          .color = look::kCardLight,
                                          .onClick = [&ctl] { ctl.ClickGoHome(); }});
}

void BuildUnlockEraPlaceholder(rt::Node& root) {
    rt::Node& canvas = rt::MakeCanvas(root, "Canvas");
    auto& ctl = canvas.Add<UnlockEraPlaceholder>();
    UIBackground(canvas);
    UIPicture(canvas, {.name = "ImgLogo",
                       .path = "PICTURES/Logo.png",
                       .anchor = kTop,
                       .pos = {0, -230},
                       .size = {260, 260},
                       .fallback = look::kAccent});
    rt::Node& panel = UIPanel(
        canvas,
        {.name = "CTNComingSoon", .pos = {0, -90}, .size = {620, 400}, .color = look::kPanel});
    UILabel(panel, {.name = "TxtTitle",
                    .term = "Home/UnlockGame",
                    .anchor = kTop,
                    .pos = {0, -80},
                    .size = {560, 80},
                    .fontSize = look::kTitleSize});
    UILabel(panel, {.name = "TxtComingSoon",
                    .term = "App/ComingSoon",
                    .anchor = kTop,
                    .pos = {0, -180},
                    .size = {560, 60},
                    .fontSize = look::kHeadingSize,
                    .color = look::kAccent});
    UILabel(panel, {.name = "TxtEntryQuizSoon",
                    .term = "App/EntryQuizSoon",
                    .anchor = kTop,
                    .pos = {0, -290},
                    .size = {540, 130},
                    .color = look::kTextDim});
    // Created in every run; Start decides whether it is visible, and the click handler checks for
    // a development run again. Its caption is given as a plain label, while the other texts of
    // this scene are term keys.
    ctl._DevUnlockBTN = &UIButton(canvas, {.name = "ClickUnlockAllFeatures",
                                           .label = "Unlock (dev)",
                                           .pos = {0, -370},
                                           .size = {380, 92},
                                           .color = look::kAccentAlt,
                                           .onClick = [&ctl] { ctl.ClickUnlockAllFeatures(); }});
}
