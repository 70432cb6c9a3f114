#pragma once
namespace rt {
class Node;
}
// Builds the Planet game's scene (GAME_0_6) under the scene root.
void BuildPlanetScene(rt::Node& root);
