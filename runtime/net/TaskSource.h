/*
 * The source and the tasks it hands out share one state through a shared_ptr, so either side may
 * go away first. Succeed, Fail and Failed all end in Finish, where the first outcome stored under
 * the mutex wins and a callback left by Task::Then is released.
 */
#pragma once
// The producing side of a Task: a worker finishes it once; later calls are ignored.
#include <memory>
#include <string>
#include <utility>

#include "runtime/net/Task.h"

namespace rt {

template <class T>
class TaskSource {
  public:
    explicit TaskSource(RequestContext context)
        : state_(std::make_shared<detail::TaskState<T>>(std::move(context))) {}

    Task<T> GetTask() const { return Task<T>(state_); }
    const RequestContext& Context() const { return state_->context; }

    bool Succeed(T value, int status = 0) {
        return Finish(TaskKind::Success, status, {}, std::move(value));
    }
    bool Fail(TaskKind kind, std::string error, int status = 0, T value = T{}) {
        return Finish(kind, status, std::move(error), std::move(value));
    }

    // A task that has already failed, for requests refused before they start.
    static Task<T> Failed(const NetOptions& options, TaskKind kind, std::string error) {
        TaskSource<T> source(RequestContext::Begin(options));
        source.Fail(kind, std::move(error));
        return source.GetTask();
    }

  private:
    bool Finish(TaskKind kind, int status, std::string error, T value) {
        std::function<void()> post;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->finished) return false;
            state_->finished = true;
            state_->kind = kind;
            state_->status = status;
            state_->error = std::move(error);
            state_->value = std::move(value);
            // The stored callback itself owns a reference to this state, so leaving it here would
            // keep the state alive for ever.
            post = std::move(state_->postCallback);
            state_->postCallback = nullptr;
        }
        // Posted with the mutex released. A Then() that comes after finished was set posts for
        // itself.
        if (post) post();
        return true;
    }

    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace rt
