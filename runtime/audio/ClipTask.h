#pragma once
// A clip being decoded on the decode worker. Poll IsCompleted() once a frame on the main
// thread (or co_await WaitFor(task)); the result and the error are read once completed.
#include <atomic>
#include <memory>
#include <string>

namespace rt {

class AudioClip;

class ClipTask {
  public:
    explicit ClipTask(std::string name) : name_(std::move(name)) {}

    bool IsCompleted() const { return done_.load(std::memory_order_acquire); }
    bool IsFaulted() const { return IsCompleted() && !clip_; }
    bool IsSucceeded() const { return IsCompleted() && clip_ != nullptr; }
    const std::string& Name() const { return name_; }
    // Empty until completed, and on success.
    const std::string& Error() const { return IsCompleted() ? error_ : kNone; }
    // Null until completed, and on failure.
    const std::shared_ptr<AudioClip>& Result() const { return IsCompleted() ? clip_ : kNoClip; }

    // Called once, from whichever thread decoded the clip.
    void Complete(std::shared_ptr<AudioClip> clip, std::string error);

  private:
    static const std::string kNone;
    static const std::shared_ptr<AudioClip> kNoClip;
    std::string name_;
    std::shared_ptr<AudioClip> clip_;
    std::string error_;
    std::atomic<bool> done_{false};
};

}  // namespace rt
