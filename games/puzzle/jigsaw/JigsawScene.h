#pragma once
namespace rt {
class Node;
}
// The scene data of the jigsaw ("GAME_2_6").
void BuildJigsawScene(rt::Node& root);
