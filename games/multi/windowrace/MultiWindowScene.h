#pragma once
namespace rt {
class Node;
}
// The member-window race's scene: two halves (the upper one turned), the pre-game panel, the
// home and play-again controls between the halves.
void BuildMultiWindowScene(rt::Node& root);
