/*
 * Lays out the start-up screen on one canvas. Backdrop, logo and title are direct children and
 * stay put, while the loading indicator, the language picker and the consent dialog are three
 * full-size layers over them. The InitManager is added to the canvas first, so that the buttons
 * can call it and the layers' nodes can be handed to it. Nothing is hidden here: RunAtStart puts
 * both dialogs away, then opens what is needed.
 */
#include "app/init/InitScene.h"

#include <string>

#include "app/init/InitManager.h"
#include "app/ui/AppWidgets.h"
#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Canvas.h"

namespace {
constexpr rt::Vec2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f};
// Room for four rows of languages: the fourth row's lower edge lies 190 + 3 * 120 + 48 = 598 below
// the top, within 660.
constexpr rt::Vec2 kDialogSize{640, 660};
constexpr rt::Vec2 kLanguageButton{280, 96};
}  // namespace

void BuildInitScene(rt::Node& root) {
    rt::Node& canvas = rt::MakeCanvas(root, "Canvas");
    // The button callbacks keep this reference, so the controller must live as long as the buttons
    // under its canvas.
    auto& ctl = canvas.Add<InitManager>();
    UIBackground(canvas);
    UIPicture(canvas, {.name = "ImgLogo",
                       .path = "PICTURES/Logo.png",
                       .anchor = kTop,
                       .pos = {0, -190},
                       .size = {260, 260},
                       .fallback = look::kAccent});
    UILabel(canvas, {.name = "TxtTitle",
                     .term = "App/Title",
                     .anchor = kTop,
                     .pos = {0, -360},
                     .size = {600, 80},
                     .fontSize = look::kTitleSize});

    rt::Node& loading = canvas.AddUIChild("_LOADING");
    loading.Stretch();
    UISpinner(loading, {.name = "ImgSpinner", .pos = {0, -40}, .size = 120});
    UILabel(loading, {.name = "TxtLoading",
                      .term = "Common/Loading",
                      .pos = {0, -150},
                      .size = {500, 60},
                      .color = look::kTextDim});
    ctl._LOADING = &loading;

    // The language picker shows every language by its own name, so anyone can find theirs.
    rt::Node& lang = canvas.AddUIChild("_LangDialog");
    lang.Stretch();
    rt::Node& langPanel = UIPanel(
        lang, {.name = "CTNPanel", .pos = {0, -110}, .size = kDialogSize, .color = look::kPanel});
    UILabel(langPanel, {.name = "TxtChooseLanguage",
                        .term = "App/ChooseLanguage",
                        .anchor = kTop,
                        .pos = {0, -70},
                        .size = {560, 70},
                        .fontSize = look::kHeadingSize});
    // Two columns, filled row by row: id 5 is odd and in row 5 / 2 = 2, so it lands at x 150, y
    // -190 - 240 = -430.
    for (int id = 0; id < MyConstant::kLanguageCount; ++id) {
        float x = id % 2 == 0 ? -150.0f : 150.0f;
        float y = -190.0f - float(id / 2) * 120.0f;
        // The two shades form a chequerboard: ids 0, 3, 4 and 7 are light. The callback copies id,
        // since the loop variable is gone when the button is tapped.
        UIButton(langPanel, {.name = "PickALanguage" + std::to_string(id),
                             .label = MyConstant::_LANG_NativeName[id],
                             .anchor = kTop,
                             .pos = {x, y},
                             .size = kLanguageButton,
                             .color = id % 4 == 0 || id % 4 == 3 ? look::kCardLight : look::kCard,
                             .onClick = [&ctl, id] { ctl.PickALanguage(id); }});
    }
    ctl._LangDialog = &lang;

    rt::Node& gdpr = canvas.AddUIChild("_GDPRDialog");
    gdpr.Stretch();
    rt::Node& gdprPanel = UIPanel(
        gdpr, {.name = "CTNPanel", .pos = {0, -110}, .size = kDialogSize, .color = look::kPanel});
    UILabel(gdprPanel, {.name = "TxtPrivacyTitle",
                        .term = "App/PrivacyTitle",
                        .anchor = kTop,
                        .pos = {0, -70},
                        .size = {560, 70},
                        .fontSize = look::kHeadingSize});
    UILabel(gdprPanel, {.name = "TxtPrivacyText",
                        .term = "App/PrivacyText",
                        .pos = {0, 30},
                        .size = {560, 340},
                        .color = look::kTextDim});
    // Anchored to the panel's lower edge, so the positive y measures upwards.
    UIButton(gdprPanel, {.name = "ClickAcceptGDPR",
                         .term = "App/Accept",
                         .anchor = {0.5f, 0},
                         .pos = {0, 100},
                         .size = {380, 104},
                         .onClick = [&ctl] { ctl.ClickAcceptGDPR(); }});
    ctl._GDPRDialog = &gdpr;
}
