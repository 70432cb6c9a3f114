#pragma once
namespace rt {
class Node;
}
// Builds the "Home" scene: top bar, the feature tabs (daily missions, the four game lists,
// the fan zone with the viewers, webtoons and languages) and the tab bar.
void BuildHomeScene(rt::Node& root);
