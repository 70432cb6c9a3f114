#pragma once
namespace rt {
class Node;
}
// Builds the "_INIT" scene: backdrop and logo, the loading indicator, the language picker and
// the privacy consent dialog.
void BuildInitScene(rt::Node& root);
