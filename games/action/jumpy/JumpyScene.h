#pragma once
namespace rt {
class Node;
}
// Builds the Jumpy game's scene (GAME_0_8) under the scene root.
void BuildJumpyScene(rt::Node& root);
