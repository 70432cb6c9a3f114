#pragma once
// One kind of effect (scene data): how to build an instance, and how long it plays.
#include <functional>
#include <string>

namespace rt {
class Node;
}

struct FXTemplate {
    std::string name;  // instances of one name are pooled together
    // Adds the effect's graphics and components to a fresh node. The effect replays each time
    // the node is shown again (OnEnable).
    std::function<void(rt::Node&)> build;
    float lifetime = 1;  // seconds shown before the instance is hidden and free again
};
