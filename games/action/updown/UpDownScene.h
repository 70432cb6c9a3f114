#pragma once
namespace rt {
class Node;
}
// Builds the UpDown game's scene (GAME_0_3) under the scene root.
void BuildUpDownScene(rt::Node& root);
