#include "runtime/audio/AudioClipCache.h"

#include <filesystem>
#include <system_error>

#include "runtime/audio/AudioClip.h"
#include "runtime/core/Log.h"

namespace rt {

AudioClipCache& AudioClipCache::Global() {
    static AudioClipCache cache;
    return cache;
}

std::shared_ptr<AudioClip> AudioClipCache::Get(const std::string& path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    std::string error;
    auto clip = AudioClip::Load(path, &error);
    if (!clip) {
        LogWarning("audio clip not loaded: " + error);
        return nullptr;
    }
    clips_.emplace(path, clip);
    return clip;
}

size_t AudioClipCache::UnloadUnused() {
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

}  // namespace rt
