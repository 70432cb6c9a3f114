// The MV duel's scene data: per half the still (16:9) under its 5 x 3 blocks near the middle
// of the screen, the turn line and the pass and answer buttons towards the player, the four
// video names in place of the still when answering, and the win banner.
#include "games/multi/mvduel/MultiMVScene.h"

#include <array>
#include <string>

#include "app/ui/AppWidgets.h"
#include "core/QuizOptions.h"
#include "games/frame/GameSceneKit.h"
#include "games/multi/MultiSceneKit.h"
#include "games/multi/mvduel/GameMultiMV_Control.h"
#include "games/multi/mvduel/GameMultiMV_PLayer.h"
#include "games/puzzle/PuzzleSceneKit.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/GridLayout.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
// Anchors are fractions of the parent with y growing upwards, so y = 1 is the top edge and
// positions below it are negative.
constexpr rt::Vec2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f};
constexpr rt::Vec2 kStillSize{576, 324};
// The centre of the still: -36 - 162 = -198, so it reaches from 36 below the half's top down to
// -360.
constexpr float kStillY = -36 - kStillSize.y / 2;  // from the half's top
constexpr float kLineY = -388, kActionsY = -490;
constexpr rt::Vec2 kActionSize{280, 92};
constexpr rt::Vec2 kOptionSize{600, 88};
constexpr std::array<rt::Color, 2> kBlockColors{rt::Color::Hex(0x4A4290), rt::Color::Hex(0x6B61B8)};
const std::string kBlockArt = "PICTURES/Multi_Block.png";

// Keeps decoration from catching taps meant for the buttons. It affects the node's own image and
// not its children, does nothing without an image, and returns the same node so that it can wrap a
// builder call.
rt::Node& NoRaycast(rt::Node& n) {
    if (auto* img = n.Get<rt::Image>()) img->raycastTarget = false;
    return n;
}

// The turn text, the must-answer text and the video's name all use this one place. That works
// because the panel shows at most one of them at a time; each starts hidden.
rt::Node& Line(rt::Node& half, const std::string& name, const std::string& text, rt::Color color) {
    rt::Node& n = UILabel(half, {.name = name,
                                 .text = text,
                                 .anchor = kTop,
                                 .pos = {0, kLineY},
                                 .size = {640, 56},
                                 .color = color});
    n.SetActive(false);
    return n;
}

// The children are added from back to front: frame, photo, blocks, loading cover. The blocks must
// come after the photo to hide it.
void BuildStill(rt::Node& half, GameMultiMV_PLayer& player) {
    rt::Node& mv = half.AddUIChild("_CTNMV");
    mv.Place(kTop, {0, kStillY}, kStillSize);
    // 16 more in each direction leaves a gold border 8 wide on every side of the still.
    NoRaycast(UIPanel(mv, {.name = "ImgFrame",
                           .size = kStillSize + rt::Vec2{16, 16},
                           .color = look::kGold,
                           .radius = 14}));
    rt::Node& photo = mv.AddUIChild("_MVPhoto");
    photo.Stretch();
    player._MVPhoto = &photo.Add<rt::Image>(look::kCard);
    player._MVPhoto->raycastTarget = false;
    // Stretches a picture of another shape over the whole area, so no block uncovers an empty
    // strip.
    player._MVPhoto->preserveAspect = false;
    rt::Node& blocks = mv.AddUIChild("_CTNBLocks");
    blocks.Stretch();
    player.myGrid = &blocks.Add<rt::GridLayout>();
    for (int i = 0; i < GameMultiMV_PLayer::kBlocks; ++i) {
        // The captured i is also the block's index in _MyBlocks. Both halves are built in the same
        // order, so one id names the same block on each, which HideBlock relies on.
        rt::Node& b = UIButton(blocks, {.name = "Block" + std::to_string(i),
                                        .anchor = {0, 1},
                                        .size = {kStillSize.x / 5, kStillSize.y / 3},
                                        .color = kBlockColors[0],
                                        .onClick = [&player, i] { player.ABlockPicked(i); }});
        // A cell is 115.2 x 108, not square, so art that kept its shape could leave a gap through
        // which the still shows.
        if (auto* img = b.Get<rt::Image>(); img && SetContentPicture(*img, kBlockArt))
            img->preserveAspect = false;
        // Blocks that cannot be taken stay opaque: they hide the still on both halves.
        b.Get<rt::Button>()->disabledTint = {0.86f, 0.86f, 0.86f, 1};
        player._MyBlocks.push_back(&b);
    }
    player._CTNBLocks = &blocks;
    // Has the still's full size and lies inside _CTNMV, so it covers every block while the photo
    // loads.
    player._LoadingPhoto =
        &puzzlekit::LoadingCover(mv, "_LoadingPhoto", kCentre, {0, 0}, kStillSize);
    player._CTNMV = &mv;
    // LetSetUp reads these to paint the checkerboard; until then all blocks have the first colour.
    player._CLForBLocks = kBlockColors;
}

// Builds both turn backgrounds, of which ChangeMyTurnStatus shows one at a time, then the texts
// and the action buttons. The pid picks the player's colour for the glow, the band and the answer
// button.
void BuildTurn(rt::Node& half, GameMultiMV_PLayer& player, int pid) {
    rt::Node& mine = half.AddUIChild("_BGRMyTurn");
    mine.Stretch();
    // The same size as CTNCard in BuildPlayer, so the faint tint covers just the card.
    NoRaycast(UIPanel(mine, {.name = "ImgGlow",
                             .size = {multikit::kWidth - 40, multikit::kHalfHeight - 30},
                             .color = multikit::kPlayerColor[size_t(pid)].WithAlpha(0.16f)}));
    NoRaycast(UIPanel(mine, {.name = "ImgBand",
                             .anchor = {0.5f, 0},
                             .pos = {0, 22},
                             .size = {multikit::kWidth - 140, 14},
                             .color = multikit::kPlayerColor[size_t(pid)],
                             .radius = 7}));
    player._BGRMyTurn = &mine;
    rt::Node& theirs = half.AddUIChild("_BGROpTurn");
    theirs.Stretch();
    // Centred on -428 and 110 high, it takes the room of the turn line and the upper part of the
    // buttons, which are hidden on the waiting half.
    UILabel(theirs, {.name = "TxtWaiting",
                     .text = gamekit::GameText("Game/MultiMV_Wait"),
                     .anchor = kTop,
                     .pos = {0, kLineY - 40},
                     .size = {640, 110},
                     .color = look::kTextDim});
    player._BGROpTurn = &theirs;
    player._TxtIntruction =
        &Line(half, "_TxtIntruction", gamekit::GameText("Game/MultiMV_YourTurn"), look::kText);
    player._TxtMustAnswer =
        &Line(half, "_TxtMustAnswer", gamekit::GameText("Game/MultiMV_MustAnswer"), look::kGold);
    // Empty until LetTheGameStart fills in the name, and hidden until ShowWhenGameOver, as it
    // would give the answer away.
    rt::Node& name = Line(half, "_TxtMVName", "", look::kGold);
    name.Get<rt::Text>()->rich = false;  // a video's name is content, shown as it is
    player._TxtMVName = name.Get<rt::Text>();

    rt::Node& actions = half.AddUIChild("_CTNActionChoice");
    actions.Stretch();
    // Buttons 280 wide at -155 and 155 leave a gap of 30 between them. ShowActions derives the
    // answer button's x from this one, so moving the pass button moves both.
    player._BTNSkip = &UIButton(actions, {.name = "ClickSkip",
                                          .label = gamekit::GameText("Game/MultiMV_Pass"),
                                          .anchor = kTop,
                                          .pos = {-155, kActionsY},
                                          .size = kActionSize,
                                          .color = look::kCardLight,
                                          .onClick = [&player] { player.ClickSkip(); }});
    player._BTNAnswer = &UIButton(actions, {.name = "ClickAnswer",
                                            .label = gamekit::GameText("Game/MultiMV_Answer"),
                                            .anchor = kTop,
                                            .pos = {155, kActionsY},
                                            .size = kActionSize,
                                            .color = multikit::kPlayerColor[size_t(pid)],
                                            .onClick = [&player] { player.ClickAnswer(); }});
    actions.SetActive(false);
    player._CTNActionChoice = &actions;
}

void BuildQuiz(rt::Node& half, GameMultiMV_PLayer& player) {
    rt::Node& quiz = half.AddUIChild("_CTNQuiz");
    quiz.Stretch();
    UILabel(quiz, {.name = "TxtAsk",
                   .text = gamekit::GameText("App/MVSceneAsk"),
                   .anchor = kTop,
                   .pos = {0, -62},
                   .size = {620, 52},
                   .color = look::kTextDim});
    // Four options and the three gaps between them: 352 + 42 = 394. The count has to agree with
    // GameMultiMV_Control::kOptions.
    const float height = 4 * kOptionSize.y + 3 * 14;
    // The centre comes to -116 - 197 = -313, so the top option starts at -116, 28 below the
    // question, however tall the options are.
    player._MyQuizHelper = &puzzlekit::OptionGrid(quiz, "_MyQuizHelper", {0, -116 - height / 2}, 4,
                                                  1, kOptionSize, 14);
    quiz.SetActive(false);
    player._CTNQuiz = &quiz;
}

// The banner spans -428 to -560: it takes the place of the action buttons but stays clear of the
// name line, which ends at -416, so the winner sees both.
void BuildWon(rt::Node& half, GameMultiMV_PLayer& player, int pid) {
    rt::Node& won = NoRaycast(UIPanel(half, {.name = "_CTNWon",
                                             .anchor = kTop,
                                             .pos = {0, -494},
                                             .size = {620, 132},
                                             .color = look::kCard}));
    NoRaycast(UIPanel(won, {.name = "ImgEdge",
                            .anchor = {0.5f, 1},
                            .pos = {0, -12},
                            .size = {540, 12},
                            .color = multikit::kPlayerColor[size_t(pid)],
                            .radius = 6}));
    UILabel(won, {.name = "TxtWon",
                  .text = "\u2605 " + gamekit::GameText("App/YouWon") + " \u2605",
                  .pos = {0, -6},
                  .size = {580, 96},
                  .fontSize = look::kTitleSize,
                  .color = look::kGold});
    won.SetActive(false);
    player._CTNWon = &won;
}

GameMultiMV_PLayer& BuildPlayer(rt::Node& play, int pid) {
    rt::Node& half = multikit::PlayerHalf(play, "_PLAYER" + std::to_string(pid), pid);
    // Added before the parts are built, because the builders store their nodes in it and the
    // button callbacks hold a reference to it.
    auto& player = half.Add<GameMultiMV_PLayer>();
    // The card comes first so that it lies behind everything else on the half.
    NoRaycast(UIPanel(half, {.name = "CTNCard",
                             .size = {multikit::kWidth - 40, multikit::kHalfHeight - 30},
                             .color = look::kPanel}));
    BuildTurn(half, player, pid);
    BuildStill(half, player);
    BuildQuiz(half, player);
    BuildWon(half, player, pid);
    return player;
}
}  // namespace

// BuildPlayer goes in as a function, so the shared two-player builder can make each half from its
// pid alone.
void BuildMultiMVScene(rt::Node& root) {
    multikit::MultiScene<GameMultiMV_Control>(root, "GameMultiMV_Control", "App/GameName_3_1",
                                              "Game/Instruction_MultiMV", BuildPlayer);
}
