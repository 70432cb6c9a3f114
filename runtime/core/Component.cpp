/*
 * Keeps a component's enabled state and its table of named messages, and passes its routines to
 * the engine's scheduler with the component as owner. SetEnabled calls the life cycle hooks itself
 * only when the node is active in the hierarchy; otherwise it just records the flag.
 * enabledCalled_ pairs each OnEnable delivered with one OnDisable.
 */
#include "runtime/core/Component.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/routine/Routine.h"
#include "runtime/routine/RoutineScheduler.h"

namespace rt {

Component::~Component() = default;

Engine& Component::engine() const {
    return Engine::Get();
}

void Component::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    if (destroyed_ || !node_ || !node_->ActiveInHierarchy()) return;
    if (e) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        if (!enabledCalled_) {
            enabledCalled_ = true;
            OnEnable();
        }
    } else if (enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

bool Component::ActiveAndEnabled() const {
    return enabled_ && !destroyed_ && node_ && node_->ActiveInHierarchy();
}

void Component::RegisterMessage(const std::string& name, MessageHandler handler) {
    // Registering a name again replaces its earlier handler.
    messages_[name] = std::move(handler);
}

bool Component::ReceiveMessage(const std::string& name, const MessageArg& arg) {
    if (destroyed_) return false;
    auto it = messages_.find(name);
    if (it == messages_.end()) return false;
    MessageHandler h = it->second;  // the handler may re-register itself
    h(arg);
    return true;
}

RoutineId Component::StartRoutine(Routine routine) {
    // A destroyed component gets an empty id and the routine never starts.
    if (destroyed_) return {};
    return engine().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineId id) {
    engine().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    engine().Routines().StopAllOf(this);
}

bool SendMessage(Node* target, const std::string& name, const MessageArg& arg) {
    if (!target || target->IsDestroyed()) return false;
    // Delivery does not stop at the first receiver: if two components registered the name, both
    // handlers run.
    bool handled = false;
    // Index loop: a receiver may add components to the node.
    for (size_t i = 0; i < target->Components().size(); ++i)
        handled |= target->Components()[i]->ReceiveMessage(name, arg);
    return handled;
}

}  // namespace rt
