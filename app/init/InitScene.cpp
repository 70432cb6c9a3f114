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
constexpr rt::Vec2 kDialogSize{640, 660};
constexpr rt::Vec2 kLanguageButton{280, 96};
}  // namespace

void BuildInitScene(rt::Node& root) {
    rt::Node& canvas = rt::MakeCanvas(root, "Canvas");
    auto& ctl = canvas.Add<InitManager>();
    UIBackground(canvas);
    UIPicture(canvas, "ImgLogo", "PICTURES/Logo.png", kTop, {0, -190}, {260, 260}, look::kAccent);
    UITerm(canvas, "TxtTitle", "App/Title", kTop, {0, -360}, {600, 80}, look::kTitleSize);

    rt::Node& loading = canvas.AddUIChild("_LOADING");
    loading.Stretch();
    UISpinner(loading, "ImgSpinner", kCentre, {0, -40}, 120);
    UITerm(loading, "TxtLoading", "Common/Loading", kCentre, {0, -150}, {500, 60}, look::kBodySize,
           rt::TextAnchor::MiddleCenter, look::kTextDim);
    ctl._LOADING = &loading;

    // The language picker shows every language by its own name, so anyone can find theirs.
    rt::Node& lang = canvas.AddUIChild("_LangDialog");
    lang.Stretch();
    rt::Node& langPanel = UIPanel(lang, "CTNPanel", kCentre, {0, -110}, kDialogSize, look::kPanel);
    UITerm(langPanel, "TxtChooseLanguage", "App/ChooseLanguage", kTop, {0, -70}, {560, 70},
           look::kHeadingSize);
    for (int id = 0; id < MyConstant::kLanguageCount; ++id) {
        float x = id % 2 == 0 ? -150.0f : 150.0f;
        float y = -190.0f - float(id / 2) * 120.0f;
        UIButton(langPanel, "PickALanguage" + std::to_string(id), MyConstant::_LANG_NativeName[id],
                 kTop, {x, y}, kLanguageButton,
                 id % 4 == 0 || id % 4 == 3 ? look::kCardLight : look::kCard,
                 [&ctl, id] { ctl.PickALanguage(id); });
    }
    ctl._LangDialog = &lang;

    rt::Node& gdpr = canvas.AddUIChild("_GDPRDialog");
    gdpr.Stretch();
    rt::Node& gdprPanel = UIPanel(gdpr, "CTNPanel", kCentre, {0, -110}, kDialogSize, look::kPanel);
    UITerm(gdprPanel, "TxtPrivacyTitle", "App/PrivacyTitle", kTop, {0, -70}, {560, 70},
           look::kHeadingSize);
    UITerm(gdprPanel, "TxtPrivacyText", "App/PrivacyText", kCentre, {0, 30}, {560, 340},
           look::kBodySize, rt::TextAnchor::MiddleCenter, look::kTextDim);
    UITermButton(gdprPanel, "ClickAcceptGDPR", "App/Accept", {0.5f, 0}, {0, 100}, {380, 104},
                 look::kAccent, [&ctl] { ctl.ClickAcceptGDPR(); });
    ctl._GDPRDialog = &gdpr;
}
