#pragma once
// Layout pieces of the two-player scenes: the halves (the upper one turned by 180 degrees so
// the player opposite reads it the right way up), the pre-game halves with their ready
// toggles, and the controls between the halves (home, play again). Canvas 720 x 1280, y up.
#include <array>
#include <string>

#include "runtime/core/Math.h"

namespace rt {
class Node;
}
class MultiGame;

namespace multikit {

inline constexpr float kHalfHeight = 590;  // each half; the strip between them holds controls
inline constexpr float kWidth = 720;
inline constexpr std::array<rt::Color, 2> kPlayerColor{rt::Color::Hex(0xFF5C8A),
                                                       rt::Color::Hex(0x2EC4B6)};

// Player pid's half under parent: player 0 the lower half, player 1 the upper one, turned.
rt::Node& PlayerHalf(rt::Node& parent, const std::string& name, int pid);
// The pre-game panel "_Pregame" with both halves: the game's title and instruction and the
// ready toggle "ClickPreReady<pid>" holding the indicators "_PNot<pid>" and "_PReady<pid>".
rt::Node& PregamePanel(rt::Node& parent, MultiGame& ctrl, const std::string& title,
                       const std::string& instruction);
// The strip between the halves: the home control "BtnHome" and "_BTNPlayAgain".
void MiddleControls(rt::Node& parent, MultiGame& ctrl);

}  // namespace multikit
