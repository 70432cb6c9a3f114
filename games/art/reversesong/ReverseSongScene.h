#pragma once
namespace rt {
class Node;
}
// Reverse song's scene ("GAME_1_6").
void BuildReverseSongScene(rt::Node& root);
