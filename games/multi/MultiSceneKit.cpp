#include "games/multi/MultiSceneKit.h"

#include "app/ui/AppWidgets.h"
#include "games/frame/GameSceneKit.h"
#include "games/multi/MultiGame.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace multikit {

rt::Node& PlayerHalf(rt::Node& parent, const std::string& name, int pid) {
    rt::Node& half = parent.AddUIChild(name);
    if (pid == 0) {
        half.Place({0.5f, 0}, {0, kHalfHeight / 2}, {kWidth, kHalfHeight});
    } else {
        half.Place({0.5f, 1}, {0, -kHalfHeight / 2}, {kWidth, kHalfHeight});
        half.SetLocalRotation(180);
    }
    return half;
}

rt::Node& PregamePanel(rt::Node& parent, MultiGame& ctrl, const std::string& title,
                       const std::string& instruction) {
    rt::Node& pregame = parent.AddUIChild("_Pregame");
    pregame.Stretch();
    for (int p = 0; p < MultiGame::kPlayers; ++p) {
        const std::string id = std::to_string(p);
        rt::Node& half = PlayerHalf(pregame, "PreHalf" + id, p);
        rt::Node& card = UIPanel(half, "CTNCard", {0.5f, 0.5f}, {0, 0},
                                 {kWidth - 60, kHalfHeight - 40}, look::kPanel);
        card.Get<rt::Image>()->raycastTarget = false;
        rt::Node& band = UIPanel(card, "ImgBand", {0.5f, 0}, {0, 8}, {kWidth - 140, 16},
                                 kPlayerColor[size_t(p)], 8);
        band.Get<rt::Image>()->raycastTarget = false;
        UILabel(card, "TxtTitle", title, {0.5f, 1}, {0, -56}, {kWidth - 120, 64}, look::kTitleSize,
                rt::TextAnchor::MiddleCenter, look::kGold);
        rt::Node& text = UILabel(card, "TxtInstruction", instruction, {0.5f, 1}, {0, -190},
                                 {kWidth - 130, 180}, look::kBodySize);
        text.Get<rt::Text>()->lineSpacing = 1.1f;

        rt::Node& toggle = UIButton(card, "ClickPreReady" + id, "", {0.5f, 0}, {0, 130}, {440, 140},
                                    look::kCard, [&ctrl, p] { ctrl.ClickPreReady(p); });
        rt::Node& notReady = toggle.AddUIChild("_PNot" + id);
        notReady.Stretch();
        UILabel(notReady, "Text", gamekit::GameText("Game/Multi_TapReady"), {0.5f, 0.5f}, {0, 0},
                {400, 110}, look::kHeadingSize, rt::TextAnchor::MiddleCenter, look::kTextDim);
        rt::Node& ready = UIPanel(toggle, "_PReady" + id, {0.5f, 0.5f}, {0, 0}, {440, 140},
                                  kPlayerColor[size_t(p)]);
        ready.Get<rt::Image>()->raycastTarget = false;
        UILabel(ready, "Text", gamekit::GameText("App/Ready"), {0.5f, 0.5f}, {0, 0}, {400, 110},
                look::kTitleSize);
        ready.SetActive(false);
        ctrl._PNot[size_t(p)] = &notReady;
        ctrl._PReady[size_t(p)] = &ready;
    }
    return pregame;
}

void MiddleControls(rt::Node& parent, MultiGame& ctrl) {
    rt::Node& strip = parent.AddUIChild("CTNMiddle");
    strip.Place({0.5f, 0.5f}, {0, 0}, {kWidth, 1280 - 2 * kHalfHeight});
    UIButton(
        strip, "BtnHome", gamekit::GameText("App/Home"), {0, 0.5f}, {140, 0}, {230, 78},
        look::kCardLight, [&ctrl] { ctrl.ClickHome(); }, look::kButtonSize);
    ctrl._BTNPlayAgain = &UIButton(
        strip, "_BTNPlayAgain", gamekit::GameText("Game/Multi_PlayAgain"), {1, 0.5f}, {-180, 0},
        {320, 78}, look::kAccent, [&ctrl] { ctrl.LetStartANewGame(); }, look::kButtonSize);
    ctrl._BTNPlayAgain->SetActive(false);
}

}  // namespace multikit
