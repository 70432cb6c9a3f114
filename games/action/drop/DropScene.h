#pragma once
namespace rt {
class Node;
}
// Builds the Drop game's scene (GAME_0_2) under the scene root.
void BuildDropScene(rt::Node& root);
