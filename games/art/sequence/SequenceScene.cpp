// The sequence board's scene data: the round label, the timeline (a ruler of seconds over five
// lanes, the blocks and the cursor), the play and submit controls, and below them either the
// title cards or the check view with the hearts and the round's result.
#include "games/art/sequence/SequenceScene.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "games/art/ArtSceneKit.h"
#include "games/art/sequence/GameSequence_Block.h"
#include "games/art/sequence/GameSequence_Control.h"
#include "games/art/sequence/GameSequence_Cursor.h"
#include "games/art/sequence/GameSequence_Option.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UITriggerArea.h"

namespace {
using Control = GameSequence_Control;

// Centres from the top of the screen, below the overlay's top row.
constexpr float kRoundY = -186;
// Six columns of 110 and five lanes of 80.
constexpr float kBoardW = 660, kBoardH = 400;
// A top edge, not a centre; BuildBoard works out the frame's centre from it.
constexpr float kFrameTop = -216;
constexpr float kRulerY = -238;  // the seconds over the lanes
// The cursor's knob has its own row between the ruler and the lanes, so it never covers a label.
constexpr float kKnobSize = 32, kKnobRow = 36;
// Also a top edge. The knob's row reaches up to -292 + 36 = -256, just below the ruler's labels,
// which end at -238 - 15 = -253.
constexpr float kBoardTop = -292;
constexpr float kControlsY = -748;
// Four rows of cards end at -812 - 3 * 92 - 78 = -1166, exactly where the 60-high hint begins. A
// taller card or a fifth row would run into it.
constexpr float kCardsTop = -812, kHintY = -1196;
constexpr rt::Vec2 kCardSize{320, 78};
constexpr float kCardGapX = 18, kCardGapY = 14;
// The largest layouts have eight blocks, and each block needs a card of its own.
constexpr int kCards = 8;
// A new game takes its number of lives from the hearts built here.
constexpr int kHearts = 5;
// Each area's mask names the other's layer, which pairs cards with blocks and not with their own
// kind.
constexpr uint32_t kCardLayer = 1, kBlockLayer = 2;

// The controller goes through these in order and wraps around, carrying on from one round to the
// next.
const rt::Color kBlockColors[] = {rt::Color::Hex(0xFF5C8A), rt::Color::Hex(0xFFA63D),
                                  rt::Color::Hex(0x2EC4B6), rt::Color::Hex(0x3A86FF),
                                  rt::Color::Hex(0x9B5DE5), rt::Color::Hex(0xFFD23F),
                                  rt::Color::Hex(0x06D6A0), rt::Color::Hex(0xF15BB5)};

// Builds the block template that TakeBlock calls when its pool has no free block. The height is
// 400 / 5 - 6 = 74, which leaves 3 units of lane above and below; the starting width of 220 is two
// columns.
GameSequence_Block& MakeBlock(rt::Node& lane) {
    const float h = kBoardH / Control::kLanes - 6;
    rt::Node& n = UIPanel(lane, {.name = "BLOCK",
                                 .anchor = {0, 0.5f},
                                 .size = {kBoardW / 3, h},
                                 .color = look::kAccent,
                                 .radius = 14});
    auto& block = n.Add<GameSequence_Block>();
    block.myBackground = n.Get<rt::Image>();
    // The block sits on the same node as the button, so the reference held by the listener stays
    // good as long as the button does.
    n.Add<rt::Button>().AddListener([&block] { block.TapMe(); });
    auto& area = n.Add<rt::UITriggerArea>();
    area.layer = kBlockLayer;
    area.mask = kCardLayer;

    // The glow reaches 5 units past the block on each side, hence the 10 added to both sides of
    // its sprite. It takes no touches, so taps still reach the block's button, and it stays hidden
    // until ChangeTouching lights it.
    rt::Node& glow = n.AddUIChild("hiLight");
    glow.Stretch(-5, -5, -5, -5);
    auto& ring = glow.Add<rt::Image>(look::kText);
    ring.raycastTarget = false;
    ring.SetSprite(RoundedSprite(int(kBoardW / 3 + 10), int(h + 10), 18));
    ring.color.a = 0.45f;
    glow.SetActive(false);
    block.hiLight = &glow;

    rt::Node& mark = UILabel(
        n,
        {.name = "qstMark", .text = "?", .size = {60, h - 8}, .fontSize = look::kHeadingSize + 4});
    mark.Get<rt::Text>()->bold = true;
    block.qstMark = &mark;
    rt::Node& name = n.AddUIChild("myDisplayName");
    name.Stretch(8, 4, 30, 4);  // the right edge keeps room for the judging mark
    auto& text = name.Add<rt::Text>("", look::kSmallSize, rt::TextAnchor::MiddleCenter);
    text.color = look::kText;
    // A one-column block is only 110 wide, so a long title shrinks to fit, down to size 14.
    text.bestFit = true;
    text.minSize = 14;
    // Titles are shown as written; any markup characters in them are not read as formatting.
    text.rich = false;
    text.bold = true;
    block.myDisplayName = &text;
    // Both marks share the top right corner, as a block gets a single verdict: right or wrong.
    block.signCorrect = &artkit::MarkDisc(n, "signCorrect", {1, 1}, {-16, -16}, 26, artkit::kRight,
                                          artkit::kRightGlyph);
    block.signWrong = &artkit::MarkDisc(n, "signWrong", {1, 1}, {-16, -16}, 26, artkit::kWrong,
                                        artkit::kWrongGlyph);
    // Each block has its own player, so overlapping blocks can sound together. It starts only when
    // the cursor or the judging asks for it, and a song that ends is not repeated.
    auto& player = n.Add<rt::AudioPlayer>();
    player.playOnAwake = false;
    player.SetLoop(false);
    block.mPLAYER = &player;
    return block;
}

void BuildBoard(rt::Node& play, Control& ctrl) {
    // The frame runs from kFrameTop to 10 units below the lanes: its height is -216 + 292 + 400 +
    // 10 = 486 and its centre (-216 - 292 - 400 - 10) / 2 = -459.
    rt::Node& frame = UIPanel(play, {.name = "CTNTimeline",
                                     .anchor = {0.5f, 1},
                                     .pos = {0, (kFrameTop + kBoardTop - kBoardH - 10) / 2},
                                     .size = {kBoardW + 24, kFrameTop - kBoardTop + kBoardH + 10},
                                     .color = look::kPanel});
    frame.Get<rt::Image>()->raycastTarget = false;
    const float column = kBoardW / Control::kColumns;
    // A column lasts 12 / 6 = 2 seconds, so the labels read 0s to 10s. Each stands just right of
    // its column's left edge: the first at -330 + 22 = -308. The 2 is written out here, so it must
    // follow any change to the columns or the duration.
    for (int i = 0; i < Control::kColumns; ++i)
        UILabel(play, {.name = "TxtSecond" + std::to_string(i),
                       .text = std::to_string(2 * i) + "s",
                       .anchor = {0.5f, 1},
                       .pos = {-kBoardW / 2 + column * float(i) + 22, kRulerY},
                       .size = {56, 30},
                       .fontSize = look::kSmallSize - 2,
                       .color = look::kTextDim});

    rt::Node& board = play.AddUIChild("_Board");
    board.Place({0.5f, 1}, {0, kBoardTop - kBoardH / 2}, {kBoardW, kBoardH});
    ctrl._Board = &board;
    const float laneH = kBoardH / Control::kLanes;
    // Lane centres lie at -40, -120 and so on down to -360 from the board's top. Lane 0 is the top
    // one and takes the first lane of a layout string.
    for (int l = 0; l < Control::kLanes; ++l) {
        rt::Node& lane = UIPanel(board, {.name = "Lane" + std::to_string(l),
                                         .anchor = {0.5f, 1},
                                         .pos = {0, -laneH / 2 - laneH * float(l)},
                                         .size = {kBoardW, laneH},
                                         .color = l % 2 ? look::kCard : look::kBackgroundTop,
                                         .radius = 10});
        lane.Get<rt::Image>()->raycastTarget = false;
        ctrl._MLanes[size_t(l)] = &lane;
        // The column lines first: the blocks, added later, cover them.
        for (int i = 1; i < Control::kColumns; ++i) {
            // Starts at 1 because the lane's own left edge already marks column 0.
            rt::Node& line = lane.AddUIChild("ImgColumn" + std::to_string(i));
            line.Place({0, 0.5f}, {column * float(i), 0}, {2, laneH});
            line.Add<rt::Image>(look::kCardLight).raycastTarget = false;
        }
    }
    // Blocks go into the lanes; the cursor, drawn last, stays on top of them.
    rt::Node& cursor = board.AddUIChild("_Cursor");
    // The node is 436 high and raised by 18, so its foot meets the board's foot and the extra 36
    // stand above the lanes for the knob. Later moves change only x and keep this height.
    cursor.Place({0, 0.5f}, {0, kKnobRow / 2}, {52, kBoardH + kKnobRow});
    // Almost invisible, but 52 wide where the line is only 4. The line and knob take no touches
    // themselves, so a drag lands on this node, which carries the cursor component.
    auto& grab = cursor.Add<rt::Image>(rt::Color{1, 1, 1, 0.02f});  // the finger's target
    (void)grab;
    rt::Node& line = cursor.AddUIChild("ImgLine");
    // Measured from the cursor's foot, so the line covers the 400 of the lanes and stops below the
    // knob's row.
    line.Place({0.5f, 0}, {0, kBoardH / 2}, {4, kBoardH});
    line.Add<rt::Image>(look::kGold).raycastTarget = false;
    rt::Node& knob = UIPanel(cursor, {.name = "ImgKnob",
                                      .anchor = {0.5f, 1},
                                      .pos = {0, -kKnobSize / 2},
                                      .size = {kKnobSize, kKnobSize},
                                      .color = look::kGold,
                                      .radius = kKnobSize / 2});
    knob.Get<rt::Image>()->raycastTarget = false;
    auto& c = cursor.Add<GameSequence_Cursor>();
    // A drag goes to the controller, which clamps x and moves this node in return. The cursor
    // reads its start from there too, so the controller's value stays the one position.
    c.currentX = [&ctrl] { return ctrl.CursorX(); };
    c.onDragged = [&ctrl](float x, bool begin) { ctrl.CursorDragged(x, begin); };
    ctrl._Cursor = &c;
}

void BuildControls(rt::Node& play, Control& ctrl) {
    rt::Node& controls = play.AddUIChild("_CTNMusicControl");
    controls.Place({0.5f, 1}, {0, kControlsY}, {680, 100});
    ctrl._CTNMusicControl = &controls;
    // The sign is the only part that changes: ShowPlaying swaps it between the play triangle and
    // the stop square, and the same tap handler serves both.
    rt::Node& button = UIButton(controls, {.name = "LetsPlayMusic",
                                           .anchor = {0, 0.5f},
                                           .pos = {60, 0},
                                           .size = {100, 100},
                                           .color = look::kAccentAlt,
                                           .onClick = [&ctrl] { ctrl.LetsPlayMusic(); }});
    // A corner radius of half the side makes the square button a circle.
    button.Get<rt::Image>()->SetSprite(RoundedSprite(100, 100, 50));
    ctrl._TxtPlayGlyph =
        UILabel(
            button,
            {.name = "Glyph", .text = "\u25B6", .pos = {4, 0}, .size = {80, 80}, .fontSize = 46})
            .Get<rt::Text>();
    UILabel(controls, {.name = "TxtPlayHint",
                       .text = gamekit::GameText("Game/Sequence_Play"),
                       .anchor = {0, 0.5f},
                       .pos = {200, 0},
                       .size = {170, 90},
                       .fontSize = look::kSmallSize,
                       .align = rt::TextAnchor::MiddleLeft,
                       .color = look::kTextDim});
    // A child of the play area and not of the music controls, so it can stay hidden while the play
    // button shows. The hint ends at x = -55 and this button starts at 10, so they do not overlap.
    ctrl._BTNSubmit = &UIButton(play, {.name = "_BTNSubmit",
                                       .label = gamekit::GameText("Game/Sequence_Submit"),
                                       .anchor = {0.5f, 1},
                                       .pos = {170, kControlsY},
                                       .size = {320, 96},
                                       .onClick = [&ctrl] { ctrl.ClickSubmit(); },
                                       .fontSize = look::kHeadingSize - 4});
}

void BuildCards(rt::Node& play, Control& ctrl) {
    rt::Node& cards = play.AddUIChild("_CTNOptions");
    cards.Stretch();
    ctrl._CTNOptions = &cards;
    for (int k = 0; k < kCards; ++k) {
        // Even cards go left and odd ones right, with centres at -169 and 169, which leaves the
        // gap of 18 between them.
        const float x = (k % 2 ? 1 : -1) * (kCardSize.x + kCardGapX) / 2;
        // Integer division gives two cards the same row: cards 0 and 1 centre at -851, cards 2 and
        // 3 at -943, and the last two at -1127.
        const float y = kCardsTop - kCardSize.y / 2 - float(k / 2) * (kCardSize.y + kCardGapY);
        rt::Node& card = UIPanel(cards, {.name = "Card" + std::to_string(k),
                                         .anchor = {0.5f, 1},
                                         .pos = {x, y},
                                         .size = kCardSize,
                                         .color = look::kCardLight});
        UILabel(card, {.name = "ImgGrip",
                       .text = "\u2261",
                       .anchor = {0, 0.5f},
                       .pos = {26, 0},
                       .size = {30, 60},
                       .fontSize = look::kHeadingSize,
                       .color = look::kTextDim});
        rt::Node& name = UILabel(card, {.name = "oName",
                                        .pos = {16, 0},
                                        .size = {kCardSize.x - 60, kCardSize.y - 10},
                                        .fontSize = look::kBodySize - 4});
        // As on the blocks, a title is plain text, so it looks the same on the card and on the
        // block it names.
        name.Get<rt::Text>()->rich = false;
        auto& area = card.Add<rt::UITriggerArea>();
        // A small box at the card's centre: the block under the middle of the card is the one
        // it names.
        area.size = {24, 24};
        area.layer = kCardLayer;
        area.mask = kBlockLayer;
        // Added after the area, because the option's Awake looks for one on its own node when
        // myArea is still unset.
        auto& option = card.Add<GameSequence_Option>();
        option.oName = name.Get<rt::Text>();
        option.myArea = &area;
        // The order here is the order of dealing: a round of five titles shows cards 0 to 4 and
        // hides the others.
        ctrl._AllSongOptionsOBJ.push_back(&option);
    }
    // Inside the card container, so the hint leaves the screen together with the cards on submit.
    UILabel(cards, {.name = "TxtHint",
                    .text = gamekit::GameText("Game/Sequence_Hint"),
                    .anchor = {0.5f, 1},
                    .pos = {0, kHintY},
                    .size = {640, 60},
                    .fontSize = look::kSmallSize,
                    .color = look::kTextDim});
}

// Takes the same part of the screen as the cards; ClickSubmit hides the card container and shows
// this one.
void BuildCheck(rt::Node& play, Control& ctrl) {
    rt::Node& check = play.AddUIChild("_CTNScoreCheck");
    check.Stretch();
    ctrl._CTNScoreCheck = &check;
    rt::Node& hearts = check.AddUIChild("_CTNHeart");
    // The width is one step of 76 for each of the five hearts, with centres at 38, 114 and on to
    // 342. It has to grow with kHearts.
    hearts.Place({0.5f, 1}, {0, -850}, {5 * 76.0f, 72});
    ctrl._CTNHeart = &hearts;
    for (int i = 0; i < kHearts; ++i) {
        // The dim heart stays and the lit one is its child. ShowHearts hides only the child, so a
        // lost life uncovers the dim heart in the same place.
        rt::Node& slot = UILabel(hearts, {.name = "ImgHeartOff" + std::to_string(i),
                                          .text = "\u2665",
                                          .anchor = {0, 0.5f},
                                          .pos = {38 + 76.0f * float(i), 0},
                                          .size = {72, 72},
                                          .fontSize = 60,
                                          .color = look::kStarOff});
        rt::Node& heart = UILabel(slot, {.name = "_HeartBOJ" + std::to_string(i),
                                         .text = "\u2665",
                                         .size = {72, 72},
                                         .fontSize = 60,
                                         .color = look::kAccent});
        // Added left to right, so with three lives left the first three are lit and the hearts go
        // out from the right.
        ctrl._HeartBOJs.push_back(&heart);
    }
    ctrl._TxtResultScore = UILabel(check, {.name = "_TxtResultScore",
                                           .anchor = {0.5f, 1},
                                           .pos = {0, -940},
                                           .size = {600, 64},
                                           .fontSize = look::kHeadingSize,
                                           .color = look::kGold})
                               .Get<rt::Text>();
    // Taller than the score line, since RunJudging writes two lines here: the share of right
    // titles and the completion bonus.
    ctrl._TxtResultBonus =
        UILabel(
            check,
            {.name = "_TxtResultBonus", .anchor = {0.5f, 1}, .pos = {0, -1040}, .size = {620, 110}})
            .Get<rt::Text>();
    // Being inside the check view does not hide it during judging, so it is switched off by itself
    // as well and comes on only when RunJudging ends with a round left to play.
    ctrl._BTNNextRound = &UIButton(check, {.name = "_BTNNextRound",
                                           .label = gamekit::GameText("Game/Sequence_NextRound"),
                                           .anchor = {0.5f, 1},
                                           .pos = {0, -1160},
                                           .size = {380, 100},
                                           .onClick = [&ctrl] { ctrl.CreatANewRound(); },
                                           .fontSize = look::kHeadingSize - 4});
}
}  // namespace

// The controller is made first because the builders below store their nodes in it and bind their
// buttons to it. It sits above everything they build, so the references in their callbacks point
// to an object higher in the same tree.
void BuildSequenceScene(rt::Node& root) {
    rt::Node& canvas = gamekit::GameCanvas(root, "CTNGame");
    UIBackground(canvas);
    rt::Node& ctrlNode = canvas.AddUIChild("GameSequence_Control");
    ctrlNode.Stretch();
    auto& ctrl = ctrlNode.Add<GameSequence_Control>();
    for (rt::Color c : kBlockColors) ctrl._CLForBlock.push_back(c);
    // Handed over as a function and not run here: blocks are made as rounds need them, the first
    // ones when the first round is laid out.
    ctrl._PRFBlock = MakeBlock;

    rt::Node& play = ctrlNode.AddUIChild("_PlayUI");
    play.Stretch();
    ctrl._PlayUI = &play;
    ctrl._TxtRoundCounter = UILabel(play, {.name = "_TxtRoundCounter",
                                           .anchor = {0.5f, 1},
                                           .pos = {0, kRoundY},
                                           .size = {500, 56},
                                           .fontSize = look::kHeadingSize,
                                           .color = look::kGold})
                                .Get<rt::Text>();
    // The cards come after the board so that they are drawn over it, and a dragged card passes
    // above the blocks and not behind them.
    BuildBoard(play, ctrl);
    BuildControls(play, ctrl);
    BuildCards(play, ctrl);
    BuildCheck(play, ctrl);
    // Must come last, as it switches off containers and buttons that the builders above have just
    // stored. LayOutRound turns on the ones naming needs once the songs are there.
    ctrl.AllContainerToHide();
}
