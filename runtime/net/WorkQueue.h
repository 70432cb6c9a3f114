#pragma once
// A fixed set of worker threads running posted jobs in order of posting. Jobs of the large
// lane never occupy the last free thread (with more than one thread), so small jobs still run
// while large ones are stuck. Destruction runs every job still queued, then joins, so no
// posted job is ever lost.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rt {

class WorkQueue {
  public:
    explicit WorkQueue(int threads);
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    enum class Lane { Small, Large };

    void Post(std::function<void()> job, Lane lane = Lane::Small);

  private:
    struct Job {
        std::function<void()> run;
        Lane lane;
    };

    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    int largeLimit_ = 1;    // threads that may run large jobs at once
    int largeRunning_ = 0;  // guarded by mutex_
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace rt
