// Scene data of the coin header and the coin dialog.
#include "app/ui/AppWidgets.h"
#include "economy/CoinManager.h"
#include "economy/EconomyLayouts.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
using rt::Vec2;
// Holds as the right edge only together with the header's pivot, set in BuildCoinManager.
const Vec2 kHeaderPos{-24, -64};  // right edge, from the top-right corner of the screen
const Vec2 kHeaderSize{200, 70};
const Vec2 kDialogSize{600, 720};
// Shared by the two earning buttons, and AmountBadge derives its label width from it, so a button
// of another width would need its own calculation there.
const Vec2 kActionSize{480, 92};
// The coin is one picture everywhere: header, dialogs, bonuses and prices.
const std::string kCoinPicture = "PICTURES/Coin.png";

// A gold "+n" at the right end of a button.
void AmountBadge(rt::Node& button, int amount) {
    UILabel(button, {.name = "TxtAmount",
                     .text = "+" + std::to_string(amount),
                     .anchor = {1, 0.5f},
                     .pos = {-58, 0},
                     .size = {90, 60},
                     .fontSize = look::kButtonSize,
                     .color = look::kGold})
        .Get<rt::Text>()
        ->bold = true;
    // The button's own caption makes room for the badge: it moves 50 to the left and narrows to
    // 480 - 150 = 330. Without this a long translation would run under the amount.
    if (rt::Node* label = button.Find("Text")) {
        label->SetAnchoredPosition({-50, 0});
        label->SetSizeDelta({kActionSize.x - 150, label->SizeDelta().y});
    }
}
}  // namespace

// Builds the header and the dialog below one stretched root, gives the manager the nodes it works
// with, and returns it with both parts hidden unless its last refresh shows them. The nodes belong
// to the tree under overlay, so the returned reference lasts only as long as that tree.
CoinManager& BuildCoinManager(rt::Node& overlay) {
    rt::Node& root = overlay.AddUIChild("_COIN");
    root.Stretch();
    // Created before any button because the click handlers capture it by reference. It sits on an
    // ancestor of those buttons, so it is there for as long as they can be clicked.
    auto& coin = root.Add<CoinManager>();

    // Header: the whole pill opens the dialog; it grows to the left with the balance.
    rt::Node& header = UIPanel(root, {.name = "myHeaderInfo",
                                      .anchor = {1, 1},
                                      .pos = kHeaderPos,
                                      .size = kHeaderSize,
                                      .color = look::kPanel,
                                      .radius = kHeaderSize.y / 2});
    // With the pivot on the right edge, a change of width moves only the left edge, and the gap of
    // 24 to the screen's side stays. The corner radius is half the height, 35, which makes both
    // ends round.
    header.Layout().pivot = {1, 0.5f};
    header.Add<rt::Button>([&coin] { coin.ShowCoinDialog(); });
    UIPicture(header, {.name = "ImgCoin",
                       .path = kCoinPicture,
                       .anchor = {0, 0.5f},
                       .pos = {40, 0},
                       .size = {46, 46},
                       .fallback = look::kGold});
    // The "0" is a starting text; the manager receives this label below and can replace it.
    rt::Node& amount = UILabel(header, {.name = "_coinAmountHeader",
                                        .text = "0",
                                        .anchor = {0, 0.5f},
                                        .pos = {75, 0},
                                        .size = {60, 56},
                                        .fontSize = look::kHeadingSize,
                                        .align = rt::TextAnchor::MiddleLeft});
    // The pivot on the left keeps the number's start at 75, right of the coin, however wide the
    // label becomes.
    amount.Layout().pivot = {0, 0.5f};
    amount.Get<rt::Text>()->bold = true;
    // Turns off fitting the text to its box, so a long balance keeps the heading size instead of
    // shrinking into the 60 units given here.
    amount.Get<rt::Text>()->bestFit = false;
    // Only a sign: it has no click handler of its own, since the header around it already opens
    // the dialog.
    UILabel(header, {.name = "ImgPlus",
                     .text = "+",
                     .anchor = {1, 0.5f},
                     .pos = {-28, 0},
                     .size = {36, 56},
                     .fontSize = look::kHeadingSize,
                     .color = look::kAccentAlt})
        .Get<rt::Text>()
        ->bold = true;
    // Hangs under the header's right end, inside the screen.
    rt::Node& sign = UIPanel(header, {.name = "_FreeCollectSignHeader",
                                      .anchor = {1, 0},
                                      .pos = {-42, -6},
                                      .size = {76, 34},
                                      .color = look::kAccent,
                                      .radius = 17});
    // The sign takes no touches itself, so the part hanging below the header does not block what
    // lies under it.
    sign.Get<rt::Image>()->raycastTarget = false;
    // Uses the same constant as the badge on the collect button, so header and dialog show the
    // same amount.
    UILabel(sign, {.name = "TxtFree",
                   .text = "+" + std::to_string(CoinManager::kFreeCollectAmount),
                   .size = {68, 30},
                   .fontSize = 22})
        .Get<rt::Text>()
        ->bold = true;

    // Dialog.
    rt::Node& dialog = UIModal(root, "myDialog");
    // The children are placed by their distance from the panel's top edge, down to 660 of its 720
    // units. A new row therefore means moving the rows below it and enlarging kDialogSize.
    rt::Node& panel =
        UIPanel(dialog, {.name = "CTNCoinPanel", .size = kDialogSize, .color = look::kPanel});
    UILabel(panel, {.name = "TxtCoinTitle",
                    .term = "App/Coins",
                    .anchor = {0.5f, 1},
                    .pos = {0, -62},
                    .size = {540, 64},
                    .fontSize = look::kTitleSize})
        .Get<rt::Text>()
        ->bold = true;
    UIPicture(panel, {.name = "ImgCoinBig",
                      .path = kCoinPicture,
                      .anchor = {0.5f, 1},
                      .pos = {0, -150},
                      .size = {92, 92},
                      .fallback = look::kGold});
    rt::Node& dlgAmount = UILabel(panel, {.name = "_coinAmountDialog",
                                          .text = "0",
                                          .anchor = {0.5f, 1},
                                          .pos = {0, -238},
                                          .size = {400, 80},
                                          .fontSize = 60});
    dlgAmount.Get<rt::Text>()->bold = true;
    // Starts without text or term; the manager gets the label below under the same name.
    rt::Node& waiting = UILabel(panel, {.name = "_watitingTimeForFreeDialog",
                                        .anchor = {0.5f, 1},
                                        .pos = {0, -330},
                                        .size = {540, 90},
                                        .color = look::kTextDim});
    // This button and the next are 110 apart and 92 high, which leaves 18 between them.
    rt::Node& collect = UIButton(panel, {.name = "ClickCollectFree",
                                         .term = "App/CollectFree",
                                         .anchor = {0.5f, 1},
                                         .pos = {0, -440},
                                         .size = kActionSize,
                                         .onClick = [&coin] { coin.ClickCollectFree(); }});
    AmountBadge(collect, CoinManager::kFreeCollectAmount);
    rt::Node& advert = UIButton(panel, {.name = "ClickAdCollect",
                                        .term = "App/WatchVideo",
                                        .anchor = {0.5f, 1},
                                        .pos = {0, -550},
                                        .size = kActionSize,
                                        .color = look::kAccentAlt,
                                        .onClick = [&coin] { coin.ClickAdCollect(); }});
    // Takes its number from the advert constant, separate from the free one, so the two rewards
    // can be changed independently.
    AmountBadge(advert, CoinManager::kAdvertAmount);
    UIButton(panel, {.name = "CloseCoinDialog",
                     .term = "App/Close",
                     .anchor = {0.5f, 1},
                     .pos = {0, -660},
                     .size = {300, 78},
                     .color = look::kCardLight,
                     .onClick = [&coin] { coin.CloseCoinDialog(); }});

    // The manager's references are filled before ReCheckMyCoin is called on it. They point into
    // the tree built above, so replacing one of these nodes later means setting its reference
    // again.
    coin.myHeaderInfo = &header;
    coin._FreeCollectSignHeader = &sign;
    coin.myDialog = &dialog;
    coin._coinAmountHeader = amount.Get<rt::Text>();
    coin._coinAmountDialog = dlgAmount.Get<rt::Text>();
    coin._watitingTimeForFreeDialog = waiting.Get<rt::Text>();

    header.SetActive(false);
    dialog.SetActive(false);
    // Comes last, after the references are set and both parts are hidden, so nothing here
    // overrides what the refresh does to them.
    coin.ReCheckMyCoin();
    return coin;
}
