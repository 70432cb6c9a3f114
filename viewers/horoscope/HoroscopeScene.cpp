/*
 * Builds the horoscope page's node tree and connects it to one DAVU_Zodiac component on the
 * canvas. BuildPicker makes the twelve sign buttons, BuildResult the panel for the reading, and
 * both leave pointers in the page's fields for it to fill and to show or hide. The texts of the
 * signs and the reading stay empty here and are written by the page at run time.
 */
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
// Both steps leave 10 between buttons; a full row is 3 * 168 + 158 = 662 wide.
constexpr float kSignStepX = 168, kSignStepY = 160;
constexpr float kPickerTop = -250;  // centre of the first row, from the top
constexpr Vec2 kResultPanel{680, 600};
// With a height of 600 the panel covers 30 to 630 above the bottom edge, so a taller panel needs a
// higher centre too.
constexpr float kResultY = 330;  // centre of the reading panel, from the bottom
// Icons of the signs: white art tinted in the accent colour.
const std::string kSignIcon = "PICTURES/Zodiac_";

// Button i stands for sign i in the page's tables, and the same number selects its icon file and
// its slots in _ZItems and _ZodiacSigns.
void BuildPicker(rt::Node& canvas, DAVU_Zodiac& page) {
    rt::Node& pick = canvas.AddUIChild("_CTNPick");
    pick.Stretch();
    for (int i = 0; i < DAVU_Zodiac::kSignCount; ++i) {
        // Four columns centred on the anchor: x = -252, -84, 84 and 252.
        float x = (float(i % kColumns) - (kColumns - 1) * 0.5f) * kSignStepX;
        // The integer division gives the row, so the three rows sit at y = -250, -410 and -570.
        float y = kPickerTop - float(i / kColumns) * kSignStepY;
        // The lambda copies i, since the loop variable is gone by the time of a tap, but refers to
        // the page, which must outlive the button.
        rt::Node& item = UIButton(pick, {.name = "PickAZodiac" + std::to_string(i),
                                         .anchor = kTop,
                                         .pos = {x, y},
                                         .size = kSignButton,
                                         .color = look::kCard,
                                         .onClick = [&page, i] { page.PickAZodiac(i); }});
        // The sign's name is the button's first child; the set-up writes it.
        rt::Node& name = UILabel(item, {.name = "Text",
                                        .anchor = {0.5f, 0},
                                        .pos = {0, 26},
                                        .size = {kSignButton.x - 12, 36},
                                        .fontSize = look::kSmallSize - 2});
        name.Get<rt::Text>()->rich = false;
        // The node name matters: RunSetUp looks the icon up as "ImgIcon" to set its sprite. The
        // colour is set on the finished image, as fallback is a separate setting.
        UIPicture(item, {.name = "ImgIcon",
                         .path = kSignIcon + std::to_string(i) + ".png",
                         .anchor = kTop,
                         .pos = {0, -56},
                         .size = {82, 82},
                         .fallback = look::kCard,
                         .tinted = true})
            .Get<rt::Image>()
            ->color = look::kGold;
        page._ZItems[size_t(i)] = &item;
        // Kept on the page as well, because ShowTheProphet reuses this sprite for the large icon
        // of the reading.
        page._ZodiacSigns[size_t(i)] = ContentSprite(kSignIcon + std::to_string(i) + ".png");
    }
    page._CTNPick = &pick;
}

void BuildResult(rt::Node& canvas, DAVU_Zodiac& page) {
    rt::Node& result = UIPanel(canvas, {.name = "_CTNResult",
                                        .anchor = {0.5f, 0},
                                        .pos = {0, kResultY},
                                        .size = kResultPanel,
                                        .color = look::kPanel});
    // Starts with the icon of sign 0 as a placeholder; ShowTheProphet swaps in the picked sign's
    // sprite if that one is valid.
    rt::Node& icon = UIPicture(result, {.name = "_ZIcon",
                                        .path = kSignIcon + "0.png",
                                        .anchor = kTopLeft,
                                        .pos = {90, -86},
                                        .size = {112, 112},
                                        .fallback = look::kPanel,
                                        .tinted = true});
    icon.Get<rt::Image>()->color = look::kGold;
    page._ZIcon = icon.Get<rt::Image>();
    // Positions are centres, so the left edge is 400 - 220 = 180, which clears the icon's right
    // edge at 146. The birth line below uses the same x and width to stay aligned.
    rt::Node& name = UILabel(result, {.name = "_ZName",
                                      .anchor = kTopLeft,
                                      .pos = {400, -62},
                                      .size = {440, 60},
                                      .fontSize = look::kHeadingSize,
                                      .align = rt::TextAnchor::MiddleLeft});
    name.Get<rt::Text>()->bold = true;
    name.Get<rt::Text>()->rich = false;
    page._ZName = name.Get<rt::Text>();
    rt::Node& birth = UILabel(result, {.name = "_ZBirth",
                                       .anchor = kTopLeft,
                                       .pos = {400, -118},
                                       .size = {440, 44},
                                       .fontSize = look::kSmallSize,
                                       .align = rt::TextAnchor::MiddleLeft,
                                       .color = look::kGold});
    birth.Get<rt::Text>()->rich = false;
    page._ZBirth = birth.Get<rt::Text>();
    // The line lies below the icon, whose lower edge is 142 from the top, and above the reading,
    // which starts at 179.
    UIPanel(result, {.name = "ImgDivider",
                     .anchor = kTop,
                     .pos = {0, -168},
                     .size = {620, 4},
                     .color = look::kCardLight,
                     .radius = 2});
    // Covers 179 to 589 from the top of the 600 high panel. Changing the panel's height or the
    // divider means working out this centre and height again.
    rt::Node& content = UILabel(result, {.name = "_ZContent",
                                         .anchor = kTop,
                                         .pos = {0, -384},
                                         .size = {620, 410},
                                         .fontSize = look::kBodySize - 2,
                                         .align = rt::TextAnchor::UpperLeft});
    // ShowTheProphet sets this again before each reading, since the text comes from the feed.
    content.Get<rt::Text>()->rich = false;
    content.Get<rt::Text>()->lineSpacing = 1.1f;
    page._ZContent = content.Get<rt::Text>();
    page._CTNResult = &result;
}

}  // namespace

// The page component comes first because the back button and both builders refer to it. The
// component's own code checks these pointers for null, so a part left out here is skipped there.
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
