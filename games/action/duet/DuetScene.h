#pragma once
namespace rt {
class Node;
}
// Builds the Duet game's scene (GAME_0_1) under the scene root.
void BuildDuetScene(rt::Node& root);
