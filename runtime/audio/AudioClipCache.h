#pragma once
// Clips by path, decoded once and shared. Decoding a long song takes a while (about a tenth
// of a second for fifty seconds of Vorbis), so scenes that open with one can have it decoded
// on the worker thread: GetAsync / LoadClipAsync return a task to poll.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace rt {

class AudioClip;
class ClipTask;
class DecodeWorker;

class AudioClipCache {
  public:
    static AudioClipCache& Global();
    AudioClipCache();
    ~AudioClipCache();

    // The clip at path, decoded once; nullptr when it is missing or not audio (not cached,
    // so a file that appears later is found).
    std::shared_ptr<AudioClip> Get(const std::string& path);
    // The same on the worker; a clip already cached gives a completed task at once, and
    // asking again while it decodes gives the same task.
    std::shared_ptr<ClipTask> GetAsync(const std::string& path);
    // A downloaded clip decoded on the worker (not cached: it has no path).
    std::shared_ptr<ClipTask> FromBytesAsync(std::vector<unsigned char> bytes, std::string name);
    // The clip cached under key, or made by load (on the calling thread, or on the worker for
    // the task) and cached when it succeeds.
    using Loader = std::function<std::shared_ptr<AudioClip>(std::string& error)>;
    std::shared_ptr<AudioClip> GetWith(const std::string& key, const Loader& load);
    std::shared_ptr<ClipTask> GetAsyncWith(const std::string& key, Loader load);

    // Drops the clips that nothing outside the cache holds; returns how many went.
    size_t UnloadUnused();
    void Clear();
    size_t Size() const;

  private:
    DecodeWorker& Worker();
    mutable std::mutex mutex_;  // the worker adds what it decoded
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::unordered_map<std::string, std::shared_ptr<ClipTask>> decoding_;
    std::unique_ptr<DecodeWorker> worker_;  // last: it stops first
};

// Fetches a file of an http(s) content root by its relative name ("SONGS/m12.ogg"), blocking
// the calling thread; false with the reason when it is missing or cannot be fetched.
using ClipFetcher = std::function<bool(const std::string& name, std::vector<unsigned char>& bytes,
                                       std::string& error)>;
// Set once by the app (through its storage layer); without one, clips come from local roots
// only.
void SetClipFetcher(ClipFetcher fetcher);

// Whether the root is on the web (http or https): its clips are downloads, slow or failing,
// that belong on the worker.
bool IsWebRoot(const std::string& contentRoot);

// A clip resource named without its extension ("SONGS/m12") under a content root: tries the
// name as given, then .ogg, .wav and .mp3. A local root gives only files inside it (a link
// that leads out of it is refused, as for photos); an http(s) root is fetched through the
// clip fetcher. nullptr ("nothing") when none is readable audio.
std::shared_ptr<AudioClip> LoadClip(const std::string& contentRoot, const std::string& resource);
// The same, decoded on the worker; a missing resource gives a task that is already faulted.
std::shared_ptr<ClipTask> LoadClipAsync(const std::string& contentRoot,
                                        const std::string& resource);

}  // namespace rt
