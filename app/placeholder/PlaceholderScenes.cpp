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
    auto& ctl = canvas.Add<ComingSoonControl>();
    UIBackground(canvas);
    rt::Node& panel = UIPanel(canvas, "CTNComingSoon", kCentre, {0, 80}, {600, 500}, look::kPanel);
    UIPicture(panel, "ImgIcon", iconPath, kTop, {0, -150}, {200, 200}, look::kCardLight);
    UITerm(panel, "TxtTitle", titleTerm, kTop, {0, -310}, {540, 76}, look::kTitleSize);
    UITerm(panel, "TxtComingSoon", "App/ComingSoon", kTop, {0, -400}, {540, 60}, look::kHeadingSize,
           rt::TextAnchor::MiddleCenter, look::kAccent);
    ctl._OwnBackHome = &UITermButton(canvas, "ClickGoHome", "App/Home", kCentre, {0, -290},
                                     {360, 96}, look::kCardLight, [&ctl] { ctl.ClickGoHome(); });
}

void BuildUnlockEraPlaceholder(rt::Node& root) {
    rt::Node& canvas = rt::MakeCanvas(root, "Canvas");
    auto& ctl = canvas.Add<UnlockEraPlaceholder>();
    UIBackground(canvas);
    UIPicture(canvas, "ImgLogo", "PICTURES/Logo.png", kTop, {0, -230}, {260, 260}, look::kAccent);
    rt::Node& panel = UIPanel(canvas, "CTNComingSoon", kCentre, {0, -90}, {620, 400}, look::kPanel);
    UITerm(panel, "TxtTitle", "Home/UnlockGame", kTop, {0, -80}, {560, 80}, look::kTitleSize);
    UITerm(panel, "TxtComingSoon", "App/ComingSoon", kTop, {0, -180}, {560, 60}, look::kHeadingSize,
           rt::TextAnchor::MiddleCenter, look::kAccent);
    UITerm(panel, "TxtEntryQuizSoon", "App/EntryQuizSoon", kTop, {0, -290}, {540, 130},
           look::kBodySize, rt::TextAnchor::MiddleCenter, look::kTextDim);
    ctl._DevUnlockBTN =
        &UIButton(canvas, "ClickUnlockAllFeatures", "Unlock (dev)", kCentre, {0, -370}, {380, 92},
                  look::kAccentAlt, [&ctl] { ctl.ClickUnlockAllFeatures(); });
}
