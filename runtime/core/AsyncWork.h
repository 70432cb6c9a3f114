#pragma once
// A count of background jobs in flight (downloads, decodes). The headless driver waits for it
// to drop to zero after each frame, so that a scripted run sees the same frames whatever the
// machine's load: work started in one frame has finished before the next. Header-only so that
// the lower runtime libraries can count without linking the core.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace rt::async {

struct State {
    std::mutex mutex;
    std::condition_variable idle;
    int pending = 0;
};

inline State& Global() {
    static State s;
    return s;
}

inline void Begin() {
    std::lock_guard lock(Global().mutex);
    ++Global().pending;
}

inline void End() {
    State& s = Global();
    {
        std::lock_guard lock(s.mutex);
        if (s.pending > 0) --s.pending;
    }
    s.idle.notify_all();
}

inline int Pending() {
    std::lock_guard lock(Global().mutex);
    return Global().pending;
}

// True when no job is in flight, waiting at most maxSeconds of real time.
inline bool WaitIdle(double maxSeconds) {
    State& s = Global();
    std::unique_lock lock(s.mutex);
    return s.idle.wait_for(lock, std::chrono::duration<double>(maxSeconds),
                           [&] { return s.pending == 0; });
}

}  // namespace rt::async
