#pragma once
namespace rt {
class Node;
}

// Scene "WeeklyChallenge_1": the translation challenge.
void BuildTranslationScene(rt::Node& root);
