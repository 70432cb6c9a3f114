#include "runtime/audio/AudioClipCache.h"

#include <filesystem>
#include <system_error>

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/ClipTask.h"
#include "runtime/core/Log.h"
#include "runtime/render/DecodeWorker.h"

namespace rt {

AudioClipCache& AudioClipCache::Global() {
    static AudioClipCache cache;
    return cache;
}

AudioClipCache::AudioClipCache() = default;
AudioClipCache::~AudioClipCache() {
    worker_.reset();
}

DecodeWorker& AudioClipCache::Worker() {
    if (!worker_) worker_ = std::make_unique<DecodeWorker>();
    return *worker_;
}

std::shared_ptr<AudioClip> AudioClipCache::Get(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        auto it = clips_.find(path);
        if (it != clips_.end()) return it->second;
    }
    std::string error;
    auto clip = AudioClip::Load(path, &error);
    if (!clip) {
        LogWarning("audio clip not loaded: " + error);
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    return clips_.emplace(path, clip).first->second;  // the worker may have been quicker
}

std::shared_ptr<ClipTask> AudioClipCache::GetAsync(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto task = std::make_shared<ClipTask>(path);
    if (auto it = clips_.find(path); it != clips_.end()) {
        task->Complete(it->second, {});
        return task;
    }
    if (auto it = decoding_.find(path); it != decoding_.end()) return it->second;
    decoding_.emplace(path, task);
    Worker().Post([this, path, task] {
        std::string error;
        auto clip = AudioClip::Load(path, &error);
        {
            std::lock_guard lock(mutex_);
            if (clip) clip = clips_.emplace(path, clip).first->second;
            decoding_.erase(path);
        }
        task->Complete(std::move(clip), std::move(error));
    });
    return task;
}

std::shared_ptr<ClipTask> AudioClipCache::FromBytesAsync(std::vector<unsigned char> bytes,
                                                         std::string name) {
    auto task = std::make_shared<ClipTask>(name);
    Worker().Post([task, bytes = std::move(bytes), name] {
        std::string error;
        auto clip = AudioClip::FromBytes(bytes.data(), bytes.size(), name, &error);
        task->Complete(std::move(clip), std::move(error));
    });
    return task;
}

size_t AudioClipCache::UnloadUnused() {
    std::lock_guard lock(mutex_);
    size_t dropped = 0;
    for (auto it = clips_.begin(); it != clips_.end();) {
        if (it->second.use_count() == 1) {
            it = clips_.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

void AudioClipCache::Clear() {
    std::lock_guard lock(mutex_);
    clips_.clear();
}

size_t AudioClipCache::Size() const {
    std::lock_guard lock(mutex_);
    return clips_.size();
}

namespace {
// The first existing file among the resource and its known extensions; empty when none.
std::string FindResource(const std::string& contentRoot, const std::string& resource) {
    namespace fs = std::filesystem;
    const fs::path base = fs::path(contentRoot) / resource;
    for (const char* ext : {"", ".ogg", ".wav", ".mp3"}) {
        fs::path p = base;
        if (*ext) p += ext;
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}
}  // namespace

std::shared_ptr<AudioClip> LoadClip(const std::string& contentRoot, const std::string& resource) {
    namespace fs = std::filesystem;
    const fs::path base = fs::path(contentRoot) / resource;
    for (const char* ext : {"", ".ogg", ".wav", ".mp3"}) {
        fs::path p = base;
        if (*ext) p += ext;
        std::error_code ec;
        if (!fs::is_regular_file(p, ec)) continue;
        if (auto clip = AudioClipCache::Global().Get(p.string())) return clip;
    }
    return nullptr;
}

std::shared_ptr<ClipTask> LoadClipAsync(const std::string& contentRoot,
                                        const std::string& resource) {
    std::string path = FindResource(contentRoot, resource);
    if (path.empty()) {
        auto task = std::make_shared<ClipTask>(resource);
        task->Complete(nullptr, "no clip resource " + resource);
        return task;
    }
    return AudioClipCache::Global().GetAsync(path);
}

}  // namespace rt
