#pragma once
namespace rt {
class Node;
}
// The odd-one-out challenge's scene ("WeeklyChallenge_6").
void BuildOddOneScene(rt::Node& root);
