/*
 * Builds the node trees that puzzle scenes share and leaves pointers to their parts in the frame,
 * help pair or letter board that drives them afterwards. The stage screen comes first, because the
 * dialogs, covers and boards are hung under nodes that it or its caller supplies. Panels that
 * belong to a later moment are built complete but inactive, so showing one is just a SetActive
 * call. The start and NEXT controls hold the frame by reference and both end in
 * CheckCurrentStage(true), so the frame must live as long as those buttons. Positions are worked
 * out from the sizes passed in, with y growing upwards, so a change to one height shifts the rows
 * below it.
 */
#include "games/puzzle/PuzzleSceneKit.h"

#include <algorithm>

#include "app/ui/AppWidgets.h"
#include "app/ui/MemberLineUp.h"
#include "core/LetterBoard.h"
#include "core/MyUtilities.h"
#include "core/QuizOptions.h"
#include "economy/UpperText.h"
#include "games/frame/GameSceneKit.h"
#include "games/puzzle/PuzzleHelpPair.h"
#include "games/puzzle/PuzzleStageFrame.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/GridLayout.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/VerticalLayout.h"

namespace puzzlekit {

// The background is added before the play node, which keeps the play screen on top of it. The
// returned references and frame._PlayUI point at nodes of the tree under root, so they are valid
// as long as that tree is.
StageScreen BuildStageScreen(rt::Node& root, PuzzleStageFrame& frame) {
    rt::Node& canvas = rt::MakeCanvas(root, "Canvas");
    UIBackground(canvas);
    rt::Node& play = canvas.AddUIChild("_PlayUI");
    play.Stretch();
    frame._PlayUI = &play;
    return {canvas, play};
}

namespace {
// Colours of the marks that OptionGrid lays on each answer button.
constexpr rt::Color kRight = rt::Color::Hex(0x2FBF71);
constexpr rt::Color kWrong = rt::Color::Hex(0xE5484D);
}  // namespace

// Two different nodes come out of this: the return value is the panel to fill, while modalOut
// receives the blocker around it. Show and hide a dialog through the blocker, since hiding the
// panel alone would leave the blocker over the screen. modalOut may be null when the caller has no
// need of it.
rt::Node& Dialog(rt::Node& parent, const std::string& name, rt::Vec2 size,
                 Handed<rt::Node>* modalOut) {
    rt::Node& modal = UIModal(parent, name);
    if (modalOut) *modalOut = &modal;
    return UIPanel(modal, {.name = "CTNPanel", .size = size, .color = look::kPanel});
}

PlayScreen BuildPlayScreen(rt::Node& root, PuzzleStageFrame& frame, const std::string& labelName) {
    auto [canvas, play] = BuildStageScreen(root, frame);
    rt::Node& level = UILabel(play, {.name = labelName,
                                     .anchor = kTop,
                                     .pos = {0, -56},
                                     .size = {300, 56},
                                     .fontSize = look::kHeadingSize,
                                     .color = look::kGold});
    // The label is handed back as its Text component rather than its node, so that a game can set
    // the stage text directly.
    PlayScreen out{canvas, play, level.Get<rt::Text>()};
    out.label->bold = true;
    return out;
}

void BuildPregame(rt::Node& canvas, PuzzleStageFrame& frame, const std::string& nameTerm,
                  const std::string& iconPath, bool lineUp) {
    // With the line-up the card grows by its row and the icon gives up some of its room.
    const float lineUpH = lineUp ? 130 : 0, iconSize = lineUp ? 160 : 230;
    // The card is 600 x 640 without the line-up and 660 x 770 with it. Dialog fills frame._Pregame
    // here, which the last line of this function relies on.
    rt::Node& panel =
        Dialog(canvas, "_Pregame", {lineUp ? 660.0f : 600.0f, 640 + lineUpH}, &frame._Pregame);
    UILabel(panel, {.name = "TxtGameName",
                    .term = nameTerm,
                    .anchor = kTop,
                    .pos = {0, -70},
                    .size = {540, 80},
                    .fontSize = look::kTitleSize});
    // Adding half the icon's size keeps its upper edge 135 below the card's top at either size:
    // the centre is at -250 for 230 and at -215 for 160.
    UIPicture(panel, {.name = "ImgGameIcon",
                      .path = iconPath,
                      .anchor = kTop,
                      .pos = {0, -135 - iconSize / 2},
                      .size = {iconSize, iconSize}});
    // The centre lies 55 below the icon's lower edge, at -420 or -350. The text starts empty
    // because CheckCurrentStage writes the stage label each time it shows this panel.
    rt::Node& level = UILabel(panel, {.name = "_TxtPregameLevel",
                                      .text = "",
                                      .anchor = kTop,
                                      .pos = {0, -190 - iconSize},
                                      .size = {500, 60},
                                      .fontSize = look::kHeadingSize,
                                      .color = look::kGold});
    // With the line-up the centre is at -240 - 160 - 65 = -465, so the faces reach from 407 to 523
    // below the top. That clears the level label, which ends at 380, and the start button, whose
    // upper edge is at 628 on the 770 card.
    if (lineUp)
        UIMemberLineUp(
            panel, {.anchor = kTop, .pos = {0, -240 - iconSize - lineUpH / 2}, .size = {620, 116}});
    level.Get<rt::Text>()->bold = true;
    frame._TxtPregameLevel = level.Get<rt::Text>();
    UIButton(panel, {.name = "ClickStartGame",
                     .term = "App/Start",
                     .anchor = kBottom,
                     .pos = {0, 90},
                     .size = {420, 104},
                     .onClick = [&frame] { frame.CheckCurrentStage(true); }});
    // Stays hidden until CheckCurrentStage(false) finds a stage to offer.
    frame._Pregame->SetActive(false);
}

namespace {
// Shared by BuildCompletion and AddCompletionButton, so that NEXT keeps its size when it is moved
// aside.
constexpr rt::Vec2 kCompletionButton{270, 96};
}  // namespace

CompletionPanel BuildCompletion(rt::Node& canvas, PuzzleStageFrame& frame, rt::Vec2 photoSize,
                                float infoHeight) {
    CompletionPanel out;
    // The extra 20 is the spacing around the info row: 12 above it and the rest below. A height of
    // 60 takes 80 from the panel, and zero takes nothing.
    const float infoRow = infoHeight > 0 ? infoHeight + 20 : 0;
    // Of the fixed 380, 130 lies above the photo for the title and 250 below it for the bonus and
    // the buttons. A photo 500 high with an info row of 60 gives 500 + 80 + 380 = 960.
    const float height = photoSize.y + infoRow + 380;
    rt::Node& panel = Dialog(canvas, "_CTNCompletion", {640, height}, &frame._CTNCompletion);
    out.panel = &panel;
    UILabel(panel, {.name = "TxtStageCompleted",
                    .term = "App/StageCompleted",
                    .anchor = kTop,
                    .pos = {0, -64},
                    .size = {580, 76},
                    .fontSize = look::kTitleSize,
                    .color = look::kGold});
    rt::Node& photo = panel.AddUIChild("_CPLPhoto");
    // The photo's upper edge stays 130 below the panel's top for any height, because the centre
    // moves down by half of it. The info row and the bonus below are measured from the same 130.
    photo.Place(kTop, {0, -130 - photoSize.y / 2}, photoSize);
    out.photo = &photo.Add<rt::Image>(look::kCard);
    out.photo->raycastTarget = false;
    out.photo->preserveAspect = true;
    // Without an info row out.info stays null, so a caller that passed no height must not use it.
    if (infoRow > 0) {
        out.info = &panel.AddUIChild("CTNInfoRow");
        out.info->Place(kTop, {0, -130 - photoSize.y - 12 - infoHeight / 2},
                        {photoSize.x, infoHeight});
    }

    // Adding infoRow pushes the bonus down by as much as the panel grew, so its centre stays 210
    // above the panel's bottom. The radius of 36 is half the height, which rounds the ends fully.
    rt::Node& bonus = UIPanel(panel, {.name = "CTNBonusCoin",
                                      .anchor = kTop,
                                      .pos = {0, -170 - photoSize.y - infoRow},
                                      .size = {220, 72},
                                      .color = look::kCard,
                                      .radius = 36});
    UIPicture(bonus, {.name = "ImgCoin",
                      .path = "PICTURES/Coin.png",
                      .anchor = {0, 0.5f},
                      .pos = {50, 0},
                      .size = {54, 54},
                      .fallback = look::kGold});
    // The text here is a placeholder: ShowCompletionPanel writes the real bonus before the panel
    // is shown.
    frame.txtBonusCoin = UILabel(bonus, {.name = "txtBonusCoin",
                                         .text = "+5",
                                         .anchor = kCentre,
                                         .pos = {28, 0},
                                         .size = {130, 60},
                                         .fontSize = 38,
                                         .color = look::kGold})
                             .Get<rt::Text>();

    rt::Node& row = panel.AddUIChild("CTNButtons");
    row.Place(kBottom, {0, 80}, {580, 100});
    out.buttons = &row;
    // NEXT is centred for the case where it is the row's one control. Its node is kept in out.next
    // so that AddCompletionButton can move it later.
    out.next = &UIButton(row, {.name = "ClickNextLevel",
                               .term = "App/Next",
                               .anchor = kCentre,
                               .size = kCompletionButton,
                               .onClick = [&frame] { frame.CheckCurrentStage(true); }});
    frame._CTNCompletion->SetActive(false);
    return out;
}

// Takes a panel filled by BuildCompletion, as both done.next and done.buttons are used without a
// check. The place on the left is fixed, so a second call would put its button on top of the
// first.
rt::Node& AddCompletionButton(CompletionPanel& done, ButtonDef def) {
    // Two controls share the 580 row: 290 and 270 wide with a gap of 20.
    done.next->Place({1, 0.5f}, {-kCompletionButton.x / 2, 0}, kCompletionButton);
    // In the capitals of NEXT beside it (the scene is rebuilt when the language changes).
    if (!def.term.empty()) {
        // The term is translated here and then cleared, so that the definition carries just the
        // capitals and not a term that stands for the text in its usual case.
        def.label = UpperText(MyUtilities::TranslatedString(def.term));
        def.term.clear();
    }
    // Whatever anchor, position and size the caller put in def are overwritten, since the row
    // decides the layout.
    def.anchor = {0, 0.5f};
    def.pos = {145, 0};
    def.size = {290, kCompletionButton.y};
    return UIButton(*done.buttons, def);
}

// Returned hidden: the caller shows it when a download starts, and TakePhoto hides the cover it is
// given once the photo is there.
rt::Node& LoadingCover(rt::Node& parent, const std::string& name, rt::Vec2 anchor, rt::Vec2 pos,
                       rt::Vec2 size) {
    rt::Node& cover = UIPanel(parent, {.name = name,
                                       .anchor = anchor,
                                       .pos = pos,
                                       .size = size,
                                       .color = look::kPanel,
                                       .radius = 18});
    // The ring reaches from 78 above the centre to 18 below it and the text from 35 to 85 below,
    // so a cover needs a height of about 170 to hold both.
    UISpinner(cover, {.name = "ImgSpinner", .pos = {0, 30}, .size = 96});
    UILabel(cover, {.name = "TxtLoading",
                    .term = "Common/Loading",
                    .pos = {0, -60},
                    .size = {size.x - 40, 50},
                    .color = look::kTextDim});
    cover.SetActive(false);
    return cover;
}

rt::Node& PriceButton(rt::Node& parent, const std::string& name, const std::string& label,
                      int price, rt::Vec2 anchor, rt::Vec2 pos, rt::Vec2 size,
                      std::function<void()> onClick) {
    rt::Node& b = UIButton(parent, {.name = name,
                                    .anchor = anchor,
                                    .pos = pos,
                                    .size = size,
                                    .color = look::kAccentAlt,
                                    .onClick = std::move(onClick)});
    // The label runs from 15 to size.x - 105 and the price plate starts at size.x - 104, so they
    // meet without overlapping. At a width of 290 that is 15 to 185, then 186 to 282. The width
    // must exceed 120 to leave the label any room.
    UILabel(b, {.name = "Text",
                .text = label,
                .anchor = {0, 0.5f},
                .pos = {(size.x - 110) / 2 + 10, 0},
                .size = {size.x - 120, size.y - 10},
                .fontSize = look::kButtonSize});
    rt::Node& price_ = UIPanel(b, {.name = "CTNPrice",
                                   .anchor = {1, 0.5f},
                                   .pos = {-56, 0},
                                   .size = {96, size.y - 24},
                                   .color = look::kPanel.WithAlpha(0.6f),
                                   .radius = (size.y - 24) / 2});
    // The plate must not catch touches, or a tap on the price would miss the button underneath.
    price_.Get<rt::Image>()->raycastTarget = false;
    // Set 10 right of the plate's centre to leave room for the coin at its left end.
    UILabel(price_, {.name = "TxtPrice",
                     .text = std::to_string(price),
                     .anchor = kCentre,
                     .pos = {10, 0},
                     .size = {60, size.y - 30},
                     .fontSize = look::kSmallSize + 4,
                     .color = look::kGold});
    UIPicture(price_, {.name = "ImgCoin",
                       .path = "PICTURES/Coin.png",
                       .anchor = {0, 0.5f},
                       .pos = {20, 0},
                       .size = {30, 30},
                       .fallback = look::kGold});
    return b;
}

rt::Node& HelpPair(rt::Node& parent, PuzzleHelpPair& pair, float buttonY, rt::Vec2 togglePos,
                   HelpButtonDef left, HelpButtonDef right, std::function<void()> onToggle) {
    constexpr rt::Vec2 kButton{290, 84};
    // The container covers the whole parent, so the corner anchors used below are the parent's own
    // corners.
    rt::Node& box = parent.AddUIChild("_CTNHelp");
    box.Stretch();
    // Centred half a width outside its edge: with x at -145 the left button covers -290 to 0,
    // touching the edge from outside. The right one mirrors it.
    pair._BTNHelpLeft = &PriceButton(box, left.name, left.label, left.price, {0, 0},
                                     {-kButton.x / 2, buttonY}, kButton, std::move(left.onClick));
    pair._BTNHelpRight = &PriceButton(box, right.name, right.label, right.price, {1, 0},
                                      {kButton.x / 2, buttonY}, kButton, std::move(right.onClick));
    rt::Node& toggle = UIButton(box, {.name = "ClickOnShowHelp",
                                      .label = "?",
                                      .anchor = kBottom,
                                      .pos = togglePos,
                                      .size = {92, 92},
                                      .color = look::kGold,
                                      .onClick = std::move(onToggle),
                                      .fontSize = look::kHeadingSize});
    // A radius of 46 is half of 92, which turns the square button into a circle.
    toggle.Get<rt::Image>()->SetSprite(RoundedSprite(92, 92, 46));
    if (rt::Node* t = toggle.Find("Text")) t->Get<rt::Text>()->color = look::kPanel;
    // Comes last, when pair already holds both buttons at their outside places.
    pair.SetUp();
    return box;
}

// The grid fills row by row from the upper left, and the number in a button's name is its index in
// that order. columns must be above zero, as it is a divisor.
QuizOptions& OptionGrid(rt::Node& parent, const std::string& name, rt::Vec2 pos, int count,
                        int columns, rt::Vec2 buttonSize, float gap) {
    // Rounds up, so a part-filled last row still gets its height: 5 answers in 2 columns make 3
    // rows.
    const int rows = (count + columns - 1) / columns;
    const rt::Vec2 size{columns * buttonSize.x + (columns - 1) * gap,
                        rows * buttonSize.y + (rows - 1) * gap};
    rt::Node& panel = parent.AddUIChild(name);
    panel.Place(kTop, pos, size);
    auto& options = panel.Add<QuizOptions>();
    for (int i = 0; i < count; ++i) {
        // Positions are relative to the grid's centre. With 2 columns, 2 rows, buttons of 300 x
        // 100 and a gap of 20, the grid is 620 x 220, so the columns lie at -160 and 160 and the
        // rows at 60 and -60.
        const int c = i % columns, r = i / columns;
        const rt::Vec2 at{(c + 0.5f) * buttonSize.x + c * gap - size.x / 2,
                          size.y / 2 - (r + 0.5f) * buttonSize.y - r * gap};
        rt::Node& b = UIButton(panel, {.name = "Answer" + std::to_string(i),
                                       .anchor = kCentre,
                                       .pos = at,
                                       .size = buttonSize,
                                       .color = look::kCard});
        // Both marks are made hidden and as large as the button, so showing one recolours the
        // whole answer. They are added before the label, which keeps the text above them. The
        // radius is capped at half the height for low buttons.
        for (bool right : {true, false}) {
            rt::Node& mark = UIPanel(b, {.name = right ? "Correct" : "Wrong",
                                         .size = buttonSize,
                                         .color = right ? kRight : kWrong,
                                         .radius = std::min(look::kRadius, buttonSize.y * 0.5f)});
            mark.Get<rt::Image>()->raycastTarget = false;
            mark.SetActive(false);
        }
        rt::Node& label = UILabel(b, {.name = "Text",
                                      .text = "",
                                      .anchor = kCentre,
                                      .pos = {0, 0},
                                      .size = {buttonSize.x - 28, buttonSize.y - 14},
                                      .fontSize = look::kButtonSize - 2});
        label.Get<rt::Text>()->rich = false;  // answers are content, shown as they are
    }
    return options;
}

// --- the letter board ---------------------------------------------------------------------

namespace {
constexpr int kItems = 50, kLines = 10;
constexpr float kLineGap = 8, kSlotGap = 4;
constexpr float kTile = 74, kTileGap = 8;
const rt::Color kSlot = rt::Color::Hex(0x4A4290), kTileColor = look::kGold;

// The pool node is inactive, so the items and lines parked under it stay invisible. The board
// receives plain pointers to them, so the pool's nodes must live as long as the board uses them.
void BuildLetterPools(rt::Node& canvas, LetterBoard& board) {
    rt::Node& pool = canvas.AddUIChild("_CTNForPool");
    pool.Place(kCentre, {0, 0}, {10, 10});
    pool.SetActive(false);
    board._CTNForPool = &pool;
    for (int i = 0; i < kItems; ++i) {
        rt::Node& n = UIPanel(
            pool, {.name = "_PRFItem", .size = {kTile, kTile}, .color = kTileColor, .radius = 12});
        auto& item = n.Add<LetterBoardItem>();
        item._GControl = &board;
        item.myImage = n.Get<rt::Image>();
        // The two colour lists go together by index: first the look of a slot, then that of a
        // tile. Items are created in the tile look.
        item._CLForType = {kSlot, kTileColor};
        item._CLForText = {look::kText, look::kPanel};
        // The button sits on the same node as the item whose reference it captures, so the two
        // share a lifetime.
        item.myButton = &n.Add<rt::Button>([&item] { item.ClickOnMe(); });
        rt::Node& label = UILabel(n, {.name = "myText",
                                      .size = {kTile - 8, kTile - 8},
                                      .fontSize = look::kHeadingSize,
                                      .color = look::kPanel});
        label.Get<rt::Text>()->bold = true;
        item.myText = label.Get<rt::Text>();
        board._PoolItem.push_back(&item);
    }
    for (int i = 0; i < kLines; ++i) {
        rt::Node& line = pool.AddUIChild("_PRFLine");
        // Eleven slots of 50 with gaps of 4 take 590, which fits the width of 660. Shorter lines
        // are centred by the grid.
        line.Place(kTop, {0, 0}, {660, LetterBoardItem::kSlotSize});
        auto& grid = line.Add<rt::GridLayout>();
        grid.cellSize = {LetterBoardItem::kSlotSize, LetterBoardItem::kSlotSize};
        grid.spacing = {kSlotGap, 0};
        grid.columns = 11;
        grid.childAlignment = rt::ChildAlignment::UpperCenter;
        board._PoolLine.push_back(&line);
    }
}
}  // namespace

LetterBoard& LetterBoardArea(rt::Node& parent, rt::Node& poolParent, float answersTop,
                             float tilesTop) {
    rt::Node& area = parent.AddUIChild("_CTNPlayArea");
    area.Stretch();
    auto& board = area.Add<LetterBoard>();
    board._CTNPlayArea = &area;
    rt::Node& answers = area.AddUIChild("_RChaContainer");
    // Room for three lines and the two gaps between them: 3 * 50 + 2 * 8 = 166. With answersTop at
    // 200 the centre is at -283.
    const float answersHeight = 3 * LetterBoardItem::kSlotSize + 2 * kLineGap;
    answers.Place(kTop, {0, -answersTop - answersHeight / 2}, {660, answersHeight});
    auto& stack = answers.Add<rt::VerticalLayout>();
    stack.spacing = kLineGap;
    board._RChaContainer = &answers;
    rt::Node& tiles = area.AddUIChild("_RLetterContainer");
    // Eight tiles across and four down: 8 * 74 + 7 * 8 = 648 wide and 4 * 74 + 3 * 8 = 320 high.
    const float tilesWidth = 8 * kTile + 7 * kTileGap, tilesHeight = 4 * kTile + 3 * kTileGap;
    tiles.Place(kTop, {0, -tilesTop - tilesHeight / 2}, {tilesWidth, tilesHeight});
    auto& grid = tiles.Add<rt::GridLayout>();
    grid.cellSize = {kTile, kTile};
    grid.spacing = {kTileGap, kTileGap};
    grid.columns = 8;
    grid.childAlignment = rt::ChildAlignment::UpperCenter;
    board._RLetterContainer = &tiles;
    area.SetActive(false);
    // The board must exist by now, because each pooled item keeps a pointer back to it.
    BuildLetterPools(poolParent, board);
    return board;
}

}  // namespace puzzlekit
