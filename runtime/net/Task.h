#pragma once
// The handle of an asynchronous operation, polled on the main thread. The work finishes on a
// worker thread, but its outcome is seen only through these polls, and an optional callback
// runs only inside net::PumpCompletions(), never on a worker thread.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "runtime/net/Completions.h"
#include "runtime/net/RequestContext.h"
#include "runtime/net/TaskKind.h"

namespace rt {

// The result of an operation that yields nothing but its outcome.
struct Done {};

template <class T>
class TaskSource;

namespace detail {
template <class T>
struct TaskState {
    explicit TaskState(RequestContext ctx) : context(std::move(ctx)) {}
    const RequestContext context;
    std::mutex mutex;
    bool finished = false;
    TaskKind kind = TaskKind::Pending;
    int status = 0;
    std::string error;
    T value{};
    std::function<void()> postCallback;  // queues the caller's callback once finished
};
}  // namespace detail

template <class T>
class Task {
  public:
    using Callback = std::function<void(const Task<T>&)>;

    // An empty task counts as cancelled.
    Task() = default;

    bool IsCompleted() const { return Kind() != TaskKind::Pending; }
    bool IsFaulted() const {
        TaskKind k = Kind();
        return k != TaskKind::Pending && k != TaskKind::Success;
    }
    bool IsSucceeded() const { return Kind() == TaskKind::Success; }
    bool IsCancelled() const { return Kind() == TaskKind::Cancelled; }
    bool IsConnectionError() const { return Kind() == TaskKind::ConnectionError; }

    TaskKind Kind() const {
        if (!state_ || state_->context.IsCancelled()) return TaskKind::Cancelled;
        std::lock_guard lock(state_->mutex);
        return state_->kind;
    }

    // The HTTP status of the answer, when there was one (also on success); 0 otherwise.
    int Status() const {
        if (!state_) return 0;
        std::lock_guard lock(state_->mutex);
        return state_->finished ? state_->status : 0;
    }

    std::string Error() const {
        TaskKind k = Kind();
        if (k == TaskKind::Cancelled) return "Cancelled";
        if (k == TaskKind::Pending || k == TaskKind::Success) return {};
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }

    // The value once finished; for an HTTP status failure, what the server sent. A default
    // value while pending or once cancelled.
    const T& Result() const {
        static const T kEmpty{};
        if (!state_ || state_->context.IsCancelled()) return kEmpty;
        std::lock_guard lock(state_->mutex);
        return state_->finished ? state_->value : kEmpty;
    }

    // Sets the one completion callback, run by net::PumpCompletions() on the main thread after
    // the task finished; dropped if the task is cancelled first. A later call replaces it.
    void Then(Callback callback) const {
        if (!state_ || !callback) return;
        auto post = [state = state_, cb = std::move(callback)] {
            net::detail::PostCompletion(state->context, [state, cb] { cb(Task<T>(state)); });
        };
        std::unique_lock lock(state_->mutex);
        if (!state_->finished) {
            state_->postCallback = std::move(post);
            return;
        }
        lock.unlock();
        post();
    }

  private:
    friend class TaskSource<T>;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace rt
