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
const float kFirstHeartX = -224;
const Vec2 kDialogSize{620, 800};
const Vec2 kActionSize{480, 92};
const std::string kHeartGlyph = "♥";
const rt::Color kHeartOn = rt::Color::Hex(0xFF4D6D);
}  // namespace

LifeManager& BuildLifeManager(rt::Node& overlay, CoinManager& coins) {
    rt::Node& root = overlay.AddUIChild("_LIVES");
    root.Stretch();
    auto& life = root.Add<LifeManager>();
    life._Coins = &coins;

    rt::Node& bar =
        UIPanel(root, "_CTNHearts", {0.5f, 0}, kBarPos, kBarSize, look::kPanel, kBarSize.y / 2);
    // The marker sits behind the slot of the heart being restored.
    rt::Node& marker = UIPanel(bar, "_RectRestoreInHearts", {0.5f, 0.5f}, {kFirstHeartX, 0},
                               {66, 80}, look::kGold.WithAlpha(0.4f), 16);
    marker.Get<rt::Image>()->raycastTarget = false;
    for (int k = 0; k < LifeManager::kMaxLives; ++k) {
        Vec2 at{kFirstHeartX + k * kHeartStep, 0};
        UILabel(bar, "ImgHeartSlot_" + std::to_string(k), kHeartGlyph, {0.5f, 0.5f}, at, {66, 80},
                58, rt::TextAnchor::MiddleCenter, look::kStarOff);
        life._OBJHearts[k] =
            &UILabel(bar, "_OBJHearts_" + std::to_string(k), kHeartGlyph, {0.5f, 0.5f}, at,
                     {66, 80}, 58, rt::TextAnchor::MiddleCenter, kHeartOn);
    }
    rt::Node& barTime = UILabel(bar, "_RestoringTxtHeart", "", {0.5f, 0.5f}, {190, 0}, {150, 60},
                                look::kHeadingSize);
    barTime.Get<rt::Text>()->bold = true;

    rt::Node& dialog = UIModal(root, "_NoLiveLeftDialog");
    rt::Node& panel =
        UIPanel(dialog, "CTNNoLifePanel", {0.5f, 0.5f}, {0, 0}, kDialogSize, look::kPanel);
    UITerm(panel, "TxtNoLivesTitle", "App/NoLivesTitle", {0.5f, 1}, {0, -62}, {560, 64},
           look::kTitleSize)
        .Get<rt::Text>()
        ->bold = true;
    UILabel(panel, "ImgHeartEmpty", kHeartGlyph, {0.5f, 1}, {0, -160}, {120, 120}, 104,
            rt::TextAnchor::MiddleCenter, look::kStarOff);
    UITerm(panel, "TxtNoLivesText", "App/NoLivesText", {0.5f, 1}, {0, -295}, {540, 140},
           look::kBodySize, rt::TextAnchor::MiddleCenter, look::kTextDim);
    UITerm(panel, "TxtNextLifeIn", "App/NextLifeIn", {0.5f, 1}, {0, -392}, {540, 44},
           look::kBodySize);
    rt::Node& dlgTime = UILabel(panel, "_RestoringTxtDialog", "", {0.5f, 1}, {0, -442}, {200, 56},
                                look::kHeadingSize, rt::TextAnchor::MiddleCenter, look::kGold);
    dlgTime.Get<rt::Text>()->bold = true;
    UITermButton(panel, "ClickWatchAdToRestore", "App/WatchVideo", {0.5f, 1}, {0, -530},
                 kActionSize, look::kAccentAlt, [&life] { life.ClickWatchAdToRestore(); });
    UIButton(panel, "ClickSpendCoins",
             "<color=#FFC845>●</color> " + std::to_string(LifeManager::kRestorePrice), {0.5f, 1},
             {0, -635}, kActionSize, look::kAccent, [&life] { life.ClickSpendCoins(); });
    UITermButton(panel, "ClickGoHome", "App/Home", {0.5f, 1}, {0, -738}, {300, 76},
                 look::kCardLight, [] { MyUtilities::BackToHome(); });

    life._CTNHearts = &bar;
    life._RectRestoreInHearts = &marker;
    life._RestoringTxtHeart = barTime.Get<rt::Text>();
    life._RestoringTxtDialog = dlgTime.Get<rt::Text>();
    life._NoLiveLeftDialog = &dialog;

    bar.SetActive(false);
    dialog.SetActive(false);
    life.RecheckHearts();
    return life;
}
