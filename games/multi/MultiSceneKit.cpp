/*
 * Builds the node tree common to two-player scenes and fills the controller's handed fields along
 * the way. PlayScreen has to come before FinishScene, because FinishScene ends with
 * AllContainerToHide, which uses _PlayUI as well as the play-again button that MiddleControls has
 * just set. The pre-game panel and the play screen both get their halves from PlayerHalf, so the
 * two line up.
 */
#include "games/multi/MultiSceneKit.h"

#include "app/ui/AppWidgets.h"
#include "app/ui/MemberLineUp.h"
#include "games/frame/GameSceneKit.h"
#include "games/multi/MultiGame.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace multikit {

// Each half hangs on its own screen edge and is moved inwards by half its height, 295. On the
// canvas of 1280 player 0 covers y 0 to 590 and player 1 covers 690 to 1280.
rt::Node& PlayerHalf(rt::Node& parent, const std::string& name, int pid) {
    rt::Node& half = parent.AddUIChild(name);
    if (pid == 0) {
        half.Place({0.5f, 0}, {0, kHalfHeight / 2}, {kWidth, kHalfHeight});
    } else {
        half.Place({0.5f, 1}, {0, -kHalfHeight / 2}, {kWidth, kHalfHeight});
        // After the turn the half's own top edge faces the middle of the screen, as it does in the
        // lower half. Children anchored to the top or bottom therefore need no separate layout for
        // player 1.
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
        rt::Node& card = UIPanel(
            half,
            {.name = "CTNCard", .size = {kWidth - 60, kHalfHeight - 40}, .color = look::kPanel});
        card.Get<rt::Image>()->raycastTarget = false;
        rt::Node& band = UIPanel(card, {.name = "ImgBand",
                                        .anchor = {0.5f, 0},
                                        .pos = {0, 8},
                                        .size = {kWidth - 140, 16},
                                        .color = kPlayerColor[size_t(p)],
                                        .radius = 8});
        band.Get<rt::Image>()->raycastTarget = false;
        UILabel(card, {.name = "TxtTitle",
                       .text = title,
                       .anchor = {0.5f, 1},
                       .pos = {0, -56},
                       .size = {kWidth - 120, 64},
                       .fontSize = look::kTitleSize,
                       .color = look::kGold});
        rt::Node& text = UILabel(card, {.name = "TxtInstruction",
                                        .text = instruction,
                                        .anchor = {0.5f, 1},
                                        .pos = {0, -190},
                                        .size = {kWidth - 130, 180}});
        text.Get<rt::Text>()->lineSpacing = 1.1f;

        // The handler copies p, which changes with the loop, but refers to ctrl, so the controller
        // has to live as long as the button.
        rt::Node& toggle = UIButton(card, {.name = "ClickPreReady" + id,
                                           .anchor = {0.5f, 0},
                                           .pos = {0, 130},
                                           .size = {440, 140},
                                           .color = look::kCard,
                                           .onClick = [&ctrl, p] { ctrl.ClickPreReady(p); }});
        rt::Node& notReady = toggle.AddUIChild("_PNot" + id);
        notReady.Stretch();
        UILabel(notReady, {.name = "Text",
                           .text = gamekit::GameText("Game/Multi_TapReady"),
                           .size = {400, 110},
                           .fontSize = look::kHeadingSize,
                           .color = look::kTextDim});
        rt::Node& ready = UIPanel(
            toggle, {.name = "_PReady" + id, .size = {440, 140}, .color = kPlayerColor[size_t(p)]});
        // This panel covers the whole toggle. It lets taps through to the button beneath, so that
        // a ready player can take it back.
        ready.Get<rt::Image>()->raycastTarget = false;
        UILabel(ready, {.name = "Text",
                        .text = gamekit::GameText("App/Ready"),
                        .size = {400, 110},
                        .fontSize = look::kTitleSize});
        // Starts in the not-ready look to match the initial false flags in uReady; ShowReadiness
        // swaps the two indicators from then on.
        ready.SetActive(false);
        ctrl._PNot[size_t(p)] = &notReady;
        ctrl._PReady[size_t(p)] = &ready;
    }
    return pregame;
}

void MiddleControls(rt::Node& parent, MultiGame& ctrl) {
    rt::Node& strip = parent.AddUIChild("CTNMiddle");
    // The height is what the halves leave over, 1280 - 2 * 590 = 100, which has to hold the
    // buttons of 78.
    strip.Place({0.5f, 0.5f}, {0, 0}, {kWidth, 1280 - 2 * kHalfHeight});
    UIButton(strip, {.name = "BtnHome",
                     .label = gamekit::GameText("App/Home"),
                     .anchor = {0, 0.5f},
                     .pos = {140, 0},
                     .size = {230, 78},
                     .color = look::kCardLight,
                     .onClick = [&ctrl] { ctrl.ClickHome(); }});
    ctrl._BTNPlayAgain = &UIButton(strip, {.name = "_BTNPlayAgain",
                                           .label = gamekit::GameText("Game/Multi_PlayAgain"),
                                           .anchor = {1, 0.5f},
                                           .pos = {-180, 0},
                                           .size = {320, 78},
                                           .onClick = [&ctrl] { ctrl.LetStartANewGame(); }});
    ctrl._BTNPlayAgain->SetActive(false);
}

rt::Node& ControllerNode(rt::Node& root, const std::string& name) {
    rt::Node& canvas = gamekit::GameCanvas(root, "CTNGame");
    UIBackground(canvas);
    rt::Node& ctrlNode = canvas.AddUIChild(name);
    ctrlNode.Stretch();
    return ctrlNode;
}

rt::Node& PlayScreen(rt::Node& ctrlNode, MultiGame& ctrl) {
    rt::Node& play = ctrlNode.AddUIChild("_PlayUI");
    play.Stretch();
    ctrl._PlayUI = &play;
    return play;
}

// Finds the cards by the node names that PregamePanel gives them, so it can only run once
// FinishScene has set _Pregame. A card that is not found under its name is skipped without a
// message, so names have to change in both places.
void AddLineUp(MultiGame& ctrl) {
    for (int p = 0; p < MultiGame::kPlayers; ++p) {
        rt::Node* card = ctrl._Pregame->FindPath("PreHalf" + std::to_string(p) + "/CTNCard");
        if (!card) continue;
        // The instruction shrinks from 100 to 280 below the card's top to 100 to 230. The line-up
        // then takes 240 to 340, and the toggle begins at 350 on the card of 550.
        if (rt::Node* text = card->Find("TxtInstruction"))
            text->Place({0.5f, 1}, {0, -165}, {kWidth - 130, 130});
        UIMemberLineUp(*card, {.anchor = {0.5f, 1}, .pos = {0, -290}, .size = {kWidth - 100, 100}});
    }
}

void FinishScene(rt::Node& ctrlNode, MultiGame& ctrl, const std::string& titleTerm,
                 const std::string& instructionTerm) {
    ctrl._Pregame = &PregamePanel(ctrlNode, ctrl, gamekit::GameText(titleTerm),
                                  gamekit::GameText(instructionTerm));
    MiddleControls(ctrlNode, ctrl);
    ctrl.AllContainerToHide();
}

}  // namespace multikit
