#pragma once
namespace rt {
class Node;
}
// Builds the Round game's scene (GAME_0_0) under the scene root.
void BuildRoundScene(rt::Node& root);
