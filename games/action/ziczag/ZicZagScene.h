#pragma once
namespace rt {
class Node;
}
// Builds the ZicZag game's scene (GAME_0_5) under the scene root.
void BuildZicZagScene(rt::Node& root);
