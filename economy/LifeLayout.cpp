// Scene data of the hearts bar and the no-life dialog.
#include "app/ui/AppWidgets.h"
#include "core/MyUtilities.h"
#include "economy/CoinManager.h"
#include "economy/EconomyLayouts.h"
#include "economy/LifeManager.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
using rt::Vec2;
const Vec2 kBarPos{0, 74};  // from the bottom centre of the screen
const Vec2 kBarSize{580, 100};
const float kHeartStep = 74;  // distance between hearts
// The five hearts are centred at -224, -150, -76, -2 and 72, which leaves the right part of the
// bar to the restore time.
const float kFirstHeartX = -224;
const float kMarkerSize = 72;
const Vec2 kDialogSize{620, 800};
const Vec2 kActionSize{480, 92};
const std::string kHeartGlyph = "♥";
const rt::Color kHeartOn = rt::Color::Hex(0xFF4D6D);
}  // namespace

// Builds the bar and the dialog under one stretched root and hands their nodes to the manager. The
// manager is added before those nodes exist, so it may wake with null pointers; the closing
// RecheckHearts paints the finished bar.
LifeManager& BuildLifeManager(rt::Node& overlay, CoinManager& coins) {
    rt::Node& root = overlay.AddUIChild("_LIVES");
    root.Stretch();
    auto& life = root.Add<LifeManager>();
    life._Coins = &coins;

    // Centred 74 above the bottom edge and 100 high, the bar spans 24 to 124. A radius of half its
    // height makes the ends round.
    rt::Node& bar = UIPanel(root, {.name = "_CTNHearts",
                                   .anchor = {0.5f, 0},
                                   .pos = kBarPos,
                                   .size = kBarSize,
                                   .color = look::kPanel,
                                   .radius = kBarSize.y / 2});
    // The marker sits behind the slot of the heart being restored: a lighter disc with a ring
    // in the hearts' colour, like the rounded tiles of the rest of the app.
    rt::Node& marker = UIPanel(bar, {.name = "_RectRestoreInHearts",
                                     .pos = {kFirstHeartX, 0},
                                     .size = {kMarkerSize, kMarkerSize},
                                     .color = look::kCardLight,
                                     .radius = kMarkerSize / 2});
    marker.Get<rt::Image>()->raycastTarget = false;
    rt::Node& ring = marker.AddUIChild("ImgRing");
    // As a child stretched over the marker, the ring moves along when RecheckHearts repositions
    // the marker.
    ring.Stretch();
    auto& ringImage = ring.Add<rt::Image>(kHeartOn);
    ringImage.SetSprite(RingSprite(int(kMarkerSize), 4));
    ringImage.raycastTarget = false;
    for (int k = 0; k < LifeManager::kMaxLives; ++k) {
        Vec2 at{kFirstHeartX + k * kHeartStep, 0};
        // Each slot is added before its heart at the same place, so the coloured heart covers the
        // dim one and hiding it uncovers the slot. The marker was added earlier still and stays
        // behind both.
        life._HeartSlots[k] = &UILabel(bar, {.name = "ImgHeartSlot_" + std::to_string(k),
                                             .text = kHeartGlyph,
                                             .pos = at,
                                             .size = {66, 80},
                                             .fontSize = 58,
                                             .color = look::kStarOff});
        life._OBJHearts[k] = &UILabel(bar, {.name = "_OBJHearts_" + std::to_string(k),
                                            .text = kHeartGlyph,
                                            .pos = at,
                                            .size = {66, 80},
                                            .fontSize = 58,
                                            .color = kHeartOn});
    }
    // Spans 115 to 265, just right of the last heart, whose box ends at 72 + 33 = 105.
    rt::Node& barTime = UILabel(bar, {.name = "_RestoringTxtHeart",
                                      .pos = {190, 0},
                                      .size = {150, 60},
                                      .fontSize = look::kHeadingSize});
    barTime.Get<rt::Text>()->bold = true;

    // Added after the bar, so it draws above the hearts, and under the root rather than the bar,
    // so it can open while the bar is hidden.
    rt::Node& dialog = UIModal(root, "_NoLiveLeftDialog");
    rt::Node& panel =
        UIPanel(dialog, {.name = "CTNNoLifePanel", .size = kDialogSize, .color = look::kPanel});
    UILabel(panel, {.name = "TxtNoLivesTitle",
                    .term = "App/NoLivesTitle",
                    .anchor = {0.5f, 1},
                    .pos = {0, -62},
                    .size = {560, 64},
                    .fontSize = look::kTitleSize})
        .Get<rt::Text>()
        ->bold = true;
    UILabel(panel, {.name = "ImgHeartEmpty",
                    .text = kHeartGlyph,
                    .anchor = {0.5f, 1},
                    .pos = {0, -160},
                    .size = {120, 120},
                    .fontSize = 104,
                    .color = look::kStarOff});
    UILabel(panel, {.name = "TxtNoLivesText",
                    .term = "App/NoLivesText",
                    .anchor = {0.5f, 1},
                    .pos = {0, -295},
                    .size = {540, 140},
                    .color = look::kTextDim});
    UILabel(panel, {.name = "TxtNextLifeIn",
                    .term = "App/NextLifeIn",
                    .anchor = {0.5f, 1},
                    .pos = {0, -392},
                    .size = {540, 44}});
    // The dialog's own copy of the countdown; LateUpdate writes the same text here and in the bar.
    rt::Node& dlgTime = UILabel(panel, {.name = "_RestoringTxtDialog",
                                        .anchor = {0.5f, 1},
                                        .pos = {0, -442},
                                        .size = {200, 56},
                                        .fontSize = look::kHeadingSize,
                                        .color = look::kGold});
    dlgTime.Get<rt::Text>()->bold = true;
    // The two action buttons are 92 high and 105 apart, a gap of 13. The home button below them
    // ends at 776 of the panel's 800 units.
    UIButton(panel, {.name = "ClickWatchAdToRestore",
                     .term = "App/WatchVideo",
                     .anchor = {0.5f, 1},
                     .pos = {0, -530},
                     .size = kActionSize,
                     .color = look::kAccentAlt,
                     .onClick = [&life] { life.ClickWatchAdToRestore(); }});
    // The price as the coin picture and the amount, centred together on the button.
    rt::Node& spend = UIButton(panel, {.name = "ClickSpendCoins",
                                       .label = std::to_string(LifeManager::kRestorePrice),
                                       .anchor = {0.5f, 1},
                                       .pos = {0, -635},
                                       .size = kActionSize,
                                       .onClick = [&life] { life.ClickSpendCoins(); }});
    // The button's own label is moved right to make room for the coin, which spans -62 to -10. The
    // narrowed label box starts at 24 - 50 = -26, so a much longer price would run into the
    // picture.
    if (rt::Node* label = spend.Find("Text")) {
        label->SetAnchoredPosition({24, 0});
        label->SetSizeDelta({100, label->SizeDelta().y});
    }
    UIPicture(spend, {.name = "ImgCoin",
                      .path = "PICTURES/Coin.png",
                      .pos = {-36, 0},
                      .size = {52, 52},
                      .fallback = look::kGold});
    UIButton(panel, {.name = "ClickGoHome",
                     .term = "App/Home",
                     .anchor = {0.5f, 1},
                     .pos = {0, -738},
                     .size = {300, 76},
                     .color = look::kCardLight,
                     .onClick = [] { MyUtilities::BackToHome(); }});

    life._CTNHearts = &bar;
    // The middle of the row is -224 + 4 * 74 / 2 = -76, so a shift of 76 centres it in the bar. It
    // follows the constants above, so changing the step or the number of lives keeps the row
    // centred.
    life._HeartsShiftWhenFull = -(kFirstHeartX + (LifeManager::kMaxLives - 1) * kHeartStep / 2);
    life._RectRestoreInHearts = &marker;
    life._RestoringTxtHeart = barTime.Get<rt::Text>();
    life._RestoringTxtDialog = dlgTime.Get<rt::Text>();
    life._NoLiveLeftDialog = &dialog;

    // Both start hidden: the bar appears through CallTheLIFEHelper or ShowTheFooterHeart, the
    // dialog through ShowTheNoLifeDialog.
    bar.SetActive(false);
    dialog.SetActive(false);
    // Must follow the assignments above: with all hearts present it records their layout
    // positions, then applies the shift and the saved count.
    life.RecheckHearts();
    return life;
}
