#pragma once
namespace rt {
class Node;
}
// The scene data of spot the difference ("GAME_2_0").
void BuildDiffScene(rt::Node& root);
