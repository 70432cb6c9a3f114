#include "runtime/net/WorkQueue.h"

#include <algorithm>
#include <utility>

#include "runtime/core/AsyncWork.h"

namespace rt {

WorkQueue::WorkQueue(int threads) {
    if (threads < 1) threads = 1;
    largeLimit_ = threads > 1 ? threads - 1 : 1;
    threads_.reserve(static_cast<std::size_t>(threads));
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

WorkQueue::~WorkQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void WorkQueue::Post(std::function<void()> job, Lane lane) {
    async::Begin();  // every posted job runs, even while stopping, so End always follows
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(job), lane});
    }
    // Every thread looks: the first one woken may only be allowed small jobs.
    wake_.notify_all();
}

void WorkQueue::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            auto next = jobs_.end();
            wake_.wait(lock, [&] {
                const bool largeAllowed = largeRunning_ < largeLimit_;
                next = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) {
                    return largeAllowed || j.lane == Lane::Small;
                });
                return next != jobs_.end() || (stopping_ && jobs_.empty());
            });
            if (next == jobs_.end()) return;  // stopping and drained
            job = std::move(*next);
            jobs_.erase(next);
            if (job.lane == Lane::Large) ++largeRunning_;
        }
        job.run();
        if (job.lane == Lane::Large) {
            std::lock_guard lock(mutex_);
            --largeRunning_;
        }
        wake_.notify_all();  // a large job waiting for a thread may run now
        async::End();
    }
}

}  // namespace rt
