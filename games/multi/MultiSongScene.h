#pragma once
namespace rt {
class Node;
}
// The multi song game's scene: two turned halves with their marks, countdowns and titles.
void BuildMultiSongScene(rt::Node& root);
