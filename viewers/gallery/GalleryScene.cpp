/*
 * Builds the gallery's node tree in code and wires it to a single DAVU_GLR_Control on the canvas.
 * The builders store pointers to the nodes and widgets in the controller's fields, and the buttons
 * call back into it through lambdas that hold a reference to it. The controller must therefore
 * exist before anything else is built and must outlive the buttons. Apart from the hidden failure
 * signs, this code leaves the first showing and hiding of the parts to others.
 */
#include "viewers/gallery/GalleryScene.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Dropdown.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Mask.h"
#include "runtime/ui/Text.h"
#include "viewers/ViewerWidgets.h"
#include "viewers/gallery/DAVU_GLR_Control.h"
#include "viewers/gallery/DAVU_GLR_Item.h"

namespace {
using rt::Vec2;
// Anchors are fractions of the parent with y pointing up, so an offset from kTop needs a negative
// y to move down into the screen.
constexpr Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f}, kTopLeft{0, 1},
    kTopRight{1, 1};
// Three columns of six rows fill the space between the title and the page bar.
constexpr int kColumns = 3;
constexpr Vec2 kCell{218, 150};
// The steps exceed the cell size by 10 each way, which is the gap between cells. A row is 2 * 228
// + 218 = 674 wide.
constexpr float kCellStepX = 228, kCellStepY = 160;
constexpr float kFirstRowY = -232;  // centre of the first row, from the top
constexpr float kPageBarY = 84;     // centre of the page bar, from the bottom
constexpr Vec2 kPageButton{110, 96};
constexpr Vec2 kPageDropdown{320, 96};
// The open photo is 0.9 of the width across; its centre sits a little below the middle so
// that the close button above it stays clear of a portrait photo.
constexpr float kPhotoY = -30;

void BuildGrid(rt::Node& canvas, DAVU_GLR_Control& ctl) {
    rt::Node& gallery = canvas.AddUIChild("_CTNGallery");
    gallery.Stretch();
    ctl.cellWidth = kCell.x;
    for (int i = 0; i < DAVU_GLR_Control::iAmountPerPage; ++i) {
        // Centres the columns on the anchor: columns 0, 1 and 2 give x = -228, 0 and 228.
        float x = (float(i % kColumns) - (kColumns - 1) * 0.5f) * kCellStepX;
        // The integer division picks the row: cells 0 to 2 sit at y = -232, cell 3 starts the next
        // row at -392, and cell 17 is in the sixth row at -1032.
        float y = kFirstRowY - float(i / kColumns) * kCellStepY;
        rt::Node& cell = UIPanel(gallery, {.name = "GItem" + std::to_string(i),
                                           .anchor = kTop,
                                           .pos = {x, y},
                                           .size = kCell,
                                           .color = look::kCard,
                                           .radius = 14});
        cell.Add<rt::Mask>();
        auto& item = cell.Add<DAVU_GLR_Item>();
        // item is a reference to the component itself, so the lambda still reaches the right cell
        // after this loop pass has ended.
        cell.Add<rt::Button>([&item] { item.TapOnMe(); });
        rt::Node& thumb = cell.AddUIChild("_PhotoThumbnail");
        thumb.Place(kCentre, {0, 0}, kCell);
        auto& img = thumb.Add<rt::Image>();
        // The picture lies over the whole cell and takes no pointer hits, so taps reach the button
        // on the cell.
        img.raycastTarget = false;
        item._PhotoThumbnail = &img;
        item.myLoadingSign = &UISpinner(cell, {.name = "myLoadingSign", .size = 56});
        item.myFailSign = &UILabel(cell, {.name = "myFailSign",
                                          .text = "!",
                                          .size = {80, 80},
                                          .fontSize = 60,
                                          .color = look::kAccent});
        // Only the failure sign is hidden here; CallLoadThumbnail sets both signs whenever the
        // cell is given a photo.
        item.myFailSign->SetActive(false);
        // Cells are added in loop order, so an index into _GITems is also the position in the
        // grid, row by row from the top left.
        ctl._GITems.push_back(&item);
    }

    // The bar reaches 340 to each side of its centre. The buttons cover 215 to 325 on either side
    // and the dropdown covers the middle 160 each way, which leaves 55 between them.
    rt::Node& bar = UIPanel(gallery, {.name = "CTNPageBar",
                                      .anchor = kBottom,
                                      .pos = {0, kPageBarY},
                                      .size = {680, 120},
                                      .color = look::kPanel});
    ctl._PagePrev = &UIButton(bar, {.name = "_PagePrev",
                                    .label = "<",
                                    .pos = {-270, 0},
                                    .size = kPageButton,
                                    .color = look::kCardLight,
                                    .onClick = [&ctl] { ctl.OnClickChangePageDropDown(-1); }});
    ctl._PageNext = &UIButton(bar, {.name = "_PageNext",
                                    .label = ">",
                                    .pos = {270, 0},
                                    .size = kPageButton,
                                    .color = look::kCardLight,
                                    .onClick = [&ctl] { ctl.OnClickChangePageDropDown(1); }});
    rt::Dropdown& pages = ViewerDropdown(bar, "_PageDropdown", kCentre, {0, 0}, kPageDropdown);
    // The new index is not passed on. The handler shared with the arrows gets a step of 0 here,
    // against -1 and 1 from the buttons.
    pages.onValueChanged = [&ctl](int) { ctl.OnClickChangePageDropDown(0); };
    ctl._PageDropdown = &pages;
    ctl._DRDIcon = ContentSprite("PICTURES/TabIcon_Gallery.png");
    ctl._CTNGallery = &gallery;
}

void BuildViewer(rt::Node& canvas, DAVU_GLR_Control& ctl) {
    rt::Node& viewer = UIModal(canvas, "_CTNPhoto");
    viewer.Get<rt::Image>()->color = look::kDim.WithAlpha(0.94f);
    rt::Node& photo = viewer.AddUIChild("_FullPhoto");
    // The box is 3:4, so a portrait photo of that shape fills it. The spinner and both arrows use
    // the same kPhotoY to stay level with its centre.
    photo.Place(kCentre, {0, kPhotoY}, {648, 864});
    auto& img = photo.Add<rt::Image>();
    img.raycastTarget = false;
    ctl._FullPhoto = &img;
    ctl._PT_Loading = &UISpinner(viewer, {.name = "_PT_Loading", .pos = {0, kPhotoY}, .size = 110});
    // The arrows mirror each other at the left and right edges: a centre 52 in with a width of 84
    // leaves 10 to the edge.
    ctl._PT_Prev = &UIButton(viewer, {.name = "_PT_Prev",
                                      .label = "<",
                                      .anchor = {0, 0.5f},
                                      .pos = {52, kPhotoY},
                                      .size = {84, 140},
                                      .color = look::kCardLight,
                                      .onClick = [&ctl] { ctl.ClickJumpToOtherPhoto(false); }});
    ctl._PT_Next = &UIButton(viewer, {.name = "_PT_Next",
                                      .label = ">",
                                      .anchor = {1, 0.5f},
                                      .pos = {-52, kPhotoY},
                                      .size = {84, 140},
                                      .color = look::kCardLight,
                                      .onClick = [&ctl] { ctl.ClickJumpToOtherPhoto(true); }});
    UIButton(viewer, {.name = "ClickCloseFullPhoto",
                      .label = "X",
                      .anchor = kTopRight,
                      .pos = {-64, -182},
                      .size = {84, 84},
                      .color = look::kCardLight,
                      .onClick = [&ctl] { ctl.ClickCloseFullPhoto(); }});

    // The button gets no label of its own because its width is shared by two children: the text
    // covers 15 to 285 of the 440, and the price panel covers 306 to 426.
    rt::Node& save = UIButton(viewer, {.name = "ClickBuySave",
                                       .anchor = kBottom,
                                       .pos = {0, 86},
                                       .size = {440, 104},
                                       .onClick = [&ctl] { ctl.ClickBuySave(); }});
    UILabel(save, {.name = "TxtSave",
                   .term = "App/SaveToGallery",
                   .anchor = {0, 0.5f},
                   .pos = {150, 0},
                   .size = {270, 80},
                   .fontSize = look::kButtonSize});
    rt::Node& price = UIPanel(save, {.name = "CTNPrice",
                                     .anchor = {1, 0.5f},
                                     .pos = {-74, 0},
                                     .size = {120, 72},
                                     .color = look::kPanel,
                                     .radius = 36});
    // Inside the 120 wide price panel the coin covers 8 to 52 and the amount 54 to 114, so a wider
    // number needs a wider panel.
    UIPicture(price, {.name = "ImgCoin",
                      .path = "PICTURES/Coin.png",
                      .anchor = {0, 0.5f},
                      .pos = {30, 0},
                      .size = {44, 44},
                      .fallback = look::kGold});
    // Created without text; the amount is written later through ctl._PriceDisplay.
    rt::Node& amount = UILabel(price, {.name = "_PriceDisplay",
                                       .anchor = {1, 0.5f},
                                       .pos = {-36, 0},
                                       .size = {60, 60},
                                       .fontSize = look::kButtonSize,
                                       .color = look::kGold});
    amount.Get<rt::Text>()->bold = true;
    ctl._PriceDisplay = amount.Get<rt::Text>();
    ctl._SaveBTN = &save;
    ctl._CTNPhoto = &viewer;
}

}  // namespace

// The controller is added first because the frame's back button and both builders take a reference
// to it. The viewer and the loading panel are added to the canvas after the grid.
void BuildGalleryScene(rt::Node& root) {
    rt::Node& canvas = rt::MakeCanvas(root, "Canvas");
    auto& ctl = canvas.Add<DAVU_GLR_Control>();
    rt::Node& back = ViewerFrame(canvas, "TxtGallery", "App/Gallery", [&ctl] { ctl.QuitToHome(); });
    BuildGrid(canvas, ctl);
    ctl._OwnBackHome = &back;
    BuildViewer(canvas, ctl);
    ctl._LD_Container = &ViewerLoadingPanel(canvas, "_LD_Container", "_LD_Info", ctl._LD_Info);
}
