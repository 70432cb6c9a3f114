#pragma once
#include <string>

namespace rt {
class Node;
}

// A "coming soon" scene with a title (a term key), an icon from the content root and the way
// back home.
void BuildComingSoonScene(rt::Node& root, const std::string& titleTerm,
                          const std::string& iconPath);
// The stand-in of the entry quiz.
void BuildUnlockEraPlaceholder(rt::Node& root);
