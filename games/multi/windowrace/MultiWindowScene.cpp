// The window race's scene data: per half the photo area (authored 720 x 760, shown 432 wide)
// covered everywhere but the window, the round race button beside it, the seven member
// buttons over the whole half for the player who pressed first, the score marks towards the
// player, and the win banner.
#include "games/multi/windowrace/MultiWindowScene.h"

#include <cctype>
#include <string>

#include "app/ui/AppWidgets.h"
#include "core/MyConstant.h"
#include "games/frame/GameSceneKit.h"
#include "games/multi/MultiSceneKit.h"
#include "games/multi/windowrace/GameMultiENL_Control.h"
#include "games/multi/windowrace/GameMultiENL_Player.h"
#include "games/puzzle/PuzzleSceneKit.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Mask.h"
#include "runtime/ui/Text.h"

namespace {
constexpr rt::Vec2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f};
constexpr float kShownWidth = 432;
// 432 * 760 / 720 = 456. ReadyToAnswer scales the window by the width alone, so the height has to
// keep the authored proportions.
constexpr rt::Vec2 kAreaSize{kShownWidth, kShownWidth * 760 / 720};
// The centre lies at y = -24 - 228 = -252, which leaves 24 free above the area. Across, the area
// reaches from -326 to 106.
constexpr rt::Vec2 kAreaPos{-110, -24 - kAreaSize.y / 2};
// A button 200 wide centred here reaches from 128 to 328 and so stays clear of the photo, whose
// gold edge ends at 113.
constexpr float kColumnX = 228;  // the column beside the photo
constexpr float kRaceY = -300;
constexpr rt::Vec2 kNameSize{310, 84};
constexpr float kNamesTop = -120, kNameGap = 10;
constexpr float kMarksY = -528, kMarkSize = 40, kMarkGap = 56;
const std::string kBuzzerArt = "PICTURES/Multi_Buzzer.png";

// Keeps a decorative panel from catching taps meant for the buttons, and returns the node so that
// the call can wrap the one that builds it. A node without an image passes through unchanged.
rt::Node& NoRaycast(rt::Node& n) {
    if (auto* img = n.Get<rt::Image>()) img->raycastTarget = false;
    return n;
}

// The whole photo and the one inside the window both come from here and so share the size of the
// photo area; that lets the window show the very part it lies over. The image starts hidden until
// the player has a texture for it.
rt::Image& PhotoImage(rt::Node& parent, const std::string& name) {
    rt::Node& n = parent.AddUIChild(name);
    n.Place(kCentre, {0, 0}, kAreaSize);
    auto& img = n.Add<rt::Image>(look::kCard);
    img.raycastTarget = false;
    // The photo fills the area even if its own proportions differ, so that stage coordinates fit
    // it.
    img.preserveAspect = false;
    n.SetActive(false);
    return img;
}

// Builds the layers from back to front: gold edge, masked area, question mark, whole photo, window
// frame, window, loading cover. The order matters, since the window has to lie over its frame and
// the loading cover over them all.
void BuildPhoto(rt::Node& half, GameMultiENL_Player& player) {
    rt::Node& view = half.AddUIChild("_CTNPhoto");
    view.Place(kTop, kAreaPos, kAreaSize);
    NoRaycast(UIPanel(view, {.name = "ImgFrame",
                             .size = kAreaSize + rt::Vec2{14, 14},
                             .color = look::kGold,
                             .radius = 14}));
    rt::Node& area = NoRaycast(UIPanel(
        view, {.name = "_PContainerRect", .size = kAreaSize, .color = look::kPanel, .radius = 8}));
    area.Add<rt::Mask>();  // nothing of the window spills over the rest of the half
    rt::Node& mark = UILabel(area, {.name = "TxtCovered",
                                    .text = "?",
                                    .size = {240, 240},
                                    .fontSize = 200,
                                    .color = look::kCardLight});
    mark.Get<rt::Text>()->bold = true;
    player._Photo = &PhotoImage(area, "_Photo");
    rt::Node& frame = NoRaycast(UIPanel(
        area, {.name = "_WindowFrame", .size = {10, 10}, .color = look::kGold, .radius = 0}));
    // The size of 10 by 10 is only a start; ReadyToAnswer sets the real one from the stage.
    rt::Node& window = NoRaycast(UIPanel(
        area, {.name = "_WindowRect", .size = {10, 10}, .color = look::kCardLight, .radius = 0}));
    // Cuts the full-size photo inside down to the window's rectangle. As a child, that photo would
    // move and turn with the window, which is why the player's LateUpdate calls FollowMemberWindow
    // to keep it still.
    window.Add<rt::Mask>();
    player._WindowPhoto = &PhotoImage(window, "_WindowPhoto");
    player._WindowFrame = &frame;
    player._WindowRect = &window;
    player._PContainerRect = &area;
    player._LoadingPhoto =
        &puzzlekit::LoadingCover(view, "_LoadingPhoto", kCentre, {0, 0}, kAreaSize);
    view.SetActive(false);
    player._CTNPhoto = &view;
}

// The race button and the waiting label share the column beside the photo. Both start hidden:
// ReadyToAnswer shows the button, and HideRaceButton swaps it for the label when the other player
// was first.
void BuildRace(rt::Node& half, GameMultiENL_Player& player, int pid) {
    rt::Node& race = UIButton(half, {.name = "ClickAnswer",
                                     .anchor = kTop,
                                     .pos = {kColumnX, kRaceY},
                                     .size = {200, 200},
                                     .color = multikit::kPlayerColor[size_t(pid)],
                                     .onClick = [&player] { player.ClickAnswer(); }});
    // The player's colour is set again only when the picture was taken on; otherwise the button
    // keeps the plain look it was built with.
    if (auto* img = race.Get<rt::Image>(); img && SetContentPicture(*img, kBuzzerArt))
        img->color = multikit::kPlayerColor[size_t(pid)];
    rt::Node& text = UILabel(race, {.name = "Text",
                                    .text = gamekit::GameText("Game/MultiWindow_Race"),
                                    .pos = {0, 4},
                                    .size = {176, 96},
                                    .fontSize = look::kButtonSize});
    text.Get<rt::Text>()->bold = true;
    UILabel(race, {.name = "TxtHint",
                   .text = gamekit::GameText("Game/MultiWindow_Hint"),
                   .anchor = kTop,
                   .pos = {0, 80},
                   .size = {210, 120},
                   .fontSize = look::kSmallSize + 2,
                   .color = look::kTextDim});
    race.SetActive(false);
    player._BTNAnswer = &race;
    rt::Node& waiting = UILabel(half, {.name = "_TxtWaiting",
                                       .text = gamekit::GameText("Game/MultiWindow_Wait"),
                                       .anchor = kTop,
                                       .pos = {kColumnX, kRaceY + 40},
                                       .size = {210, 200},
                                       .color = look::kTextDim});
    waiting.SetActive(false);
    player._TxtWaiting = &waiting;
}

// Lays the names out in two columns, row by row. Button 3 has row 1 and col 1, so x = (310 + 10) /
// 2 = 160 and y = -120 - 94 = -214. Button 6 stands alone in row 3 at x = 0, y = -402.
void NameButton(rt::Node& quiz, GameMultiENL_Player& player, int i) {
    const int row = i / 2, col = i % 2;
    const bool alone = i == GameMultiENL_Player::kMembers - 1;  // the last one, centred
    const float x = alone ? 0 : (col == 0 ? -1 : 1) * (kNameSize.x + kNameGap) / 2;
    const float y = kNamesTop - float(row) * (kNameSize.y + kNameGap);
    // If the member list is shorter than the row of buttons, the button shows its index instead of
    // reading past the end.
    std::string name =
        i < int(MyConstant::_Members.size()) ? MyConstant::_Members[size_t(i)] : std::to_string(i);
    // toupper is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast.
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    // UserAnswer compares the captured i with the round's member index, so the buttons have to
    // keep the order of MyConstant::_Members, with which the level list is read.
    rt::Node& b = UIButton(quiz, {.name = "Member" + std::to_string(i),
                                  .anchor = kTop,
                                  .pos = {x, y},
                                  .size = kNameSize,
                                  .color = look::kCard,
                                  .onClick = [&player, i] { player.UserAnswer(i); }});
    UIPicture(b, {.name = "ImgAvatar",
                  .path = "PICTURES/Avatar_" + std::to_string(i) + ".png",
                  .anchor = {0, 0.5f},
                  .pos = {46, 0},
                  .size = {64, 64}});
    // The text box starts at 92, to the right of the avatar, which ends at 78. It is 206 wide,
    // which leaves 12 free at the button's right edge.
    UILabel(b, {.name = "Text",
                .text = name,
                .anchor = {0, 0.5f},
                .pos = {92 + (kNameSize.x - 104) / 2, 0},
                .size = {kNameSize.x - 104, 60},
                .fontSize = look::kButtonSize});
    player._NameButtons[size_t(i)] = &b;
}

void BuildQuiz(rt::Node& half, GameMultiENL_Player& player) {
    rt::Node& quiz = half.AddUIChild("_CTNQuiz");
    quiz.Stretch();
    UILabel(quiz, {.name = "TxtAsk",
                   .text = gamekit::GameText("App/MemberWindowAsk"),
                   .anchor = kTop,
                   .pos = {0, -52},
                   .size = {640, 52},
                   .color = look::kTextDim});
    for (int i = 0; i < GameMultiENL_Player::kMembers; ++i) NameButton(quiz, player, i);
    quiz.SetActive(false);
    player._CTNQuiz = &quiz;
}

void BuildMarks(rt::Node& half, GameMultiENL_Player& player, int pid) {
    // PointsToWin counts the marks, so this number also sets how many points a game takes.
    constexpr int kMarks = 5;
    for (int i = 0; i < kMarks; ++i) {
        // Centres the row: the marks stand at -112, -56, 0, 56 and 112.
        const float x = (float(i) - (kMarks - 1) / 2.0f) * kMarkGap;
        rt::Node& track = NoRaycast(UIPanel(half, {.name = "Mark" + std::to_string(i),
                                                   .anchor = kTop,
                                                   .pos = {x, kMarksY},
                                                   .size = {kMarkSize, kMarkSize},
                                                   .color = look::kStarOff,
                                                   .radius = kMarkSize / 2}));
        rt::Node& on = NoRaycast(UIPanel(track, {.name = "On",
                                                 .size = {kMarkSize, kMarkSize},
                                                 .color = multikit::kPlayerColor[size_t(pid)],
                                                 .radius = kMarkSize / 2}));
        on.SetActive(false);
        // Only the coloured top goes into the list, from left to right. The track below it stays
        // visible as a point not yet won.
        player._ScoreIndicators.push_back(&on);
    }
}

// The banner stands in the race button's column, level with the photo's centre, so that ShowWon
// can show it beside the whole photo. The button is hidden by then.
void BuildWon(rt::Node& half, GameMultiENL_Player& player, int pid) {
    rt::Node& won = NoRaycast(UIPanel(half, {.name = "_CTNWon",
                                             .anchor = kTop,
                                             .pos = {kColumnX, kAreaPos.y},
                                             .size = {210, 330},
                                             .color = look::kCard}));
    NoRaycast(UIPanel(won, {.name = "ImgEdge",
                            .anchor = {0.5f, 1},
                            .pos = {0, -12},
                            .size = {160, 12},
                            .color = multikit::kPlayerColor[size_t(pid)],
                            .radius = 6}));
    UILabel(won, {.name = "TxtCrown",
                  .text = "\u2605",
                  .anchor = kTop,
                  .pos = {0, -80},
                  .size = {120, 90},
                  .fontSize = 72,
                  .color = look::kGold});
    UILabel(won, {.name = "TxtWon",
                  .text = gamekit::GameText("App/YouWon"),
                  .pos = {0, -50},
                  .size = {190, 150},
                  .fontSize = look::kHeadingSize,
                  .color = look::kGold});
    won.SetActive(false);
    player._CTNWon = &won;
}

// Builds one half from back to front: card and colour band first, then photo, race button, names,
// marks and banner. The helpers fill in the player's node pointers as they go, and the player's
// methods use these without null checks, so none of the calls can be left out.
GameMultiENL_Player& BuildPlayer(rt::Node& play, int pid) {
    rt::Node& half = multikit::PlayerHalf(play, "_PLAYER" + std::to_string(pid), pid);
    auto& player = half.Add<GameMultiENL_Player>();
    NoRaycast(UIPanel(half, {.name = "CTNCard",
                             .size = {multikit::kWidth - 40, multikit::kHalfHeight - 30},
                             .color = look::kPanel}));
    NoRaycast(UIPanel(half, {.name = "ImgBand",
                             .anchor = {0.5f, 0},
                             .pos = {0, 22},
                             .size = {multikit::kWidth - 140, 14},
                             .color = multikit::kPlayerColor[size_t(pid)],
                             .radius = 7}));
    BuildPhoto(half, player);
    BuildRace(half, player, pid);
    BuildQuiz(half, player);
    BuildMarks(half, player, pid);
    BuildWon(half, player, pid);
    return player;
}
}  // namespace

void BuildMultiWindowScene(rt::Node& root) {
    auto& ctrl =
        multikit::MultiScene<GameMultiENL_Control>(root, "GameMultiENL_Control", "App/GameName_3_2",
                                                   "Game/Instruction_MultiWindow", BuildPlayer);
    multikit::AddLineUp(ctrl);
}
