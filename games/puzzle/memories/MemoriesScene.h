#pragma once
namespace rt {
class Node;
}
// Memories' scene: the photo with its countdown and skip control, then the questions.
void BuildMemoriesScene(rt::Node& root);
