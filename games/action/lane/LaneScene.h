#pragma once
namespace rt {
class Node;
}
// Builds the Lane game's scene (GAME_0_7) under the scene root.
void BuildLaneScene(rt::Node& root);
