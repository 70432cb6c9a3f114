#pragma once
namespace rt {
class Node;
}
// Builds the Heart game's scene (GAME_0_4) under the scene root.
void BuildHeartScene(rt::Node& root);
