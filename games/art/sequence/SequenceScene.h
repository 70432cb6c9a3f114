#pragma once
namespace rt {
class Node;
}
// The sequence board's scene ("GAME_1_2").
void BuildSequenceScene(rt::Node& root);
