#pragma once
// One background thread that runs decoding jobs (pictures, audio clips) in order, so that
// the main thread never waits for a decoder. Jobs must not touch nodes, textures or the
// renderer; they hand their results to the main thread through their own task objects.
// Destruction finishes the job being run and drops those still queued.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace rt {

class DecodeWorker {
  public:
    DecodeWorker();
    ~DecodeWorker();
    DecodeWorker(const DecodeWorker&) = delete;
    DecodeWorker& operator=(const DecodeWorker&) = delete;

    void Post(std::function<void()> job);
    size_t Queued() const;

  private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace rt
