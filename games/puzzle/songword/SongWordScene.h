#pragma once
namespace rt {
class Node;
}
// Song word's scene: the answer lines, the letter tiles and the help pair.
void BuildSongWordScene(rt::Node& root);
