#pragma once
// Layout pieces of the two-player scenes: the halves (the upper one turned by 180 degrees so
// the player opposite reads it the right way up), the pre-game halves with their ready
// toggles, and the controls between the halves (home, play again). Canvas 720 x 1280, y up.
#include <array>
#include <string>

#include "games/multi/MultiGame.h"
#include "runtime/core/Math.h"
#include "runtime/core/Node.h"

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
// The group's line-up on both halves of the pre-game panel, between the instruction (made
// shorter for it) and the ready toggle: for the games that ask for a member.
void AddLineUp(MultiGame& ctrl);
// The strip between the halves: the home control "BtnHome" and "_BTNPlayAgain".
void MiddleControls(rt::Node& parent, MultiGame& ctrl);

// The canvas "CTNGame" with the app's backdrop and the stretched node of the controller.
rt::Node& ControllerNode(rt::Node& root, const std::string& name);
// The stretched play screen "_PlayUI" of ctrl, for both halves.
rt::Node& PlayScreen(rt::Node& ctrlNode, MultiGame& ctrl);
// The pre-game panel with the game's title and instruction terms and the middle controls
// over the halves; everything but the pre-game panel hidden.
void FinishScene(rt::Node& ctrlNode, MultiGame& ctrl, const std::string& titleTerm,
                 const std::string& instructionTerm);

// A two-player scene: the controller `Control` on its node `ctrlName`, its halves
// `_PLAYERs[pid]` made by buildHalf(playScreen, pid), the pre-game panel and the controls.
template <class Control, class BuildHalf>
Control& MultiScene(rt::Node& root, const std::string& ctrlName, const std::string& titleTerm,
                    const std::string& instructionTerm, BuildHalf buildHalf) {
    rt::Node& ctrlNode = ControllerNode(root, ctrlName);
    auto& ctrl = ctrlNode.Add<Control>();
    rt::Node& play = PlayScreen(ctrlNode, ctrl);
    for (int p = 0; p < MultiGame::kPlayers; ++p) ctrl._PLAYERs[size_t(p)] = &buildHalf(play, p);
    FinishScene(ctrlNode, ctrl, titleTerm, instructionTerm);
    return ctrl;
}

}  // namespace multikit
