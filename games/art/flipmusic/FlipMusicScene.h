#pragma once
namespace rt {
class Node;
}
// Flip music's scene ("GAME_1_4").
void BuildFlipMusicScene(rt::Node& root);
