#pragma once
namespace rt {
class Node;
}
// The music challenge's scene ("GAME_1_1").
void BuildMusicChallengeScene(rt::Node& root);
