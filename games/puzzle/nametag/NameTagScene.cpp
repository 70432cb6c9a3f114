// Name tag's scene data: the group photo (authored 620 x 400, shown 660 wide) under the
// overlay's header with seven covers over it, the instruction, and below them the tray of seven
// tags in two rows; the submit and fail panels take the tray's place; the help pair (remove a
// decoy, reveal a tag) sits above the hearts bar.
#include "games/puzzle/nametag/NameTagScene.h"

#include <cctype>
#include <string>

#include "app/ui/AppWidgets.h"
#include "core/MyConstant.h"
#include "games/frame/GameSceneKit.h"
#include "games/puzzle/PuzzleSceneKit.h"
#include "games/puzzle/nametag/GameTag_Control.h"
#include "games/puzzle/nametag/GameTag_Cover.h"
#include "games/puzzle/nametag/GameTag_Item.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UITriggerArea.h"

using namespace puzzlekit;

namespace {
constexpr float kShownWidth = 660;
// The height keeps the authored 620 to 400 shape: 660 * 400 / 620 is about 425.8. ArrangeMap
// scales the covers by width alone, so another ratio would shift them against the photo.
constexpr rt::Vec2 kContainerSize{kShownWidth, kShownWidth * 400 / 620};
constexpr float kContainerTop = 160;
constexpr float kInstructionY = -620;  // from the top
constexpr rt::Vec2 kTagSize{156, 60};
constexpr float kTagGap = 10;
// The rows are 72 apart for tags 60 high, which leaves 12 between them.
constexpr float kTagRowY[2] = {-684, -756};
constexpr float kPanelY = -720;  // the submit and fail panels, where the tray was
constexpr float kHelpY = 230;    // from the bottom
constexpr rt::Vec2 kTogglePos{0, 332};
// Each kind masks for the other's layer, so tags are matched with covers and not with other tags.
constexpr uint32_t kCoverLayer = 8, kTagLayer = 16;

std::string Upper(std::string s) {
    // toupper needs a value in the range of unsigned char; a plain char may be negative for bytes
    // above 127.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Builds one hidden cover. Its size here is provisional, since ArrangeMap sets place, size and
// trigger area for each stage. ChangeMyStatus toggles the highlight and the plate, so both start
// as status 0 has them: hidden.
void Cover(rt::Node& container, GameTag_Control& ctrl) {
    rt::Node& n = UIPanel(container, {.name = GameTag_Control::_NameOfCover,
                                      .size = {100, 120},
                                      .color = look::kAccent,
                                      .radius = 20});
    auto& cover = n.Add<GameTag_Cover>();
    // The lambda holds the component by reference and _CoverGroup keeps a pointer to it, so it
    // must not move after Add.
    cover.myButton = &n.Add<rt::Button>([&cover] { cover.TapOnMe(); });
    // Equal tints leave a press without a colour change, also on an untagged cover, where TapOnMe
    // does nothing.
    cover.myButton->normalTint = cover.myButton->pressedTint = rt::Color::White();
    UILabel(n, {.name = "TxtHidden", .text = "?", .pos = {0, 10}, .size = {80, 80}, .fontSize = 64})
        .Get<rt::Text>()
        ->bold = true;
    rt::Node& hi = n.AddUIChild("_CTNHiLi");
    hi.Stretch();
    // The highlight, like the name plate below, lies over the cover and must let the pointer
    // through to its button.
    hi.Add<rt::Image>(rt::Color{1, 1, 1, 0.45f}).raycastTarget = false;
    hi.SetActive(false);
    cover._CTNHiLi = &hi;
    rt::Node& plate = UIPanel(n, {.name = "_CTNName",
                                  .anchor = kBottom,
                                  .pos = {0, 20},
                                  .size = {136, 38},
                                  .color = look::kGold,
                                  .radius = 12});
    plate.Get<rt::Image>()->raycastTarget = false;
    cover.myName = UILabel(plate, {.name = "myName",
                                   .size = {128, 34},
                                   .fontSize = look::kSmallSize,
                                   .color = look::kPanel})
                       .Get<rt::Text>();
    cover.myName->bold = true;
    plate.SetActive(false);
    cover._CTNName = &plate;
    auto& area = n.Add<rt::UITriggerArea>();
    area.layer = kCoverLayer;
    area.mask = kTagLayer;
    cover.myTrigger = &area;
    n.SetActive(false);
    ctrl._CoverGroup.push_back(&cover);
}

// Builds tag j in a row of four or a row of three, each centred on the tray. With a step of 166,
// tag 0 sits at x = (0 - 1.5) * 166 = -249 and tag 3 at 249; in the second row tag 4 is at -166
// and tag 6 at 166. The first row is 654 wide, just inside the photo's 660.
void Tag(rt::Node& tray, GameTag_Control& ctrl, int j) {
    const int row = j < 4 ? 0 : 1;
    const int inRow = row == 0 ? 4 : 3;
    const int col = row == 0 ? j : j - 4;
    const float x = (col - (inRow - 1) / 2.0f) * (kTagSize.x + kTagGap);
    rt::Node& n = UIPanel(tray, {.name = "_TagOBJs" + std::to_string(j),
                                 .anchor = kTop,
                                 .pos = {x, kTagRowY[row]},
                                 .size = kTagSize,
                                 .color = look::kGold,
                                 .radius = kTagSize.y / 2});
    // The same index as the member code InitThings gives the tag, so the tag and the plate of a
    // cover it lands on show the same name. Beyond the end of _Members the number is shown
    // instead.
    const std::string name =
        j < int(MyConstant::_Members.size()) ? MyConstant::_Members[size_t(j)] : std::to_string(j);
    UILabel(n, {.name = "Text",
                .text = Upper(name),
                .size = {kTagSize.x - 20, kTagSize.y - 12},
                .fontSize = look::kSmallSize + 4,
                .color = look::kPanel})
        .Get<rt::Text>()
        ->bold = true;
    auto& tag = n.Add<GameTag_Item>();
    auto& area = n.Add<rt::UITriggerArea>();
    area.layer = kTagLayer;
    area.mask = kCoverLayer;
    // The tag lands where the finger is: a small area at its centre picks the cover.
    area.size = {24, 24};
    tag.myTrigger = &area;
    ctrl._TagOBJs[size_t(j)] = &tag;
}
}  // namespace

void BuildNameTagScene(rt::Node& root) {
    // The click lambdas below hold ctrl by reference, so it has to outlive the buttons.
    auto& ctrl = gamekit::AddControl<GameTag_Control>(root, "GameTag_Control");

    auto [canvas, play, label] = BuildPlayScreen(root, ctrl, "_TxtLevel");
    ctrl._TxtLevel = label;

    // The centre of the photo container: -160 - 425.8 / 2 is about -372.9, which puts the lower
    // edge near -586, above the instruction at -620.
    const rt::Vec2 at{0, -kContainerTop - kContainerSize.y / 2};
    rt::Node& container = UIPanel(play, {.name = "_PContainerRect",
                                         .anchor = kTop,
                                         .pos = at,
                                         .size = kContainerSize,
                                         .color = look::kCard,
                                         .radius = 0});
    container.Get<rt::Image>()->raycastTarget = false;
    ctrl._PContainerRect = &container;
    rt::Node& photo = container.AddUIChild("_Photo");
    photo.Stretch();
    ctrl._Photo = &photo.Add<rt::Image>(look::kCard);
    ctrl._Photo->raycastTarget = false;
    ctrl._Photo->preserveAspect = false;
    photo.SetActive(false);
    // Added after the photo, so that the covers follow it in sibling order. Their number is also
    // the largest number of covers LoadANewLevel accepts from a level.
    for (int i = 0; i < GameTag_Control::kTags; ++i) Cover(container, ctrl);
    ctrl._LoadingPhotoBack = &LoadingCover(play, "_LoadingPhotoBack", kTop, at, kContainerSize);

    // The tray follows the photo container in sibling order, so a dragged tag passes over the
    // covers and not beneath them. It starts hidden like the other panels, until ChangePlayPhase
    // shows the ones for the phase.
    rt::Node& tray = play.AddUIChild("_CTNItem");
    tray.Stretch();
    ctrl._CTNItem = &tray;
    UILabel(tray, {.name = "TxtInstruction",
                   .term = "App/NameTagInstruction",
                   .anchor = kTop,
                   .pos = {0, kInstructionY},
                   .size = {660, 44},
                   .color = look::kTextDim});
    for (int j = 0; j < GameTag_Control::kTags; ++j) Tag(tray, ctrl, j);
    tray.SetActive(false);

    rt::Node& confirm = play.AddUIChild("_CTNConfirm");
    confirm.Stretch();
    ctrl._CTNConfirm = &confirm;
    UIButton(confirm, {.name = "ClickSubmit",
                       .term = "App/Submit",
                       .anchor = kTop,
                       .pos = {0, kPanelY},
                       .size = {380, 100},
                       .onClick = [&ctrl] { ctrl.ClickSubmit(); }});
    confirm.SetActive(false);

    // Takes the tray's place, measured from kPanelY: title at -624, count at -680, retry button at
    // -770. ClickSubmit fills wrongInfo just before the panel shows.
    rt::Node& fail = play.AddUIChild("_CTNFail");
    fail.Stretch();
    ctrl._CTNFail = &fail;
    UILabel(fail, {.name = "TxtFailTitle",
                   .term = "App/NameTagWrong",
                   .anchor = kTop,
                   .pos = {0, kPanelY + 96},
                   .size = {640, 50},
                   .fontSize = look::kHeadingSize,
                   .color = look::kAccent});
    ctrl.wrongInfo =
        UILabel(fail,
                {.name = "wrongInfo", .anchor = kTop, .pos = {0, kPanelY + 40}, .size = {640, 48}})
            .Get<rt::Text>();
    UIButton(fail, {.name = "ClickRetry",
                    .term = "Common/TryAgain",
                    .anchor = kTop,
                    .pos = {0, kPanelY - 50},
                    .size = {380, 96},
                    .color = look::kAccentAlt,
                    .onClick = [&ctrl] { ctrl.ClickRetry(); }});
    fail.SetActive(false);

    // The 0 given to both handlers is ignored; they charge _PriceRemove and _PriceReveal, the same
    // fields handed over here for the buttons.
    rt::Node& help = HelpPair(play, ctrl.help, kHelpY, kTogglePos,
                              {"ClickHelpRemove", gamekit::GameText("App/HelpRemove"),
                               ctrl._PriceRemove, [&ctrl] { ctrl.ClickHelpRemove(0); }},
                              {"ClickHelpReveal", gamekit::GameText("App/HelpReveal"),
                               ctrl._PriceReveal, [&ctrl] { ctrl.ClickHelpReveal(0); }},
                              [&ctrl] { ctrl.ClickOnShowHelp(); });
    ctrl._CTNHelp = &help;
    // The price labels sit inside the buttons HelpPair made, so they are looked up by name;
    // InitThings later writes the prices into them.
    if (rt::Node* p = ctrl.help._BTNHelpLeft->Find("TxtPrice"))
        ctrl._VALPriceRemove = p->Get<rt::Text>();
    if (rt::Node* p = ctrl.help._BTNHelpRight->Find("TxtPrice"))
        ctrl._VALPriceReveal = p->Get<rt::Text>();
    help.SetActive(false);
    // Authoring aid, shown only in development builds: copies the covers' level line. Above
    // the overlay's lives bar.
    ctrl._BTNNoteEditoring = &UIButton(play, {.name = "NoteEditoring",
                                              .label = "NOTE",
                                              .anchor = {0, 0},
                                              .pos = {80, 170},
                                              .size = {120, 64},
                                              .color = look::kCardLight,
                                              .onClick = [&ctrl] { ctrl.NoteEditoring(); },
                                              .fontSize = 24});
    // InitThings shows it again when RunningOnWindowsEditor is true.
    ctrl._BTNNoteEditoring->SetActive(false);
    play.SetActive(false);

    BuildPregame(canvas, ctrl, "App/GameName_2_5", "PICTURES/GameIcon_2_5.png", true);
    // 528 x 341 keeps the photo's shape: 528 * 400 / 620 is about 340.6.
    CompletionPanel done = BuildCompletion(canvas, ctrl, {528, 341});
    ctrl._CPLPhoto = done.photo;
}
