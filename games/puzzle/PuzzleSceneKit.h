#pragma once
// The pieces of scene data every puzzle game has: the pre-stage panel, the completion panel,
// a loading cover, and the row of labels at the top of the play screen. Layout values are in
// canvas units (720 x 1280); the overlay keeps the top 150 units (back-home button, coins) and,
// in games with lives, the bottom 130 (hearts).
#include <functional>
#include <string>

#include "app/ui/AppWidgets.h"
#include "games/frame/GameSceneKit.h"
#include "games/frame/SceneData.h"
#include "runtime/core/Math.h"

namespace rt {
class Image;
class Node;
class Text;
}  // namespace rt

class LetterBoard;
class PuzzleStageFrame;
class QuizOptions;
struct PuzzleHelpPair;

namespace puzzlekit {

inline constexpr rt::Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f};
inline constexpr float kOverlayTop = gamekit::kOverlayBand;
inline constexpr float kHeartsBar = 130;

// What every puzzle scene opens with: the canvas "Canvas" with the app's background and the
// stretched play screen "_PlayUI" (set on the frame).
struct StageScreen {
    rt::Node& canvas;
    rt::Node& play;
};
StageScreen BuildStageScreen(rt::Node& root, PuzzleStageFrame& frame);

// A full-screen blocker named `name` holding a centred panel; returns the panel.
rt::Node& Dialog(rt::Node& parent, const std::string& name, rt::Vec2 size,
                 Handed<rt::Node>* modalOut);

struct PlayScreen {
    rt::Node& canvas;
    rt::Node& play;
    rt::Text* label;
};
// The scene's canvas with the app's backdrop, the play screen "_PlayUI" stretched over it (held
// by frame._PlayUI) and the stage label `labelName` in the header between the overlay's controls.
PlayScreen BuildPlayScreen(rt::Node& root, PuzzleStageFrame& frame, const std::string& labelName);

// Title, picture, "LEVEL n" and the start control (CheckCurrentStage(true)); with lineUp also
// the members' faces and names, for the games that ask for a member.
void BuildPregame(rt::Node& canvas, PuzzleStageFrame& frame, const std::string& nameTerm,
                  const std::string& iconPath, bool lineUp = false);

struct CompletionPanel {
    rt::Node* panel = nullptr;
    rt::Image* photo = nullptr;
    rt::Node* buttons = nullptr;  // a row at the bottom of the panel for the game's controls
    rt::Node* next = nullptr;     // NEXT, in the middle of the row while it is alone there
    rt::Node* info = nullptr;     // a row under the photo, when one was asked for
};
// "Stage completed!", the finished photo, the coin bonus (frame.txtBonusCoin), and a NEXT
// control (CheckCurrentStage(true)) in the middle of the button row. A non-zero infoHeight
// adds a row of that height under the photo (out.info), so that a caption covers none of it.
CompletionPanel BuildCompletion(rt::Node& canvas, PuzzleStageFrame& frame, rt::Vec2 photoSize,
                                float infoHeight = 0);
// A game's own control at the left of the completion row, in capitals like NEXT, which moves
// to the right of it.
rt::Node& AddCompletionButton(CompletionPanel& done, ButtonDef def);

// A dim panel with a turning ring and the loading text, shown while a photo downloads.
rt::Node& LoadingCover(rt::Node& parent, const std::string& name, rt::Vec2 anchor, rt::Vec2 pos,
                       rt::Vec2 size);

// A button with a label and a coin price at its right end.
rt::Node& PriceButton(rt::Node& parent, const std::string& name, const std::string& label,
                      int price, rt::Vec2 anchor, rt::Vec2 pos, rt::Vec2 size,
                      std::function<void()> onClick);

struct HelpButtonDef {
    std::string name;   // the node, named after the click operation it calls
    std::string label;  // shown text
    int price = 0;
    std::function<void()> onClick;
};
// The slide-out help pair under a container "_CTNHelp" stretched over parent: the left and
// right buttons (`_BTNHelpLeft`, `_BTNHelpRight`, buttonY from the bottom) wait just outside
// their edges, and the round help control "ClickOnShowHelp" at togglePos (from the bottom
// centre) slides them in and out. Fills pair's fields and positions; returns the container.
rt::Node& HelpPair(rt::Node& parent, PuzzleHelpPair& pair, float buttonY, rt::Vec2 togglePos,
                   HelpButtonDef left, HelpButtonDef right, std::function<void()> onToggle);

// Answer buttons "Answer0".. in a grid of `columns` centred at pos (from the parent's top
// centre), in the shape QuizOptions expects: each with "Text", "Correct" and "Wrong".
QuizOptions& OptionGrid(rt::Node& parent, const std::string& name, rt::Vec2 pos, int count,
                        int columns, rt::Vec2 buttonSize, float gap);

// The letter board of the word puzzles in parent: "_CTNPlayArea" (hidden) with the answer
// lines (up to three of eleven 50-unit slots) from answersTop and the tiles (eight a row) from
// tilesTop, both below parent's top, and the pools of 50 items and 10 lines in a hidden
// "_CTNForPool" under poolParent.
LetterBoard& LetterBoardArea(rt::Node& parent, rt::Node& poolParent, float answersTop,
                             float tilesTop);

}  // namespace puzzlekit
