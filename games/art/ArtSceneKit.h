#pragma once
// Layout pieces that the art-game scenes share beside the game kit (games/frame): the pre-game
// panel, the title option panel in the shape QuizOptions expects, fill bars and marks. Positions
// follow Node::Place: an anchor of the parent's rect (0..1) and the offset of the node's centre
// from it, in canvas units (720 x 1280, y up).
#include <functional>
#include <string>

#include "runtime/core/Math.h"

namespace rt {
class Image;
class Node;
class Text;
}  // namespace rt

class QuizOptions;
class TimerControl;

namespace artkit {

// Right and wrong marks, used by every art game.
inline constexpr rt::Color kRight = rt::Color::Hex(0x2FBF71);
inline constexpr rt::Color kWrong = rt::Color::Hex(0xE5484D);
inline constexpr const char* kRightGlyph = "\u2713";
inline constexpr const char* kWrongGlyph = "\u2717";
// The pre-game panel "_Pregame": the game's icon and title, its instruction and the start
// button "ClickStartGame", centred in parent.
rt::Node& PregamePanel(rt::Node& parent, int gameId, const std::string& title,
                       const std::string& instruction, std::function<void()> onStart);
// Buttons "Answer0".."Answer<count-1>" stacked from the top of a node centred at pos (from the
// parent's top centre), each with the children "Text", "Correct" and "Wrong".
QuizOptions& OptionPanel(rt::Node& parent, const std::string& name, float topY, int count,
                         rt::Vec2 buttonSize, float gap);
// A rounded track with a horizontal fill child ("Fill"); returns the fill.
rt::Image& FillBar(rt::Node& parent, const std::string& name, rt::Vec2 anchor, rt::Vec2 pos,
                   rt::Vec2 size, rt::Color fill, rt::Color track);
// One of the two pills under the overlay's top row (side -1 left, 1 right): a caption and a
// value label named `name`, which it returns.
rt::Text& StatPill(rt::Node& parent, const std::string& name, int side, const std::string& caption,
                   const std::string& value);
// A round mark (a tinted disc with a glyph child "Glyph"), raycasts off.
rt::Node& MarkDisc(rt::Node& parent, const std::string& name, rt::Vec2 anchor, rt::Vec2 pos,
                   float size, rt::Color color, const std::string& glyph);

// The round countdown of the quiz games: a ring that empties (a TimerControl with a radial
// fill) and the seconds in its middle, on a child of parent named `name`, filling it.
TimerControl& RadialClock(rt::Node& parent, const std::string& name, float size, float ring,
                          const std::string& startText);

}  // namespace artkit
