/*
 * Publishes a decode result across threads: clip_ and error_ are written before the release store
 * that the acquire load in IsCompleted pairs with.
 */
#include "runtime/audio/ClipTask.h"

#include "runtime/audio/AudioClip.h"

namespace rt {

const std::string ClipTask::kNone;
const std::shared_ptr<AudioClip> ClipTask::kNoClip;

void ClipTask::Complete(std::shared_ptr<AudioClip> clip, std::string error) {
    if (IsCompleted()) return;
    clip_ = std::move(clip);
    error_ = clip_ ? std::string() : (error.empty() ? name_ + ": not audio" : std::move(error));
    done_.store(true, std::memory_order_release);
}

}  // namespace rt
