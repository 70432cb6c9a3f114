#pragma once
// Clips by path, decoded on first use and shared. Main thread only.
#include <memory>
#include <string>
#include <unordered_map>

namespace rt {

class AudioClip;

class AudioClipCache {
  public:
    static AudioClipCache& Global();

    // The clip at path, decoded once; nullptr when it is missing or not audio (not cached,
    // so a file that appears later is found).
    std::shared_ptr<AudioClip> Get(const std::string& path);
    // Drops the clips that nothing outside the cache holds; returns how many went.
    size_t UnloadUnused();
    void Clear() { clips_.clear(); }
    size_t Size() const { return clips_.size(); }

  private:
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
};

// A clip resource named without its extension ("SONGS/m12") under a content folder: tries
// the name as given, then .ogg, .wav and .mp3. nullptr ("nothing") when none is readable audio.
std::shared_ptr<AudioClip> LoadClip(const std::string& contentRoot, const std::string& resource);

}  // namespace rt
