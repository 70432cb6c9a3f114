/*
 * Builds the node tree of the reader and hands its parts to the controller through the
 * controller's public pointers. BuildWebtoonScene adds the controller first, because the button
 * handlers hold a reference to it, then builds the background, reader, header and chapter dialog.
 * Pages are not made here: BuildPage is stored as a function, and the controller calls it for each
 * page of its pool once it starts. Texts that depend on the chapter, and the dropdown's entries,
 * are also left for the controller to fill.
 */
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
// An anchor y of 1 is the parent's top edge, so the offsets used with these top anchors are
// negative to go down.
constexpr Vec2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kTopLeft{0, 1}, kTopRight{1, 1};
constexpr float kHeaderHeight = 160;
// The trigger zone reaches this far below the visible column, so a page starts loading a
// little before it scrolls into view.
constexpr float kTriggerReach = 900;
// Areas of pages meet only the trigger zone, never each other.
constexpr uint32_t kPageLayer = 1, kZoneLayer = 2;

// Makes one pool page: a panel holding the photo, the loading sign and the error button, with the
// area and trigger that start its load. The item's pointers are filled here, so SetMeUp finds
// _TRIG and myRigid already set and only has to wire them together.
rt::Node& BuildPage(rt::Node& parent) {
    rt::Node& page = parent.AddUIChild("Image");
    // Only a starting size; the controller sets width and placeholder height for each chapter, and
    // the item takes the picture's aspect later.
    page.Place(kTop, {0, 0}, {720, 720});
    page.Add<rt::Image>(look::kPanel).raycastTarget = false;
    auto& item = page.Add<DAVU_Webtoon_Item>();
    rt::Node& photo = page.AddUIChild("myPhoto");
    photo.Stretch();
    auto& img = photo.Add<rt::Image>();
    img.raycastTarget = false;
    item.myPhoto = &img;
    item.myLoading =
        &UISpinner(page, {.name = "myLoading", .anchor = kTop, .pos = {0, -300}, .size = 96});
    // The whole error panel is the button, so a tap on either of its two labels' area asks for the
    // page again. It hangs from the page's top, like the loading sign, and so keeps its place when
    // the page height changes.
    rt::Node& error = UIButton(page, {.name = "myErrorCTN",
                                      .anchor = kTop,
                                      .pos = {0, -300},
                                      .size = {520, 220},
                                      .color = look::kCard,
                                      .onClick = [&item] { item.ClickRetry(); }});
    UILabel(error, {.name = "TxtPageError",
                    .term = "Common/ConnectionErrorTitle",
                    .anchor = kTop,
                    .pos = {0, -60},
                    .size = {480, 60}});
    UILabel(error, {.name = "TxtPageRetry",
                    .term = "Common/TryAgain",
                    .anchor = kTop,
                    .pos = {0, -150},
                    .size = {480, 60},
                    .fontSize = look::kButtonSize,
                    .color = look::kAccent});
    item.myErrorCTN = &error;
    auto& area = page.Add<rt::UITriggerArea>();
    // Layer and mask mirror those of the zone: the page is on layer 1 and looks for 2, the zone is
    // on 2 and looks for 1. A change to one side needs the same change on the other.
    area.layer = kPageLayer;
    area.mask = kZoneLayer;
    item.myRigid = &area;
    item._TRIG = &page.Add<MyTRIGGER2D>();
    return page;
}

// Builds the visible window below the header, the scrolled column in it and the trigger zone. The
// mask cuts off pages that scroll out of the window, which would otherwise be drawn beyond its
// edges.
void BuildReader(rt::Node& canvas, DAVU_Webtoon_Control& ctl) {
    rt::Node& read = canvas.AddUIChild("_ReadCTN");
    read.Place(kTop, {0, -kHeaderHeight}, {720, 1280 - kHeaderHeight}, {0.5f, 1});
    read.Add<rt::Image>(look::kBackgroundBottom);
    read.Add<rt::Mask>();
    auto& scroll = read.Add<rt::ScrollView>();
    rt::Node& content = read.AddUIChild("_SCRContent");
    // Stretched across the window's width and held at its top edge with a top pivot, the column
    // grows downwards as pages gain height, and position 0 is the start of the chapter.
    content.Layout().anchorMin = {0, 1};
    content.Layout().anchorMax = {1, 1};
    content.Layout().pivot = {0.5f, 1};
    content.Layout().anchoredPosition = {0, 0};
    // A first height only; fitHeight lets the layout set it from the pages.
    content.Layout().sizeDelta = {0, 1280};
    auto& column = content.Add<rt::VerticalLayout>();
    column.fitHeight = true;
    scroll.content = &content;

    // After the last page: on to the next chapter.
    rt::Node& end = content.AddUIChild("_CTNChapterEnd");
    // Made before the pages exist, so it is the column's first child until the controller moves it
    // to the end.
    end.Place(kTop, {0, 0}, {720, 260});
    UIButton(end, {.name = "ClickNextChapter",
                   .term = "App/NextChapter",
                   .size = {460, 110},
                   .onClick = [&ctl] { ctl.OnClickChangeChap(1); }});

    // A child of the window and not of the column, so the zone stands still while the pages scroll
    // through it.
    rt::Node& zone = read.AddUIChild("_OBJTrigger");
    // The height is 1280 - 160 + 900 = 2020 from the window's top. At the placeholder height of
    // 720 that reaches into the third page, so with no spacing the zone meets three pages, fewer
    // than the five loaded at once.
    zone.Place(kTop, {0, 0}, {720, 1280 - kHeaderHeight + kTriggerReach}, {0.5f, 1});
    auto& area = zone.Add<rt::UITriggerArea>();
    area.layer = kZoneLayer;
    area.mask = kPageLayer;

    ctl._ReadCTN = &read;
    ctl._Scroll = &scroll;
    ctl._SCRContent = &content;
    ctl._CTNChapterEnd = &end;
    ctl._OBJTrigger = &zone;
    // The controller calls this with the column as parent, so each page becomes a child of the
    // vertical layout.
    ctl._PRFImage = BuildPage;
}

// Needs SetTitles to have run, as the name is copied into the label here and is not set again by
// the controller.
void BuildHeader(rt::Node& canvas, DAVU_Webtoon_Control& ctl, int title) {
    rt::Node& header = UIPanel(canvas, {.name = "CTNHeader",
                                        .anchor = kTop,
                                        .pos = {0, -kHeaderHeight / 2},
                                        .size = {720, kHeaderHeight},
                                        .color = look::kPanel,
                                        .radius = 0});
    rt::Node& name = UILabel(header, {.name = "TxtToonName",
                                      .text = ctl._NameOfToon[size_t(title)],
                                      .anchor = kTop,
                                      .pos = {0, -58},
                                      .size = {400, 56},
                                      .fontSize = look::kHeadingSize});
    name.Get<rt::Text>()->bold = true;
    // A name may come from the titles table, so markup characters in it are shown as plain text.
    name.Get<rt::Text>()->rich = false;
    // Left without text; ShowChapterInHeader writes it each time a chapter loads.
    ctl._TxtChapter = UILabel(header, {.name = "_TxtChapter",
                                       .anchor = kTop,
                                       .pos = {0, -114},
                                       .size = {400, 44},
                                       .fontSize = look::kSmallSize,
                                       .color = look::kGold})
                          .Get<rt::Text>();
    rt::Node& chapters = UIButton(header, {.name = "ShowTheDialogChapter",
                                           .anchor = kTopRight,
                                           .pos = {-78, -80},
                                           .size = {104, 104},
                                           .color = look::kCardLight,
                                           .onClick = [&ctl] { ctl.ShowTheDialogChapter(); }});
    UIPicture(chapters, {.name = "ImgChapters",
                         .path = "PICTURES/TabIcon_Webtoon.png",
                         .size = {64, 64},
                         .tinted = true})
        .Get<rt::Image>()
        ->color = look::kText;
    // Placed on the canvas, 78 from the left edge as the chapter button is 78 from the right. The
    // controller hides it when the overlay exists, which then shows its own back button.
    ctl._OwnBackHome = &UIButton(canvas, {.name = "ClickGoHome",
                                          .label = "<",
                                          .anchor = kTopLeft,
                                          .pos = {78, -80},
                                          .size = {104, 104},
                                          .color = look::kCardLight,
                                          .onClick = [] { MyUtilities::BackToHome(); }});
}

// Builds the dialog with logo, name, chapter dropdown and the previous, next and close buttons.
// The controller hides it in Start and again on each chapter load.
void BuildChapterDialog(rt::Node& canvas, DAVU_Webtoon_Control& ctl, int title) {
    rt::Node& dialog = UIModal(canvas, "_DiagloChapterPick");
    rt::Node& panel = UIPanel(
        dialog,
        {.name = "CTNChapterPanel", .pos = {0, 60}, .size = {640, 700}, .color = look::kPanel});
    // The logo follows the slot and not the name: slot 1 uses "PICTURES/WebtoonLogo_1.png"
    // whatever title the table puts there.
    std::string logo = "PICTURES/WebtoonLogo_" + std::to_string(title) + ".png";
    ctl._DL_Logo = UIPicture(panel, {.name = "_DL_Logo",
                                     .path = logo,
                                     .anchor = kTop,
                                     .pos = {0, -130},
                                     .size = {560, 200},
                                     .fallback = look::kCard})
                       .Get<rt::Image>();
    rt::Node& name = UILabel(panel, {.name = "_DL_Name",
                                     .anchor = kTop,
                                     .pos = {0, -270},
                                     .size = {580, 60},
                                     .fontSize = look::kHeadingSize});
    name.Get<rt::Text>()->rich = false;
    ctl._DL_Name = name.Get<rt::Text>();

    rt::Dropdown& chapters = ViewerDropdown(panel, "_DL_Dropdown", kTop, {0, -380}, {380, 96});
    // The passed value is not needed, because OnPickedAChaper reads the dropdown itself; that lets
    // the previous and next buttons share the same path.
    chapters.onValueChanged = [&ctl](int) { ctl.OnPickedAChaper(); };
    ctl._DL_Dropdown = &chapters;

    // With centres at -150 and 150 and a width of 280, the two buttons leave a gap of 20.
    // ShowTheDialogChapter moves a lone button to the middle, so these x values hold only when
    // both show.
    ctl._DL_BPrev = &UIButton(panel, {.name = "_DL_BPrev",
                                      .term = "App/PreviousChapter",
                                      .anchor = kTop,
                                      .pos = {-DAVU_Webtoon_Control::kChapterButtonOffset, -510},
                                      .size = {280, 96},
                                      .color = look::kCardLight,
                                      .onClick = [&ctl] { ctl.OnClickChangeChap(-1); },
                                      .fontSize = look::kSmallSize + 2});
    ctl._DL_BNext = &UIButton(panel, {.name = "_DL_BNext",
                                      .term = "App/NextChapter",
                                      .anchor = kTop,
                                      .pos = {DAVU_Webtoon_Control::kChapterButtonOffset, -510},
                                      .size = {280, 96},
                                      .onClick = [&ctl] { ctl.OnClickChangeChap(1); },
                                      .fontSize = look::kSmallSize + 2});
    UIButton(panel, {.name = "CloseTheDialogChapter",
                     .term = "App/Close",
                     .anchor = kTop,
                     .pos = {0, -630},
                     .size = {300, 84},
                     .color = look::kCard,
                     .onClick = [&ctl] { ctl.CloseTheDialogChapter(); }});
    // Kept for InitThings, which puts it beside each chapter in the dropdown.
    ctl._IconBook = ContentSprite("PICTURES/TabIcon_Webtoon.png");
    ctl._DiagloChapterPick = &dialog;
}

}  // namespace

void BuildWebtoonScene(rt::Node& root) {
    rt::Node& canvas = rt::MakeCanvas(root, "Canvas");
    auto& ctl = canvas.Add<DAVU_Webtoon_Control>();
    // Has to come before BuildHeader, which reads the title's name from the controller.
    ctl.SetTitles(DAVU_Webtoon_Control::LoadTitles(App().tablesDir));
    // The same clamp as in InitThings, so that the header and logo built here belong to the title
    // whose pages are loaded.
    const int title = std::clamp(HOME::_ReadingWebToonID, 0, DAVU_Webtoon_Control::kTitleCount - 1);
    UIBackground(canvas);
    BuildReader(canvas, ctl);
    BuildHeader(canvas, ctl, title);
    BuildChapterDialog(canvas, ctl, title);
}
