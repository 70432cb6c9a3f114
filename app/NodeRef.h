#pragma once
// A non-owning link to a node that turns null when the node is destroyed. The long-lived
// services (overlay, advert manager) keep links to the objects of the current scene, which
// go away with every scene change.
#include <memory>

namespace rt {
class Engine;
class Node;
}  // namespace rt

class NodeRef {
  public:
    NodeRef() = default;
    explicit NodeRef(rt::Node* node);
    NodeRef& operator=(rt::Node* node) { return *this = NodeRef(node); }

    // Null once the node is destroyed or marked for destruction.
    rt::Node* Get() const;

    // Installs the bookkeeping on the engine; call once at start-up, outside the frame's
    // system loop (the first link made would otherwise install it).
    static void Attach(rt::Engine& engine);
    explicit operator bool() const { return Get() != nullptr; }

  private:
    std::shared_ptr<rt::Node*> slot_;
};
