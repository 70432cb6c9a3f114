/*
 * Loads a clip at once from a local root, or starts a task for a web root. Nothing pushes the
 * result over: Get collects it when polled, logs a failure once and drops the task, for all copies
 * through the shared State.
 */
#include "runtime/audio/SoundEffect.h"

#include "runtime/audio/AudioClipCache.h"
#include "runtime/audio/ClipTask.h"
#include "runtime/core/Log.h"

namespace rt {

SoundEffect::SoundEffect(const std::string& contentRoot, const std::string& resource)
    : state_(std::make_shared<State>()) {
    if (IsWebRoot(contentRoot))
        state_->task = LoadClipAsync(contentRoot, resource);
    else
        state_->clip = LoadClip(contentRoot, resource);
}

std::shared_ptr<AudioClip> SoundEffect::Get() const {
    if (!state_) return nullptr;
    if (state_->task && state_->task->IsCompleted()) {
        state_->clip = state_->task->Result();
        if (!state_->clip)
            LogWarning("sound " + state_->task->Name() + ": " + state_->task->Error());
        state_->task.reset();
    }
    return state_->clip;
}

bool SoundEffect::Pending() const {
    // Collects a finished task first, so polling Pending alone is enough.
    Get();
    return state_ && state_->task;
}

}  // namespace rt
