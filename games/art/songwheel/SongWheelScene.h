#pragma once
namespace rt {
class Node;
}
// The song wheel's scene ("GAME_1_5").
void BuildSongWheelScene(rt::Node& root);
