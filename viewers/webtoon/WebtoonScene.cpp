#include "viewers/webtoon/WebtoonScene.h"

#include <string>

#include "app/home/HOME.h"
#include "app/ui/AppWidgets.h"
#include "core/AppServices.h"
#include "core/MyTRIGGER2D.h"
#include "core/MyUtilities.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Dropdown.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Mask.h"
#include "runtime/ui/ScrollView.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UITriggerArea.h"
#include "runtime/ui/VerticalLayout.h"
#include "viewers/ViewerWidgets.h"
#include "viewers/webtoon/DAVU_Webtoon_Control.h"
#include "viewers/webtoon/DAVU_Webtoon_Item.h"

namespace {
using rt::Vec2;
constexpr Vec2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kTopLeft{0, 1}, kTopRight{1, 1};
constexpr float kHeaderHeight = 160;
// The trigger zone reaches this far below the visible column, so a page starts loading a
// little before it scrolls into view.
constexpr float kTriggerReach = 900;
// Areas of pages meet only the trigger zone, never each other.
constexpr uint32_t kPageLayer = 1, kZoneLayer = 2;

rt::Node& BuildPage(rt::Node& parent) {
    rt::Node& page = parent.AddUIChild("Image");
    page.Place(kTop, {0, 0}, {720, 720});
    page.Add<rt::Image>(look::kPanel).raycastTarget = false;
    auto& item = page.Add<DAVU_Webtoon_Item>();
    rt::Node& photo = page.AddUIChild("myPhoto");
    photo.Stretch();
    auto& img = photo.Add<rt::Image>();
    img.raycastTarget = false;
    item.myPhoto = &img;
    item.myLoading = &UISpinner(page, "myLoading", kTop, {0, -300}, 96);
    rt::Node& error = UIButton(page, "myErrorCTN", "", kTop, {0, -300}, {520, 220}, look::kCard,
                               [&item] { item.ClickRetry(); });
    UITerm(error, "TxtPageError", "Common/ConnectionErrorTitle", kTop, {0, -60}, {480, 60},
           look::kBodySize);
    UITerm(error, "TxtPageRetry", "Common/TryAgain", kTop, {0, -150}, {480, 60}, look::kButtonSize,
           rt::TextAnchor::MiddleCenter, look::kAccent);
    item.myErrorCTN = &error;
    auto& area = page.Add<rt::UITriggerArea>();
    area.layer = kPageLayer;
    area.mask = kZoneLayer;
    item.myRigid = &area;
    item._TRIG = &page.Add<MyTRIGGER2D>();
    return page;
}

void BuildReader(rt::Node& canvas, DAVU_Webtoon_Control& ctl) {
    rt::Node& read = canvas.AddUIChild("_ReadCTN");
    read.Place(kTop, {0, -kHeaderHeight}, {720, 1280 - kHeaderHeight}, {0.5f, 1});
    read.Add<rt::Image>(look::kBackgroundBottom);
    read.Add<rt::Mask>();
    auto& scroll = read.Add<rt::ScrollView>();
    rt::Node& content = read.AddUIChild("_SCRContent");
    content.Layout().anchorMin = {0, 1};
    content.Layout().anchorMax = {1, 1};
    content.Layout().pivot = {0.5f, 1};
    content.Layout().anchoredPosition = {0, 0};
    content.Layout().sizeDelta = {0, 1280};
    auto& column = content.Add<rt::VerticalLayout>();
    column.fitHeight = true;
    scroll.content = &content;

    // After the last page: on to the next chapter.
    rt::Node& end = content.AddUIChild("_CTNChapterEnd");
    end.Place(kTop, {0, 0}, {720, 260});
    UITermButton(end, "ClickNextChapter", "App/NextChapter", kCentre, {0, 0}, {460, 110},
                 look::kAccent, [&ctl] { ctl.OnClickChangeChap(1); });

    rt::Node& zone = read.AddUIChild("_OBJTrigger");
    zone.Place(kTop, {0, 0}, {720, 1280 - kHeaderHeight + kTriggerReach}, {0.5f, 1});
    auto& area = zone.Add<rt::UITriggerArea>();
    area.layer = kZoneLayer;
    area.mask = kPageLayer;

    ctl._ReadCTN = &read;
    ctl._Scroll = &scroll;
    ctl._SCRContent = &content;
    ctl._CTNChapterEnd = &end;
    ctl._OBJTrigger = &zone;
    ctl._PRFImage = BuildPage;
}

void BuildHeader(rt::Node& canvas, DAVU_Webtoon_Control& ctl, int title) {
    rt::Node& header = UIPanel(canvas, "CTNHeader", kTop, {0, -kHeaderHeight / 2},
                               {720, kHeaderHeight}, look::kPanel, 0);
    rt::Node& name = UILabel(header, "TxtToonName", ctl._NameOfToon[size_t(title)], kTop, {0, -58},
                             {400, 56}, look::kHeadingSize);
    name.Get<rt::Text>()->bold = true;
    name.Get<rt::Text>()->rich = false;
    ctl._TxtChapter = UILabel(header, "_TxtChapter", "", kTop, {0, -114}, {400, 44},
                              look::kSmallSize, rt::TextAnchor::MiddleCenter, look::kGold)
                          .Get<rt::Text>();
    rt::Node& chapters =
        UIButton(header, "ShowTheDialogChapter", "", kTopRight, {-78, -80}, {104, 104},
                 look::kCardLight, [&ctl] { ctl.ShowTheDialogChapter(); });
    UIPicture(chapters, "ImgChapters", "PICTURES/TabIcon_Webtoon.png", kCentre, {0, 0}, {64, 64},
              look::kCardLight, true)
        .Get<rt::Image>()
        ->color = look::kText;
    ctl._OwnBackHome = &UIButton(canvas, "ClickGoHome", "<", kTopLeft, {78, -80}, {104, 104},
                                 look::kCardLight, [] { MyUtilities::BackToHome(); });
}

void BuildChapterDialog(rt::Node& canvas, DAVU_Webtoon_Control& ctl, int title) {
    rt::Node& dialog = UIModal(canvas, "_DiagloChapterPick");
    rt::Node& panel =
        UIPanel(dialog, "CTNChapterPanel", kCentre, {0, 60}, {640, 700}, look::kPanel);
    std::string logo = "PICTURES/WebtoonLogo_" + std::to_string(title) + ".png";
    ctl._DL_Logo = UIPicture(panel, "_DL_Logo", logo, kTop, {0, -130}, {560, 200}, look::kCard)
                       .Get<rt::Image>();
    rt::Node& name = UILabel(panel, "_DL_Name", "", kTop, {0, -270}, {580, 60}, look::kHeadingSize);
    name.Get<rt::Text>()->rich = false;
    ctl._DL_Name = name.Get<rt::Text>();

    rt::Dropdown& chapters = ViewerDropdown(panel, "_DL_Dropdown", kTop, {0, -380}, {380, 96});
    chapters.onValueChanged = [&ctl](int) { ctl.OnPickedAChaper(); };
    ctl._DL_Dropdown = &chapters;

    ctl._DL_BPrev = &UITermButton(
        panel, "_DL_BPrev", "App/PreviousChapter", kTop, {-150, -510}, {280, 96}, look::kCardLight,
        [&ctl] { ctl.OnClickChangeChap(-1); }, look::kSmallSize + 2);
    ctl._DL_BNext = &UITermButton(
        panel, "_DL_BNext", "App/NextChapter", kTop, {150, -510}, {280, 96}, look::kAccent,
        [&ctl] { ctl.OnClickChangeChap(1); }, look::kSmallSize + 2);
    UITermButton(panel, "CloseTheDialogChapter", "App/Close", kTop, {0, -630}, {300, 84},
                 look::kCard, [&ctl] { ctl.CloseTheDialogChapter(); });
    ctl._IconBook = ContentSprite("PICTURES/TabIcon_Webtoon.png");
    ctl._DiagloChapterPick = &dialog;
}

}  // namespace

void BuildWebtoonScene(rt::Node& root) {
    rt::Node& canvas = rt::MakeCanvas(root, "Canvas");
    auto& ctl = canvas.Add<DAVU_Webtoon_Control>();
    ctl.SetTitles(DAVU_Webtoon_Control::LoadTitles(App().tablesDir));
    const int title = std::clamp(HOME::_ReadingWebToonID, 0, DAVU_Webtoon_Control::kTitleCount - 1);
    UIBackground(canvas);
    BuildReader(canvas, ctl);
    BuildHeader(canvas, ctl, title);
    BuildChapterDialog(canvas, ctl, title);
}
