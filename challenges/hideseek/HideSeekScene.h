#pragma once
namespace rt {
class Node;
}

// Scene "WeeklyChallenge_3": the hide-and-seek circle, its pre-game and end panels.
void BuildHideSeekScene(rt::Node& root);
