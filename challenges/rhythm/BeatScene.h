#pragma once
// The scene "WeeklyChallenge_" + n of the rhythm challenge.
namespace rt {
class Node;
}

void BuildBeatScene(rt::Node& root);
