#include "app/overlay/GlobaCanvasLayout.h"

#include <functional>
#include <string>

#include "app/AppExtensions.h"
#include "app/overlay/GlobaCanvas.h"
#include "app/overlay/PlainCoinBridge.h"
#include "app/overlay/PlainLifeBridge.h"
#include "app/promotion/PromotionBanner.h"
#include "app/ui/AppWidgets.h"
#include "core/MyUtilities.h"
#include "runtime/core/Node.h"
#include "runtime/ui/BackHandler.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {

constexpr int kOverlayOrder = 100;  // above every scene canvas, below the platform layer
constexpr rt::Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f};
constexpr rt::Vec2 kTopLeft{0, 1}, kTopRight{1, 1};
constexpr float kCornerButton = 104;

// A centred dialog: a modal blocker with a panel; returns the panel. The back key does what
// the dialog's way out does while it is open.
rt::Node& Dialog(rt::Node& parent, const std::string& name, rt::Vec2 size, rt::Vec2 pos,
                 rt::Node** out, std::function<void()> onBack) {
    rt::Node& modal = UIModal(parent, name);
    modal.Add<rt::BackHandler>(std::move(onBack));
    *out = &modal;
    return UIPanel(modal, "CTNPanel", kCentre, pos, size, look::kPanel);
}

void BuildCornerButtons(rt::Node& canvas, GlobaCanvas& ui) {
    rt::Node& home =
        UIButton(canvas, "_BackHomeBTN", "", kTopLeft, {78, -80}, {kCornerButton, kCornerButton},
                 look::kCard, [] { MyUtilities::BackToHome(); });
    // Back on a screen that shows the way home (a start card, a game without pause) goes home.
    home.Add<rt::BackHandler>([] { MyUtilities::BackToHome(); });
    UILabel(home, "TxtIcon", "\u2302", kCentre, {0, 4}, {90, 90}, 64);
    ui._BackHomeBTN = &home;

    rt::Node& pause =
        UIButton(canvas, "_PauseGameBTN", "", kTopRight, {-78, -80}, {kCornerButton, kCornerButton},
                 look::kCard, [&ui] { ui.CallPauseGame(); });
    // Built after the home button: in a game that pauses, back pauses.
    pause.Add<rt::BackHandler>([&ui] { ui.CallPauseGame(); });
    for (float x : {-13.0f, 13.0f}) {
        rt::Node& bar = UIPanel(pause, "ImgBar", kCentre, {x, 0}, {14, 46}, look::kText, 4);
        bar.Get<rt::Image>()->raycastTarget = false;
    }
    ui._PauseGameBTN = &pause;

    rt::Node& header = UIPanel(canvas, "_CTNScoreHeader", kTop, {0, -80}, {300, 100},
                               look::kPanel.WithAlpha(0.85f), 50);
    header.Get<rt::Image>()->raycastTarget = false;
    rt::Node& score = UILabel(header, "_TxtScoreHeader", "0", kCentre, {0, 0}, {270, 90}, 56);
    score.Get<rt::Text>()->bold = true;
    ui._CTNScoreHeader = &header;
    ui._TxtScoreHeader = score.Get<rt::Text>();
}

void BuildPauseDialog(rt::Node& canvas, GlobaCanvas& ui) {
    rt::Node& panel = Dialog(canvas, "_PauseGameDialog", {560, 470}, {0, 60}, &ui._PauseGameDialog,
                             [&ui] { ui.ClickResumeGame(); });
    UITerm(panel, "TxtPaused", "App/Paused", kTop, {0, -80}, {480, 80}, look::kTitleSize);
    UITermButton(panel, "ClickResumeGame", "App/Resume", kTop, {0, -230}, {400, 104}, look::kAccent,
                 [&ui] { ui.ClickResumeGame(); });
    UITermButton(panel, "ClickGoHome", "App/Home", kTop, {0, -360}, {400, 96}, look::kCardLight,
                 [&ui] { ui.ClickGoHome(); });
}

void BuildGameOver(rt::Node& canvas, GlobaCanvas& ui) {
    rt::Node& panel = Dialog(canvas, "_GameOverOBJ", {620, 770}, {0, 105}, &ui._GameOverOBJ,
                             [&ui] { ui.ClickGoHome(); });
    UITerm(panel, "TxtGameOver", "App/GameOver", kTop, {0, -64}, {540, 76}, look::kTitleSize);

    for (int k = 0; k < 3; ++k) {
        float x = (k - 1) * 150.0f, y = k == 1 ? -178.0f : -192.0f, size = k == 1 ? 132 : 112;
        rt::Node& slot = UIPicture(panel, "ImgStarSlot" + std::to_string(k), "PICTURES/Star.png",
                                   kTop, {x, y}, {size, size}, look::kStarOff, true);
        slot.Get<rt::Image>()->color = look::kStarOff;
        rt::Node& star = UIPicture(slot, "_Stars" + std::to_string(k), "PICTURES/Star.png", kCentre,
                                   {0, 0}, {size, size}, look::kGold, true);
        star.Get<rt::Image>()->color = look::kGold;
        ui._Stars[k] = &star;
    }

    rt::Node& score = UILabel(panel, "_TXTScore", "", kTop, {0, -310}, {560, 70}, 44);
    score.Get<rt::Text>()->bold = true;
    ui._TXTScore = score.Get<rt::Text>();
    ui._TXTBest = UILabel(panel, "_TXTBest", "", kTop, {0, -372}, {560, 52}, look::kBodySize,
                          rt::TextAnchor::MiddleCenter, look::kTextDim)
                      .Get<rt::Text>();

    rt::Node& bonus =
        UIPanel(panel, "_CTNCoinBonusGameOver", kTop, {0, -445}, {220, 72}, look::kCard, 36);
    UIPicture(bonus, "ImgCoin", "PICTURES/Coin.png", {0, 0.5f}, {50, 0}, {54, 54}, look::kGold);
    ui._TXTCoinBonusGameOver = UILabel(bonus, "_TXTCoinBonusGameOver", "+0", kCentre, {28, 0},
                                       {130, 60}, 38, rt::TextAnchor::MiddleCenter, look::kGold)
                                   .Get<rt::Text>();
    ui._CTNCoinBonusGameOver = &bonus;

    rt::Node& mission =
        UIPanel(panel, "_MissionCompletedInform", kTop, {0, -520}, {440, 58}, look::kAccentAlt, 29);
    UITerm(mission, "TxtMissionCompleted", "App/MissionCompleted", kCentre, {0, 0}, {410, 50},
           look::kSmallSize + 4);
    ui._MissionCompletedInform = &mission;

    UITermButton(
        panel, "ClickReplayGame", "App/Replay", kTop, {0, -610}, {420, 100}, look::kAccent,
        [&ui] { ui.ClickReplayGame(); }, 36);
    UITermButton(
        panel, "ClickOpenLeaderBoard", "App/Leaderboard", kTop, {-148, -712}, {272, 84},
        look::kCardLight, [&ui] { ui.ClickOpenLeaderBoard(); }, 28);
    UITermButton(
        panel, "ClickGoHome", "App/Home", kTop, {148, -712}, {272, 84}, look::kCardLight,
        [&ui] { ui.ClickGoHome(); }, 28);
}

void BuildPromotion(rt::Node& canvas, GlobaCanvas& ui) {
    rt::Node& ctn = canvas.AddUIChild("_CTNPromotion");
    ctn.Place(kBottom, {0, 132}, {660, 200});
    ctn.Add<rt::Image>(rt::Color::Clear());  // catches the tap over the whole banner
    auto& banner = ctn.Add<PromotionBanner>();
    ctn.Add<rt::Button>([&banner] { banner.ClickOnPromotion(); });
    ui._CTNPromotion = &ctn;
    ui._Promotion = &banner;

    rt::Node& news = UIPanel(ctn, "_BannerNews", kCentre, {0, 0}, {660, 200}, look::kCard);
    news.Get<rt::Image>()->raycastTarget = false;
    rt::Node& thumb =
        UIPanel(news, "_NewsThumb", {0, 0.5f}, {150, 0}, {264, 170}, look::kCardLight, 18);
    thumb.Get<rt::Image>()->raycastTarget = false;
    thumb.Get<rt::Image>()->preserveAspect = true;
    banner._NewsThumb = thumb.Get<rt::Image>();
    rt::Node& title = UILabel(news, "_NewsTitls", "", {1, 0.5f}, {-186, 0}, {348, 170}, 28,
                              rt::TextAnchor::MiddleLeft);
    title.Get<rt::Text>()->rich = false;  // remote text: shown as it is
    banner._NewsTitls = title.Get<rt::Text>();
    banner._BannerNews = &news;

    rt::Node& game = UIPanel(ctn, "_BannerGame", kCentre, {0, 0}, {660, 200}, look::kCard);
    game.Get<rt::Image>()->raycastTarget = false;
    rt::Node& poster = game.AddUIChild("_PROMO_GamePoster");
    poster.Place(kCentre, {0, 0}, {640, 184});
    auto& posterImage = poster.Add<rt::Image>(look::kCardLight);
    posterImage.raycastTarget = false;
    posterImage.preserveAspect = true;
    banner._PROMO_GamePoster = &posterImage;
    banner._BannerGame = &game;
    news.SetActive(false);
    game.SetActive(false);
}

void BuildNoMoreLevel(rt::Node& canvas, GlobaCanvas& ui) {
    rt::Node& panel = Dialog(canvas, "_NoMoreLevel", {600, 560}, {0, 40}, &ui._NoMoreLevel,
                             [&ui] { ui.ClickGoHome(); });
    UITerm(panel, "TxtNoMoreLevelTitle", "App/NoMoreLevelTitle", kTop, {0, -76}, {520, 76},
           look::kHeadingSize);
    UITerm(panel, "TxtNoMoreLevelText", "App/NoMoreLevelText", kTop, {0, -210}, {520, 170},
           look::kBodySize, rt::TextAnchor::MiddleCenter, look::kTextDim);
    UITermButton(panel, "ClickResetPuzzleProgress", "App/ResetProgress", kTop, {0, -372},
                 {420, 100}, look::kAccent, [&ui] { ui.ClickResetPuzzleProgress(); });
    UITermButton(
        panel, "ClickGoHome", "App/Home", kTop, {0, -484}, {420, 84}, look::kCardLight,
        [&ui] { ui.ClickGoHome(); }, 28);
}

void BuildPopUps(rt::Node& canvas, GlobaCanvas& ui) {
    rt::Node& share = Dialog(canvas, "_PopUp_Share", {600, 560}, {0, 40}, &ui._PopUp_Share,
                             [&ui] { ui.ClickClosePopUp(); });
    UIPicture(share, "ImgLogo", "PICTURES/Logo.png", kTop, {0, -100}, {130, 130}, look::kAccent);
    UITerm(share, "TxtShareTitle", "App/ShareTitle", kTop, {0, -210}, {520, 64},
           look::kHeadingSize);
    UITerm(share, "TxtShareText", "App/ShareText", kTop, {0, -292}, {520, 90}, look::kBodySize,
           rt::TextAnchor::MiddleCenter, look::kTextDim);
    UITermButton(share, "ClickShareTheApp", "App/Share", kTop, {0, -400}, {400, 96}, look::kAccent,
                 [&ui] { ui.ClickShareTheApp(); });
    UITermButton(
        share, "ClickClosePopUp", "App/Close", kTop, {0, -500}, {400, 76}, look::kCardLight,
        [&ui] { ui.ClickClosePopUp(); }, 28);

    rt::Node& ads = Dialog(canvas, "_PopUp_Ads", {600, 560}, {0, 40}, &ui._PopUp_Ads,
                           [&ui] { ui.ClickClosePopUp(); });
    UIPicture(ads, "ImgCoin", "PICTURES/Coin.png", kTop, {0, -100}, {130, 130}, look::kGold);
    UITerm(ads, "TxtAdsPopupTitle", "App/AdsPopupTitle", kTop, {0, -210}, {520, 64},
           look::kHeadingSize);
    UITerm(ads, "TxtAdsPopupText", "App/AdsPopupText", kTop, {0, -292}, {520, 90}, look::kBodySize,
           rt::TextAnchor::MiddleCenter, look::kTextDim);
    UITermButton(ads, "ClickAdCollect", "App/WatchVideo", kTop, {0, -400}, {400, 96}, look::kAccent,
                 [&ui] { ui.ClickAdCollect(); });
    UITermButton(
        ads, "ClickClosePopUp", "App/Close", kTop, {0, -500}, {400, 76}, look::kCardLight,
        [&ui] { ui.ClickClosePopUp(); }, 28);
}

void BuildLoading(rt::Node& canvas, GlobaCanvas& ui) {
    rt::Node& loading = UIModal(canvas, "_Loading");
    loading.Add<rt::BackHandler>([] {});  // nothing to go back to while a game loads
    UISpinner(loading, "ImgSpinner", kCentre, {0, 30}, 120);
    UITerm(loading, "TxtLoading", "Common/Loading", kCentre, {0, -90}, {500, 60}, look::kBodySize,
           rt::TextAnchor::MiddleCenter, look::kTextDim);
    ui._Loading = &loading;
}

void AttachManagers(GlobaCanvas& ui, rt::Node& canvas) {
    if (auto& attach = AppExtensions::Get().attachEconomy) attach(ui, canvas);
    if (!ui._COIN) ui._COIN = &canvas.AddChild("_COIN").Add<PlainCoinBridge>();
    if (!ui._LIVES) ui._LIVES = &canvas.AddChild("_LIVES").Add<PlainLifeBridge>();
}

}  // namespace

rt::Node& BuildGlobalCanvas(rt::Node& parent) {
    rt::Node& canvas = rt::MakeCanvas(parent, "GLOBAL_CANVAS", kOverlayOrder);
    auto& ui = canvas.Add<GlobaCanvas>();
    BuildCornerButtons(canvas, ui);
    BuildPauseDialog(canvas, ui);
    BuildGameOver(canvas, ui);
    BuildPromotion(canvas, ui);
    BuildNoMoreLevel(canvas, ui);
    BuildPopUps(canvas, ui);
    AttachManagers(ui, canvas);
    BuildLoading(canvas, ui);
    ui.AllMyContainerToHide();
    return canvas;
}
