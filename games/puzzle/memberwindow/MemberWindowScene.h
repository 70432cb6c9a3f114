#pragma once
namespace rt {
class Node;
}
// Member window's scene: the covered photo with its window, the seven members and the help pair.
void BuildMemberWindowScene(rt::Node& root);
