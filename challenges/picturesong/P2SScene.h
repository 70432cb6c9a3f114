#pragma once
// The scene "WeeklyChallenge_" + n of picture to song.
namespace rt {
class Node;
}

void BuildP2SScene(rt::Node& root);
