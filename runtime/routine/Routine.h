#pragma once
// Timed sequences as C++20 coroutines.
//
//   Routine RunIntro() {
//       co_await WaitSeconds(0.5f);     // game time
//       co_await WaitEndOfFrame();      // after this frame is rendered
//       co_await WaitUntil([&] { return ready; });
//       co_await RunOther();            // a nested sequence; resumes when it ends
//   }
//   StartRoutine(RunIntro());           // from a component
//
// A routine runs synchronously up to its first wait when started. Resumption order:
// in each frame, after the physics steps, every routine whose wait is over resumes in the
// order the routines were started; after the frame is rendered, the routines waiting for
// the end of the frame resume, again in start order. A wait begun in a frame never ends
// in that frame's routine phase: WaitSeconds(0) resumes in the next frame, while
// WaitEndOfFrame begun before rendering resumes at the end of the same frame.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace rt {

struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

enum class WaitKind { None, Seconds, RealSeconds, EndOfFrame, Until, Routine, NextFrame };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;  // Seconds / RealSeconds: clock value to reach
    std::function<bool()> predicate;
    uint64_t child = 0;  // Routine: the awaited routine
    int64_t frame = 0;   // frame (or end-of-frame phase) in which the wait began
};

class Routine {
  public:
    struct promise_type {
        WaitState wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle_); }

    // co_await on a Routine starts it as a child of the awaiting routine.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

// Awaitables. Each records its wait in the awaiting routine's promise.
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

WaitAwaiter WaitSeconds(float seconds);      // scaled game time
WaitAwaiter WaitRealSeconds(float seconds);  // unscaled real time
WaitAwaiter WaitEndOfFrame();
WaitAwaiter NextFrame();
WaitAwaiter WaitUntil(std::function<bool()> predicate);
// Waits until task.IsCompleted(); the task must outlive the wait (hold it in a shared_ptr
// or a member).
template <class TaskPtr>
WaitAwaiter WaitFor(TaskPtr task) {
    return WaitUntil([task] { return !task || task->IsCompleted(); });
}

}  // namespace rt
