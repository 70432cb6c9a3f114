#pragma once
namespace rt {
class Node;
}
// The MV duel's scene: two halves (the upper one turned), the pre-game panel, the home and
// play-again controls between the halves.
void BuildMultiMVScene(rt::Node& root);
