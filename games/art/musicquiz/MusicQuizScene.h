#pragma once
namespace rt {
class Node;
}
// The music quiz's scene ("GAME_1_0").
void BuildMusicQuizScene(rt::Node& root);
