#pragma once
namespace rt {
class Node;
}
// The true-or-false challenge's scene ("WeeklyChallenge_5").
void BuildWrongFactScene(rt::Node& root);
