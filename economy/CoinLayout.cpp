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
const Vec2 kHeaderPos{-24, -64};  // right edge, from the top-right corner of the screen
const Vec2 kHeaderSize{200, 70};
const Vec2 kDialogSize{600, 720};
const Vec2 kActionSize{480, 92};
const std::string kCoinGlyph = "●";

// A gold "+n" at the right end of a button.
void AmountBadge(rt::Node& button, int amount) {
    UILabel(button, "TxtAmount", "+" + std::to_string(amount), {1, 0.5f}, {-58, 0}, {90, 60},
            look::kButtonSize, rt::TextAnchor::MiddleCenter, look::kGold)
        .Get<rt::Text>()
        ->bold = true;
    if (rt::Node* label = button.Find("Text")) {
        label->SetAnchoredPosition({-50, 0});
        label->SetSizeDelta({kActionSize.x - 150, label->SizeDelta().y});
    }
}
}  // namespace

CoinManager& BuildCoinManager(rt::Node& overlay) {
    rt::Node& root = overlay.AddUIChild("_COIN");
    root.Stretch();
    auto& coin = root.Add<CoinManager>();

    // Header: the whole pill opens the dialog; it grows to the left with the balance.
    rt::Node& header = UIPanel(root, "myHeaderInfo", {1, 1}, kHeaderPos, kHeaderSize, look::kPanel,
                               kHeaderSize.y / 2);
    header.Layout().pivot = {1, 0.5f};
    header.Add<rt::Button>([&coin] { coin.ShowCoinDialog(); });
    UILabel(header, "ImgCoin", kCoinGlyph, {0, 0.5f}, {40, 0}, {50, 60}, 44,
            rt::TextAnchor::MiddleCenter, look::kGold);
    rt::Node& amount = UILabel(header, "_coinAmountHeader", "0", {0, 0.5f}, {75, 0}, {60, 56},
                               look::kHeadingSize, rt::TextAnchor::MiddleLeft);
    amount.Layout().pivot = {0, 0.5f};
    amount.Get<rt::Text>()->bold = true;
    amount.Get<rt::Text>()->bestFit = false;
    UILabel(header, "ImgPlus", "+", {1, 0.5f}, {-28, 0}, {36, 56}, look::kHeadingSize,
            rt::TextAnchor::MiddleCenter, look::kAccentAlt)
        .Get<rt::Text>()
        ->bold = true;
    // Hangs under the header's right end, inside the screen.
    rt::Node& sign =
        UIPanel(header, "_FreeCollectSignHeader", {1, 0}, {-42, -6}, {76, 34}, look::kAccent, 17);
    sign.Get<rt::Image>()->raycastTarget = false;
    UILabel(sign, "TxtFree", "+" + std::to_string(CoinManager::kFreeCollectAmount), {0.5f, 0.5f},
            {0, 0}, {68, 30}, 22)
        .Get<rt::Text>()
        ->bold = true;

    // Dialog.
    rt::Node& dialog = UIModal(root, "myDialog");
    rt::Node& panel =
        UIPanel(dialog, "CTNCoinPanel", {0.5f, 0.5f}, {0, 0}, kDialogSize, look::kPanel);
    UITerm(panel, "TxtCoinTitle", "App/Coins", {0.5f, 1}, {0, -62}, {540, 64}, look::kTitleSize)
        .Get<rt::Text>()
        ->bold = true;
    UILabel(panel, "ImgCoinBig", kCoinGlyph, {0.5f, 1}, {0, -150}, {100, 90}, 84,
            rt::TextAnchor::MiddleCenter, look::kGold);
    rt::Node& dlgAmount =
        UILabel(panel, "_coinAmountDialog", "0", {0.5f, 1}, {0, -238}, {400, 80}, 60);
    dlgAmount.Get<rt::Text>()->bold = true;
    rt::Node& waiting =
        UILabel(panel, "_watitingTimeForFreeDialog", "", {0.5f, 1}, {0, -330}, {540, 90},
                look::kBodySize, rt::TextAnchor::MiddleCenter, look::kTextDim);
    rt::Node& collect =
        UITermButton(panel, "ClickCollectFree", "App/CollectFree", {0.5f, 1}, {0, -440},
                     kActionSize, look::kAccent, [&coin] { coin.ClickCollectFree(); });
    AmountBadge(collect, CoinManager::kFreeCollectAmount);
    rt::Node& advert =
        UITermButton(panel, "ClickAdCollect", "App/WatchVideo", {0.5f, 1}, {0, -550}, kActionSize,
                     look::kAccentAlt, [&coin] { coin.ClickAdCollect(); });
    AmountBadge(advert, CoinManager::kAdvertAmount);
    UITermButton(panel, "CloseCoinDialog", "App/Close", {0.5f, 1}, {0, -660}, {300, 78},
                 look::kCardLight, [&coin] { coin.CloseCoinDialog(); });

    coin.myHeaderInfo = &header;
    coin._FreeCollectSignHeader = &sign;
    coin.myDialog = &dialog;
    coin._coinAmountHeader = amount.Get<rt::Text>();
    coin._coinAmountDialog = dlgAmount.Get<rt::Text>();
    coin._watitingTimeForFreeDialog = waiting.Get<rt::Text>();

    header.SetActive(false);
    dialog.SetActive(false);
    coin.ReCheckMyCoin();
    return coin;
}
