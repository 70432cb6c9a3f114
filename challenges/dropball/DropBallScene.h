#pragma once
namespace rt {
class Node;
}
// The drop-ball challenge's scene ("WeeklyChallenge_4").
void BuildDropBallScene(rt::Node& root);
