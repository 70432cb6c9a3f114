#pragma once
// Delivers platform completions on the main thread, during a frame (after LateUpdate and
// the tweens), never inside the call that started the request. A small system on the
// current engine pumps the queue; it is installed on first use. Callbacks posted while the
// queue is being pumped run in the next frame. The queue is dropped with its engine.
#include <cstddef>
#include <functional>

namespace rt {

class CompletionQueue {
  public:
    // Main thread only (the desktop services never post from elsewhere).
    static void Post(std::function<void()> fn);
    // Installs the pump on the current engine (call once at start-up, outside the frame's
    // system loop; later calls are cheap no-ops).
    static void Attach();
    // Runs what was posted before this call; returns how many ran.
    static std::size_t Pump();
    static std::size_t Pending();
    static void Clear();
};

}  // namespace rt
