#pragma once
// Clips by path, decoded once and shared. Decoding a long song takes a while (about a tenth
// of a second for fifty seconds of Vorbis), so scenes that open with one can have it decoded
// on the worker thread: GetAsync / LoadClipAsync return a task to poll.
#include <array>
#include <atomic>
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
    // The clip cached under key, or downloaded by download on one of a few download threads
    // (a stalled download holds up neither the decodes nor the other downloads), then decoded
    // on the worker and cached when it succeeds. download gives the bytes and the name they
    // were found under (its extension tells the format).
    using Download = std::function<bool(std::vector<unsigned char>& bytes, std::string& name,
                                        std::string& error)>;
    // Main thread only.
    std::shared_ptr<ClipTask> DownloadAsyncWith(const std::string& key, Download download);

    // Drops the clips that nothing outside the cache holds; returns how many went.
    size_t UnloadUnused();
    void Clear();
    size_t Size() const;

  private:
    static constexpr size_t kDownloads = 3;  // the HTTP client keeps a worker free of large ones
    DecodeWorker& Worker();
    // The download thread with the fewest downloads (made as needed); its index.
    size_t DownloadThread();
    // Under the lock: a completed task when key is cached, the running task when it is being
    // made; otherwise null, with `task` made and registered as the one running.
    std::shared_ptr<ClipTask> CachedOrRunning(const std::string& key,
                                              std::shared_ptr<ClipTask>& task);
    // Caches a finished clip and completes its task.
    void Finish(const std::string& key, const std::shared_ptr<ClipTask>& task,
                std::shared_ptr<AudioClip> clip, std::string error);
    mutable std::mutex mutex_;  // the worker adds what it decoded
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::unordered_map<std::string, std::shared_ptr<ClipTask>> decoding_;
    std::unique_ptr<DecodeWorker> worker_;  // stops after the downloads, which post to it
    std::vector<std::unique_ptr<DecodeWorker>> downloads_;     // made on the main thread
    std::array<std::atomic<int>, kDownloads> downloadJobs_{};  // queued or running, by thread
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
