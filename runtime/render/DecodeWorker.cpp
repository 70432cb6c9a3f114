/*
 * Runs posted jobs one at a time on a single thread, with mutex_ guarding the queue and the stop
 * flag. Every queued job is paired with one async::Begin and one async::End, whether it runs or is
 * dropped.
 */
#include "runtime/render/DecodeWorker.h"

#include "runtime/core/AsyncWork.h"

namespace rt {

// thread_ is declared last, so the mutex, condition and queue exist before Run uses them.
DecodeWorker::DecodeWorker() : thread_([this] { Run(); }) {}

DecodeWorker::~DecodeWorker() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(jobs_);
    }
    wake_.notify_all();
    thread_.join();
    // Dropped here, on the destroying thread, after the worker is gone.
    for (size_t i = 0; i < dropped.size(); ++i) async::End();
}

void DecodeWorker::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        // A job refused here has had no Begin, so it needs no End.
        if (stopping_) return;
        // Called under the lock, before the worker can take the job and reach its End.
        async::Begin();
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

size_t DecodeWorker::Queued() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

void DecodeWorker::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Checked before the queue, so stopping wins over waiting jobs.
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs without the lock, so Post and Queued need not wait for a long decode.
        job();
        async::End();
    }
}

}  // namespace rt
