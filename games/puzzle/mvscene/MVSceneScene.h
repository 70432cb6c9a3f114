#pragma once
namespace rt {
class Node;
}
// MV scene's scene: the still under its blocks, then the video names to pick from.
void BuildMVSceneScene(rt::Node& root);
