/*
 * Builds the overlay's node tree once and connects it to its GlobaCanvas: each builder stores the
 * nodes it makes in the controller's fields, and the buttons and back handlers call the
 * controller. The order of the builders matters, because later elements lie over earlier ones and
 * their back handlers take precedence. The coin and life managers are attached after the
 * interface, and the last step hides what a game has not asked for. The game-over panel is the
 * exception to fixed positions: its rows are moved at each game over, by node name.
 */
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
// Anchors are fractions of the parent, counted from its lower left. Offsets from an upper edge
// therefore go down with a negative y, and offsets from kBottom go up with a positive one.
constexpr rt::Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f};
constexpr rt::Vec2 kTopLeft{0, 1}, kTopRight{1, 1};
// With centres 78 from the side and 80 from the top, a button of 104 leaves margins of 26 and 28.
constexpr float kCornerButton = 104;

// A centred dialog: a modal blocker with a panel; returns the panel. The back key does what
// the dialog's way out does while it is open.
rt::Node& Dialog(rt::Node& parent, const std::string& name, rt::Vec2 size, rt::Vec2 pos,
                 rt::Node** out, std::function<void()> onBack) {
    // The caller's field receives the modal, not the panel, so switching that one node shows or
    // hides blocker, panel and back handling together.
    rt::Node& modal = UIModal(parent, name);
    modal.Add<rt::BackHandler>(std::move(onBack));
    *out = &modal;
    // The contents are added to the returned panel, so their anchors refer to the panel's edges
    // and not to the screen's.
    return UIPanel(modal, {.name = "CTNPanel", .pos = pos, .size = size, .color = look::kPanel});
}

// Builds the elements shown during play: the way home at the left, pause at the right and the
// score between them. The first two act by tap and by back key; the score is display only.
void BuildCornerButtons(rt::Node& canvas, GlobaCanvas& ui) {
    rt::Node& home = UIButton(canvas, {.name = "_BackHomeBTN",
                                       .anchor = kTopLeft,
                                       .pos = {78, -80},
                                       .size = {kCornerButton, kCornerButton},
                                       .color = look::kCard,
                                       .onClick = [] { MyUtilities::BackToHome(); }});
    // Back on a screen that shows the way home (a start card, a game without pause) goes home.
    home.Add<rt::BackHandler>([] { MyUtilities::BackToHome(); });
    // The house sign is a text character, so the icon depends on the font and not on a picture
    // file.
    UILabel(home,
            {.name = "TxtIcon", .text = "\u2302", .pos = {0, 4}, .size = {90, 90}, .fontSize = 64});
    ui._BackHomeBTN = &home;

    rt::Node& pause = UIButton(canvas, {.name = "_PauseGameBTN",
                                        .anchor = kTopRight,
                                        .pos = {-78, -80},
                                        .size = {kCornerButton, kCornerButton},
                                        .color = look::kCard,
                                        .onClick = [&ui] { ui.CallPauseGame(); }});
    // Built after the home button: in a game that pauses, back pauses.
    pause.Add<rt::BackHandler>([&ui] { ui.CallPauseGame(); });
    // The pause sign is two bars of 14 whose centres are 26 apart, which leaves a gap of 12.
    for (float x : {-13.0f, 13.0f}) {
        rt::Node& bar = UIPanel(
            pause,
            {.name = "ImgBar", .pos = {x, 0}, .size = {14, 46}, .color = look::kText, .radius = 4});
        // The bars lie over the button; without this they would catch taps meant for it.
        bar.Get<rt::Image>()->raycastTarget = false;
    }
    ui._PauseGameBTN = &pause;

    // A radius of half the height rounds the ends fully into a pill.
    rt::Node& header = UIPanel(canvas, {.name = "_CTNScoreHeader",
                                        .anchor = kTop,
                                        .pos = {0, -80},
                                        .size = {300, 100},
                                        .color = look::kPanel.WithAlpha(0.85f),
                                        .radius = 50});
    // The header is no control, so it must not take taps away from the game below it.
    header.Get<rt::Image>()->raycastTarget = false;
    // The 0 stands until a game calls ShowScoreHeaderValue.
    rt::Node& score = UILabel(
        header, {.name = "_TxtScoreHeader", .text = "0", .size = {270, 90}, .fontSize = 56});
    score.Get<rt::Text>()->bold = true;
    ui._CTNScoreHeader = &header;
    ui._TxtScoreHeader = score.Get<rt::Text>();
}

void BuildPauseDialog(rt::Node& canvas, GlobaCanvas& ui) {
    // Back resumes the game here. This handler is built after the pause button's, so a second
    // press of back closes the dialog instead of pausing again.
    rt::Node& panel = Dialog(canvas, "_PauseGameDialog", {560, 470}, {0, 60}, &ui._PauseGameDialog,
                             [&ui] { ui.ClickResumeGame(); });
    UILabel(panel, {.name = "TxtPaused",
                    .term = "App/Paused",
                    .anchor = kTop,
                    .pos = {0, -80},
                    .size = {480, 80},
                    .fontSize = look::kTitleSize});
    UIButton(panel, {.name = "ClickResumeGame",
                     .term = "App/Resume",
                     .anchor = kTop,
                     .pos = {0, -230},
                     .size = {400, 104},
                     .onClick = [&ui] { ui.ClickResumeGame(); }});
    // Leaves without sending the resume message: ClickGoHome goes straight to the home menu.
    UIButton(panel, {.name = "ClickGoHome",
                     .term = "App/Home",
                     .anchor = kTop,
                     .pos = {0, -360},
                     .size = {400, 96},
                     .color = look::kCardLight,
                     .onClick = [&ui] { ui.ClickGoHome(); }});
}

void BuildGameOver(rt::Node& canvas, GlobaCanvas& ui) {
    // This size and position are only a start: StackGameOverRows resets the panel's height and
    // centre at each game over. It finds the panel as "CTNPanel" and its rows by name, so a
    // renamed node would keep the position given here.
    rt::Node& panel = Dialog(canvas, "_GameOverOBJ", {620, 770}, {0, 105}, &ui._GameOverOBJ,
                             [&ui] { ui.ClickGoHome(); });
    UILabel(panel, {.name = "TxtGameOver",
                    .term = "App/GameOver",
                    .anchor = kTop,
                    .pos = {0, -64},
                    .size = {540, 76},
                    .fontSize = look::kTitleSize});

    // The middle star is larger (132 against 112) and 14 higher than its neighbours. k - 1 gives x
    // -150, 0 and 150.
    for (int k = 0; k < 3; ++k) {
        float x = (k - 1) * 150.0f, y = k == 1 ? -178.0f : -192.0f, size = k == 1 ? 132 : 112;
        // The dim slot stays visible and the gold star is its child at the same size. Switching
        // the child off therefore uncovers the slot, and a star not earned still shows its
        // outline.
        rt::Node& slot = UIPicture(panel, {.name = "ImgStarSlot" + std::to_string(k),
                                           .path = "PICTURES/Star.png",
                                           .anchor = kTop,
                                           .pos = {x, y},
                                           .size = {size, size},
                                           .fallback = look::kStarOff,
                                           .tinted = true});
        slot.Get<rt::Image>()->color = look::kStarOff;
        rt::Node& star = UIPicture(slot, {.name = "_Stars" + std::to_string(k),
                                          .path = "PICTURES/Star.png",
                                          .size = {size, size},
                                          .fallback = look::kGold,
                                          .tinted = true});
        star.Get<rt::Image>()->color = look::kGold;
        // Only the gold star is handed over; index k must run from left to right, as the stars are
        // lit from index 0 up.
        ui._Stars[k] = &star;
    }

    // Score and best line start without text, because CallToShowGameOver writes both before the
    // panel opens.
    rt::Node& score = UILabel(
        panel,
        {.name = "_TXTScore", .anchor = kTop, .pos = {0, -310}, .size = {560, 70}, .fontSize = 44});
    score.Get<rt::Text>()->bold = true;
    ui._TXTScore = score.Get<rt::Text>();
    ui._TXTBest = UILabel(panel, {.name = "_TXTBest",
                                  .anchor = kTop,
                                  .pos = {0, -372},
                                  .size = {560, 52},
                                  .color = look::kTextDim})
                      .Get<rt::Text>();

    // The height of 72 is repeated in StackGameOverRows, which needs it to place the rows below;
    // change both together.
    rt::Node& bonus = UIPanel(panel, {.name = "_CTNCoinBonusGameOver",
                                      .anchor = kTop,
                                      .pos = {0, -445},
                                      .size = {220, 72},
                                      .color = look::kCard,
                                      .radius = 36});
    // The coin hangs from the pill's left edge and covers 23 to 77. The amount is shifted 28 right
    // of the centre to make room for it.
    UIPicture(bonus, {.name = "ImgCoin",
                      .path = "PICTURES/Coin.png",
                      .anchor = {0, 0.5f},
                      .pos = {50, 0},
                      .size = {54, 54},
                      .fallback = look::kGold});
    ui._TXTCoinBonusGameOver = UILabel(bonus, {.name = "_TXTCoinBonusGameOver",
                                               .text = "+0",
                                               .pos = {28, 0},
                                               .size = {130, 60},
                                               .fontSize = 38,
                                               .color = look::kGold})
                                   .Get<rt::Text>();
    // The field holds the row itself, whose active state decides whether the layout reserves space
    // for it.
    ui._CTNCoinBonusGameOver = &bonus;

    // As with the bonus row, the height of 58 is repeated in StackGameOverRows.
    rt::Node& mission = UIPanel(panel, {.name = "_MissionCompletedInform",
                                        .anchor = kTop,
                                        .pos = {0, -520},
                                        .size = {440, 58},
                                        .color = look::kAccentAlt,
                                        .radius = 29});
    UILabel(mission, {.name = "TxtMissionCompleted",
                      .term = "App/MissionCompleted",
                      .size = {410, 50},
                      .fontSize = look::kSmallSize + 4});
    ui._MissionCompletedInform = &mission;

    // StackGameOverRows counts on this height too: its 50 is half of the 100 given here.
    UIButton(panel, {.name = "ClickReplayGame",
                     .term = "App/Replay",
                     .anchor = kTop,
                     .pos = {0, -610},
                     .size = {420, 100},
                     .onClick = [&ui] { ui.ClickReplayGame(); },
                     .fontSize = 36});
    // Shares a row with the home button: centres 296 apart and widths of 272 leave 24 between
    // them. Both heights must stay equal, since the layout gives the two the same y and one lower
    // margin.
    UIButton(panel, {.name = "ClickOpenLeaderBoard",
                     .term = "App/Leaderboard",
                     .anchor = kTop,
                     .pos = {-148, -712},
                     .size = {272, 84},
                     .color = look::kCardLight,
                     .onClick = [&ui] { ui.ClickOpenLeaderBoard(); },
                     .fontSize = 28});
    // Other dialogs have a button of this name as well. The layout searches from the game-over
    // panel, so it moves this one.
    UIButton(panel, {.name = "ClickGoHome",
                     .term = "App/Home",
                     .anchor = kTop,
                     .pos = {148, -712},
                     .size = {272, 84},
                     .color = look::kCardLight,
                     .onClick = [&ui] { ui.ClickGoHome(); },
                     .fontSize = 28});
}

// Two banners, news and game, share one container of the same size. The container holds the
// controller and the only button, so a tap is handled in one place whichever banner is showing.
void BuildPromotion(rt::Node& canvas, GlobaCanvas& ui) {
    rt::Node& ctn = canvas.AddUIChild("_CTNPromotion");
    // With its centre 132 above the lower edge and a height of 200, the banner leaves 32 free
    // beneath it.
    ctn.Place(kBottom, {0, 132}, {660, 200});
    ctn.Add<rt::Image>(rt::Color::Clear());  // catches the tap over the whole banner
    auto& banner = ctn.Add<PromotionBanner>();
    ctn.Add<rt::Button>([&banner] { banner.ClickOnPromotion(); });
    ui._CTNPromotion = &ctn;
    ui._Promotion = &banner;

    rt::Node& news =
        UIPanel(ctn, {.name = "_BannerNews", .size = {660, 200}, .color = look::kCard});
    // Taps have to reach the container's clear image, so the pictures in both banners are taken
    // out of hit testing.
    news.Get<rt::Image>()->raycastTarget = false;
    // The picture covers 18 to 282 from the left. The title hangs from the right edge and covers
    // 300 to 648, which leaves 18 between them.
    rt::Node& thumb = UIPanel(news, {.name = "_NewsThumb",
                                     .anchor = {0, 0.5f},
                                     .pos = {150, 0},
                                     .size = {264, 170},
                                     .color = look::kCardLight,
                                     .radius = 18});
    thumb.Get<rt::Image>()->raycastTarget = false;
    // News pictures can have other proportions than this box; they are fitted into it instead of
    // being stretched.
    thumb.Get<rt::Image>()->preserveAspect = true;
    banner._NewsThumb = thumb.Get<rt::Image>();
    rt::Node& title = UILabel(news, {.name = "_NewsTitls",
                                     .anchor = {1, 0.5f},
                                     .pos = {-186, 0},
                                     .size = {348, 170},
                                     .fontSize = 28,
                                     .align = rt::TextAnchor::MiddleLeft});
    title.Get<rt::Text>()->rich = false;  // remote text: shown as it is
    banner._NewsTitls = title.Get<rt::Text>();
    banner._BannerNews = &news;

    // Lies exactly over the news banner, so the two are meant to be shown in turn, not together.
    rt::Node& game =
        UIPanel(ctn, {.name = "_BannerGame", .size = {660, 200}, .color = look::kCard});
    game.Get<rt::Image>()->raycastTarget = false;
    // The poster takes nearly the whole banner, with a rim of 10 at the sides and 8 above and
    // below.
    rt::Node& poster = game.AddUIChild("_PROMO_GamePoster");
    poster.Place(kCentre, {0, 0}, {640, 184});
    auto& posterImage = poster.Add<rt::Image>(look::kCardLight);
    posterImage.raycastTarget = false;
    posterImage.preserveAspect = true;
    banner._PROMO_GamePoster = &posterImage;
    banner._BannerGame = &game;
    // Both start hidden, so showing the container alone displays nothing until one of them is
    // switched on.
    news.SetActive(false);
    game.SetActive(false);
}

// Offers two ways on when a puzzle has no further stage: start again from progress 0, or leave.
// Back takes the second, so the saved progress is reset only by its own button.
void BuildNoMoreLevel(rt::Node& canvas, GlobaCanvas& ui) {
    rt::Node& panel = Dialog(canvas, "_NoMoreLevel", {600, 560}, {0, 40}, &ui._NoMoreLevel,
                             [&ui] { ui.ClickGoHome(); });
    UILabel(panel, {.name = "TxtNoMoreLevelTitle",
                    .term = "App/NoMoreLevelTitle",
                    .anchor = kTop,
                    .pos = {0, -76},
                    .size = {520, 76},
                    .fontSize = look::kHeadingSize});
    UILabel(panel, {.name = "TxtNoMoreLevelText",
                    .term = "App/NoMoreLevelText",
                    .anchor = kTop,
                    .pos = {0, -210},
                    .size = {520, 170},
                    .color = look::kTextDim});
    // Uses the key last passed to CallShowDialogNoMoreLevel, so the dialog has to be opened
    // through that call and not by switching on its node.
    UIButton(panel, {.name = "ClickResetPuzzleProgress",
                     .term = "App/ResetProgress",
                     .anchor = kTop,
                     .pos = {0, -372},
                     .size = {420, 100},
                     .onClick = [&ui] { ui.ClickResetPuzzleProgress(); }});
    UIButton(panel, {.name = "ClickGoHome",
                     .term = "App/Home",
                     .anchor = kTop,
                     .pos = {0, -484},
                     .size = {420, 84},
                     .color = look::kCardLight,
                     .onClick = [&ui] { ui.ClickGoHome(); },
                     .fontSize = 28});
}

// The share and advert pop-ups have the same measurements and the same way out. ClickClosePopUp
// hides both, so the close buttons and back handlers need not know which one is open.
void BuildPopUps(rt::Node& canvas, GlobaCanvas& ui) {
    rt::Node& share = Dialog(canvas, "_PopUp_Share", {600, 560}, {0, 40}, &ui._PopUp_Share,
                             [&ui] { ui.ClickClosePopUp(); });
    UIPicture(share, {.name = "ImgLogo",
                      .path = "PICTURES/Logo.png",
                      .anchor = kTop,
                      .pos = {0, -100},
                      .size = {130, 130},
                      .fallback = look::kAccent});
    UILabel(share, {.name = "TxtShareTitle",
                    .term = "App/ShareTitle",
                    .anchor = kTop,
                    .pos = {0, -210},
                    .size = {520, 64},
                    .fontSize = look::kHeadingSize});
    UILabel(share, {.name = "TxtShareText",
                    .term = "App/ShareText",
                    .anchor = kTop,
                    .pos = {0, -292},
                    .size = {520, 90},
                    .color = look::kTextDim});
    // The pop-up is hidden before the platform's share call is made, so it is not still open when
    // the player returns.
    UIButton(share, {.name = "ClickShareTheApp",
                     .term = "App/Share",
                     .anchor = kTop,
                     .pos = {0, -400},
                     .size = {400, 96},
                     .onClick = [&ui] { ui.ClickShareTheApp(); }});
    UIButton(share, {.name = "ClickClosePopUp",
                     .term = "App/Close",
                     .anchor = kTop,
                     .pos = {0, -500},
                     .size = {400, 76},
                     .color = look::kCardLight,
                     .onClick = [&ui] { ui.ClickClosePopUp(); },
                     .fontSize = 28});

    // Opened by CallShowPopUp with 0, the share pop-up with 1.
    rt::Node& ads = Dialog(canvas, "_PopUp_Ads", {600, 560}, {0, 40}, &ui._PopUp_Ads,
                           [&ui] { ui.ClickClosePopUp(); });
    UIPicture(ads, {.name = "ImgCoin",
                    .path = "PICTURES/Coin.png",
                    .anchor = kTop,
                    .pos = {0, -100},
                    .size = {130, 130},
                    .fallback = look::kGold});
    UILabel(ads, {.name = "TxtAdsPopupTitle",
                  .term = "App/AdsPopupTitle",
                  .anchor = kTop,
                  .pos = {0, -210},
                  .size = {520, 64},
                  .fontSize = look::kHeadingSize});
    UILabel(ads, {.name = "TxtAdsPopupText",
                  .term = "App/AdsPopupText",
                  .anchor = kTop,
                  .pos = {0, -292},
                  .size = {520, 90},
                  .color = look::kTextDim});
    // The controller closes the pop-up, then leaves the advert and its coins to the coin manager.
    UIButton(ads, {.name = "ClickAdCollect",
                   .term = "App/WatchVideo",
                   .anchor = kTop,
                   .pos = {0, -400},
                   .size = {400, 96},
                   .onClick = [&ui] { ui.ClickAdCollect(); }});
    UIButton(ads, {.name = "ClickClosePopUp",
                   .term = "App/Close",
                   .anchor = kTop,
                   .pos = {0, -500},
                   .size = {400, 76},
                   .color = look::kCardLight,
                   .onClick = [&ui] { ui.ClickClosePopUp(); },
                   .fontSize = 28});
}

// The modal keeps taps from the scene beneath it while loading. Its own back handler does nothing,
// which also keeps the key from reaching handlers built earlier.
void BuildLoading(rt::Node& canvas, GlobaCanvas& ui) {
    rt::Node& loading = UIModal(canvas, "_Loading");
    loading.Add<rt::BackHandler>([] {});  // nothing to go back to while a game loads
    UISpinner(loading, {.name = "ImgSpinner", .pos = {0, 30}, .size = 120});
    UILabel(loading, {.name = "TxtLoading",
                      .term = "Common/Loading",
                      .pos = {0, -90},
                      .size = {500, 60},
                      .color = look::kTextDim});
    ui._Loading = &loading;
}

// The registered extension goes first and may fill either field. A plain bridge then takes each
// place still null, so both pointers are set afterwards, even when no extension is registered.
void AttachManagers(GlobaCanvas& ui, rt::Node& canvas) {
    if (auto& attach = AppExtensions::Get().attachEconomy) attach(ui, canvas);
    // The check is made for each bridge separately, so an extension may supply just one of them.
    if (!ui._COIN) ui._COIN = &canvas.AddChild("_COIN").Add<PlainCoinBridge>();
    if (!ui._LIVES) ui._LIVES = &canvas.AddChild("_LIVES").Add<PlainLifeBridge>();
}

}  // namespace

// Returns the canvas with its elements hidden. CallInit is not called here, so starting the
// downloads is left to the caller.
rt::Node& BuildGlobalCanvas(rt::Node& parent) {
    rt::Node& canvas = rt::MakeCanvas(parent, "GLOBAL_CANVAS", kOverlayOrder);
    // Added before the builders run, because their callbacks keep a reference to it and their
    // nodes are stored in its fields.
    auto& ui = canvas.Add<GlobaCanvas>();
    // Under the corner buttons: a game that shows its way home beside the loading indicator
    // (a song downloading) can still be left. Shown alone, it covers the scene as before.
    BuildLoading(canvas, ui);
    BuildCornerButtons(canvas, ui);
    // The dialogs follow the corner buttons, so an open dialog covers them and its back action
    // wins over theirs.
    BuildPauseDialog(canvas, ui);
    BuildGameOver(canvas, ui);
    BuildPromotion(canvas, ui);
    BuildNoMoreLevel(canvas, ui);
    BuildPopUps(canvas, ui);
    // Has to come before the hiding step, which also tells the coin and life managers to put their
    // displays away and would pass over a null bridge.
    AttachManagers(ui, canvas);
    // The elements are built switched on; this clears the screen until a scene asks for what it
    // needs.
    ui.AllMyContainerToHide();
    return canvas;
}
