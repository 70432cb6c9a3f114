#include "viewers/horoscope/HoroscopeScene.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "viewers/ViewerWidgets.h"
#include "viewers/horoscope/DAVU_Zodiac.h"

namespace {
using rt::Vec2;
constexpr Vec2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kTopLeft{0, 1};
// The picker: four columns of three signs under the title; the reading fills the rest.
constexpr int kColumns = 4;
constexpr Vec2 kSignButton{158, 150};
constexpr float kSignStepX = 168, kSignStepY = 160;
constexpr float kPickerTop = -250;  // centre of the first row, from the top
constexpr Vec2 kResultPanel{680, 600};
constexpr float kResultY = 330;  // centre of the reading panel, from the bottom
// Icons of the signs: white art tinted in the accent colour.
const std::string kSignIcon = "PICTURES/Zodiac_";

void BuildPicker(rt::Node& canvas, DAVU_Zodiac& page) {
    rt::Node& pick = canvas.AddUIChild("_CTNPick");
    pick.Stretch();
    for (int i = 0; i < DAVU_Zodiac::kSignCount; ++i) {
        float x = (float(i % kColumns) - (kColumns - 1) * 0.5f) * kSignStepX;
        float y = kPickerTop - float(i / kColumns) * kSignStepY;
        rt::Node& item = UIButton(pick, "PickAZodiac" + std::to_string(i), "", kTop, {x, y},
                                  kSignButton, look::kCard, [&page, i] { page.PickAZodiac(i); });
        // The sign's name is the button's first child; the set-up writes it.
        rt::Node& name = UILabel(item, "Text", "", {0.5f, 0}, {0, 26}, {kSignButton.x - 12, 36},
                                 look::kSmallSize - 2);
        name.Get<rt::Text>()->rich = false;
        UIPicture(item, "ImgIcon", kSignIcon + std::to_string(i) + ".png", kTop, {0, -56}, {82, 82},
                  look::kCard, true)
            .Get<rt::Image>()
            ->color = look::kGold;
        page._ZItems[size_t(i)] = &item;
        page._ZodiacSigns[size_t(i)] = ContentSprite(kSignIcon + std::to_string(i) + ".png");
    }
    page._CTNPick = &pick;
}

void BuildResult(rt::Node& canvas, DAVU_Zodiac& page) {
    rt::Node& result =
        UIPanel(canvas, "_CTNResult", {0.5f, 0}, {0, kResultY}, kResultPanel, look::kPanel);
    rt::Node& icon = UIPicture(result, "_ZIcon", kSignIcon + "0.png", kTopLeft, {90, -86},
                               {112, 112}, look::kPanel, true);
    icon.Get<rt::Image>()->color = look::kGold;
    page._ZIcon = icon.Get<rt::Image>();
    rt::Node& name = UILabel(result, "_ZName", "", kTopLeft, {400, -62}, {440, 60},
                             look::kHeadingSize, rt::TextAnchor::MiddleLeft);
    name.Get<rt::Text>()->bold = true;
    name.Get<rt::Text>()->rich = false;
    page._ZName = name.Get<rt::Text>();
    rt::Node& birth = UILabel(result, "_ZBirth", "", kTopLeft, {400, -118}, {440, 44},
                              look::kSmallSize, rt::TextAnchor::MiddleLeft, look::kGold);
    birth.Get<rt::Text>()->rich = false;
    page._ZBirth = birth.Get<rt::Text>();
    UIPanel(result, "ImgDivider", kTop, {0, -168}, {620, 4}, look::kCardLight, 2);
    rt::Node& content = UILabel(result, "_ZContent", "", kTop, {0, -384}, {620, 410},
                                look::kBodySize - 2, rt::TextAnchor::UpperLeft);
    content.Get<rt::Text>()->rich = false;
    content.Get<rt::Text>()->lineSpacing = 1.1f;
    page._ZContent = content.Get<rt::Text>();
    page._CTNResult = &result;
}

}  // namespace

void BuildHoroscopeScene(rt::Node& root) {
    rt::Node& canvas = rt::MakeCanvas(root, "Canvas");
    auto& page = canvas.Add<DAVU_Zodiac>();
    rt::Node& back =
        ViewerFrame(canvas, "TxtHoroscope", "App/Horoscope", [&page] { page.ClickGoHome(); });
    BuildPicker(canvas, page);
    BuildResult(canvas, page);
    page._OwnBackHome = &back;
    page._LoadingDialog = &ViewerLoadingPanel(canvas, "_LoadingDialog", "_LDText", page._LDText);
}
