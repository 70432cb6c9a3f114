#pragma once
// Delivers platform completions on the main thread, during a frame (after LateUpdate and
// the tweens), never inside the call that started the request. A small system on the
// current engine pumps the queue; it is installed on first use. Callbacks posted while the
// queue is being pumped run in the next frame. The queue is dropped with its engine.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace rt {

class CompletionQueue {
  public:
    // Main thread only (the desktop services never post from elsewhere).
    static void Post(std::function<void()> fn);
    // Installs the pump on the current engine (done on first use; later calls are cheap).
    static void Attach();
    // Runs what was posted before this call; returns how many ran.
    static std::size_t Pump();
    static std::size_t Pending();
    // Drops everything pending (the engine went away, or a test starts afresh).
    static void Clear();
    // Changes on every Clear(): a service that waits for one of its own callbacks can tell
    // that it will never come.
    static std::uint64_t Epoch();
};

}  // namespace rt
