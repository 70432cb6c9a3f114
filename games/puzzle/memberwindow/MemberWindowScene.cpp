// Member window's scene data: the photo container (authored 720 x 760, shown 540 wide) under
// the overlay's header, covered everywhere but the window; the seven member buttons in two rows
// below it; the slide-out help pair (widen, remove) above the hearts bar.
#include "games/puzzle/memberwindow/MemberWindowScene.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "core/MyConstant.h"
#include "games/frame/GameSceneKit.h"
#include "games/puzzle/PuzzleSceneKit.h"
#include "games/puzzle/memberwindow/GameENL.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/FadeGroup.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Mask.h"
#include "runtime/ui/Text.h"

using namespace puzzlekit;

namespace {
// The photo area comes out at 540 by 570, because 540 * 760 / 720 = 570, which keeps the authored
// proportions. Changing the shown width rescales the height with it.
constexpr float kShownWidth = 540;
constexpr rt::Vec2 kContainerSize{kShownWidth, kShownWidth * 760 / 720};
constexpr float kContainerTop = 160;
// Member buttons: four over three, centred, from the bottom.
constexpr rt::Vec2 kMemberSize{164, 70};
// The same gap separates the rows: 452 - 372 = 80, less the button height of 70, leaves 10.
constexpr float kMemberGap = 10;
// The prompt is 40 high, so it spans 502 to 542 and stays 15 clear of the upper row, whose top
// edge is at 452 + 35 = 487.
constexpr float kAskY = 522;
constexpr float kRowY[2] = {452, 372};
constexpr float kHelpY = 190;
constexpr rt::Vec2 kTogglePos{0, 284};

// Builds the button for member i and stores it under the same index that its click passes to
// UserAnswer, so button order and member ids must stay in step. The click handler holds a
// reference to the controller, which therefore has to outlive the button.
void MemberButton(rt::Node& quiz, GameENL& ctrl, int i) {
    const int row = i < 4 ? 0 : 1;
    const int inRow = row == 0 ? 4 : 3;
    const int col = row == 0 ? i : i - 4;
    // Centres a row around x = 0 with a step of 174. Four buttons land at -261, -87, 87 and 261,
    // three at -174, 0 and 174. Dividing by 2.0f keeps the half step that the row of four needs.
    const float x = (col - (inRow - 1) / 2.0f) * (kMemberSize.x + kMemberGap);
    // A member list shorter than seven gives the button its index as a label instead of reading
    // past the end.
    const std::string name =
        i < int(MyConstant::_Members.size()) ? MyConstant::_Members[size_t(i)] : std::to_string(i);
    std::string upper = name;
    // The cast matters for names with bytes above 127: a negative char passed to toupper is
    // undefined behaviour.
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    rt::Node& b = UIButton(quiz, {.name = "_AnswerOptions" + std::to_string(i),
                                  .anchor = kBottom,
                                  .pos = {x, kRowY[row]},
                                  .size = kMemberSize,
                                  .color = look::kCard,
                                  .onClick = [&ctrl, i] { ctrl.UserAnswer(i); }});
    b.Add<rt::FadeGroup>();
    UIPicture(b, {.name = "ImgAvatar",
                  .path = "PICTURES/Avatar_" + std::to_string(i) + ".png",
                  .anchor = {0, 0.5f},
                  .pos = {36, 0},
                  .size = {54, 54}});
    // The label's centre is the avatar's centre (36) plus half its width (27) plus 50. At 88 wide
    // it runs from 69 to 157, between the avatar's right edge at 63 and the button's edge at 164.
    UILabel(b, {.name = "Text",
                .text = upper,
                .anchor = {0, 0.5f},
                .pos = {36 + 27 + 50, 0},
                .size = {kMemberSize.x - 76, 50},
                .fontSize = look::kSmallSize + 2});
    ctrl._AnswerOptions[size_t(i)] = &b;
}
}  // namespace

// Builds back to front and hands each node to the controller as it goes. Pieces that appear later
// are switched off one by one, so that showing the play screen does not bring them up with it.
void BuildMemberWindowScene(rt::Node& root) {
    auto& ctrl = gamekit::AddControl<GameENL>(root, "GameENL");

    auto [canvas, play, label] = BuildPlayScreen(root, ctrl, "_TxtLevel");
    ctrl._TxtLevel = label;

    // The covered photo: a dark card with a question mark; the window and its frame over it.
    rt::Node& container = UIPanel(play, {.name = "_PContainerRect",
                                         .anchor = kTop,
                                         .pos = {0, -kContainerTop - kContainerSize.y / 2},
                                         .size = kContainerSize,
                                         .color = look::kPanel,
                                         .radius = 12});
    container.Get<rt::Image>()->raycastTarget = false;
    container.Add<rt::Mask>();  // a widened window never spills over the rest of the screen
    ctrl._PContainerRect = &container;
    rt::Node& mark = UILabel(container, {.name = "TxtCovered",
                                         .text = "?",
                                         .size = {300, 300},
                                         .fontSize = 260,
                                         .color = look::kCardLight});
    mark.Get<rt::Text>()->bold = true;
    // Built ahead of the window so that the window lies on top of it and the gold shows just where
    // the frame reaches past the window's edge.
    rt::Node& frame = UIPanel(
        container, {.name = "_WindowFrame", .size = {10, 10}, .color = look::kGold, .radius = 0});
    frame.Get<rt::Image>()->raycastTarget = false;
    frame.SetActive(false);
    ctrl._WindowFrame = &frame;
    rt::Node& window =
        UIPanel(container,
                {.name = "_WindowRect", .size = {10, 10}, .color = look::kCardLight, .radius = 0});
    window.Get<rt::Image>()->raycastTarget = false;
    // Clips the photo to the window's rectangle; the photo itself is as large as the whole
    // container.
    window.Add<rt::Mask>();
    window.SetActive(false);
    ctrl._WindowRect = &window;
    // As a child of the window, the photo inherits its position and turn. Code that moves or turns
    // the window has to place the photo again if the picture is to stay still on the screen.
    rt::Node& photo = window.AddUIChild("_Photos");
    photo.Place(kCentre, {0, 0}, kContainerSize);
    ctrl._Photos = &photo.Add<rt::Image>(look::kCard);
    ctrl._Photos->raycastTarget = false;
    // The picture is stretched to 540 by 570 whatever the proportions of the loaded file.
    ctrl._Photos->preserveAspect = false;
    photo.SetActive(false);
    // Takes the container's anchor, position and size but is a child of the play screen, so the
    // container's mask does not apply to it. A change to the container's place has to be made here
    // as well.
    ctrl._LoadingBack = &LoadingCover(play, "_LoadingBack", kTop,
                                      {0, -kContainerTop - kContainerSize.y / 2}, kContainerSize);

    rt::Node& quiz = play.AddUIChild("_CTNQuiz");
    quiz.Stretch();
    ctrl._CTNQuiz = &quiz;
    for (int i = 0; i < GameENL::kMembers; ++i) MemberButton(quiz, ctrl, i);
    UILabel(quiz, {.name = "TxtAsk",
                   .term = "App/MemberWindowAsk",
                   .anchor = kBottom,
                   .pos = {0, kAskY},
                   .size = {660, 40},
                   .color = look::kTextDim});
    quiz.SetActive(false);

    // Widen goes on the left and remove on the right, with their starting prices of 35 and 15.
    // This call fills ctrl.help, whose two buttons are searched just below, so it has to come
    // first.
    rt::Node& help = HelpPair(play, ctrl.help, kHelpY, kTogglePos,
                              {"ClickHelpWiden", gamekit::GameText("App/HelpWiden"),
                               ctrl._PriceWidenFrame, [&ctrl] { ctrl.ClickHelpWiden(); }},
                              {"ClickHelpRemove", gamekit::GameText("App/HelpRemove"),
                               ctrl._PriceRemove, [&ctrl] { ctrl.ClickHelpRemove(); }},
                              [&ctrl] { ctrl.ClickOnShowHelp(); });
    ctrl._CTNHelp = &help;
    // If a button has no TxtPrice child, the matching price field is left unassigned.
    if (rt::Node* p = ctrl.help._BTNHelpLeft->Find("TxtPrice"))
        ctrl._VALPriceWiden = p->Get<rt::Text>();
    if (rt::Node* p = ctrl.help._BTNHelpRight->Find("TxtPrice"))
        ctrl._VALPriceRemove = p->Get<rt::Text>();
    help.SetActive(false);
    play.SetActive(false);

    BuildPregame(canvas, ctrl, "App/GameName_2_1", "PICTURES/GameIcon_2_1.png", true);
    // 450 by 475 is the container's shape at a smaller scale: 450 * 570 / 540 = 475, so the whole
    // photo is not distorted on the panel.
    CompletionPanel done = BuildCompletion(canvas, ctrl, {450, 475});
    ctrl._CPLPhoto = done.photo;
}
