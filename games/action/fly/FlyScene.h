#pragma once
namespace rt {
class Node;
}
// Builds the Fly game's scene (GAME_0_9) under the scene root.
void BuildFlyScene(rt::Node& root);
