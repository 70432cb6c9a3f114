#pragma once
// Behaviour attached to a node. Life cycle: Awake (once, when the node is first active),
// OnEnable / OnDisable (each time it becomes active / inactive), Start (before the first
// Update), Update, FixedUpdate (each physics step), LateUpdate, OnDestroy.
#include <functional>
#include <string>
#include <unordered_map>
#include <variant>

#include "runtime/core/Math.h"

namespace rt {

class Node;
class Engine;
class Routine;
struct RoutineId;

// The argument of a message sent by name.
using MessageArg = std::variant<std::monostate, int, float, bool, std::string, Node*>;
using MessageHandler = std::function<void(const MessageArg&)>;

class Component {
  public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& node() const { return *node_; }
    Engine& engine() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Enabled and its node active in the hierarchy.
    bool ActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contact events from the physics world, delivered after the step.
    virtual void OnTriggerEnter2D(Node& /*other*/) {}
    virtual void OnTriggerExit2D(Node& /*other*/) {}
    virtual void OnCollisionEnter2D(Node& /*other*/) {}
    virtual void OnCollisionExit2D(Node& /*other*/) {}

    // Operations callable by name through SendMessage.
    void RegisterMessage(const std::string& name, MessageHandler handler);
    bool HasMessage(const std::string& name) const { return messages_.count(name) != 0; }
    bool ReceiveMessage(const std::string& name, const MessageArg& arg);

    // Timed sequences owned by this component; they stop when it is destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

  private:
    friend class Node;
    friend class Engine;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyed_ = false;
    std::unordered_map<std::string, MessageHandler> messages_;
};

// Calls the named operation on every component of target that registered it.
// Returns false (and does nothing) when the target is null or lacks the operation.
bool SendMessage(Node* target, const std::string& name, const MessageArg& arg = {});

}  // namespace rt
