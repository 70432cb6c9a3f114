/*
 * Gives coroutine sequences their ownership and wait rules. A Routine object destroys its frame
 * unless the handle has been released to the scheduler, and the wait functions only build a
 * description that co_await copies into the promise, where the scheduler reads it.
 */
#include "runtime/routine/Routine.h"

#include <cstdio>
#include <exception>

#include "runtime/routine/RoutineScheduler.h"

namespace rt {

void Routine::promise_type::unhandled_exception() {
    // A failing sequence ends; it never takes the frame down with it.
    try {
        // Rethrows the active exception so that the handlers below can tell its type. Returning
        // normally then takes the coroutine to its final suspend, where done() is true.
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "[routine] ended by exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "[routine] ended by unknown exception\n");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle parent) {
    RoutineScheduler* s = RoutineScheduler::Current();
    if (!s) return false;  // no scheduler: nothing can run the child; carry on
    // Release hands the frame to the scheduler, and a false result lets the parent run on without
    // suspending.
    return s->StartChild(parent, Release());
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    h.promise().wait = state;
}

namespace {
WaitAwaiter Make(WaitKind kind, double amount) {
    WaitAwaiter w;
    w.state.kind = kind;
    w.state.until = amount;  // made absolute by the scheduler when recorded
    return w;
}
}  // namespace

WaitAwaiter WaitSeconds(float seconds) {
    return Make(WaitKind::Seconds, seconds);
}
WaitAwaiter WaitRealSeconds(float seconds) {
    return Make(WaitKind::RealSeconds, seconds);
}
WaitAwaiter WaitEndOfFrame() {
    return Make(WaitKind::EndOfFrame, 0);
}
WaitAwaiter NextFrame() {
    return Make(WaitKind::NextFrame, 0);
}
WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    WaitAwaiter w = Make(WaitKind::Until, 0);
    w.state.predicate = std::move(predicate);
    return w;
}

}  // namespace rt
