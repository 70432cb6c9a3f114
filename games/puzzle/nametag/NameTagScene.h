#pragma once
namespace rt {
class Node;
}
// Name tag's scene: the group photo with its covers, the tray of seven tags, the submit and
// fail panels and the help pair.
void BuildNameTagScene(rt::Node& root);
