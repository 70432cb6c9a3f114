/*
 * Keeps decoded clips in a map by key and hands out shared pointers to them. An asynchronous
 * request first looks in clips_, then in decoding_, and only then queues work; Finish later swaps
 * the running entry for the clip and completes the task. Web clips pass through two queues, a
 * download thread and then the decode worker, while local files need only the worker. mutex_
 * guards both maps and is not held while a clip is loaded. The free functions at the end turn a
 * content root and a resource name into a key and a way to load it.
 */
#include "runtime/audio/AudioClipCache.h"

#include <algorithm>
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
// Both are stopped here, while the maps, the mutex and downloadJobs_ still exist, because
// unfinished jobs use them. Left to member order, downloadJobs_ would go before downloads_.
AudioClipCache::~AudioClipCache() {
    downloads_.clear();  // a download being run finishes, and may still post its decode
    worker_.reset();
}

DecodeWorker& AudioClipCache::Worker() {
    if (!worker_) worker_ = std::make_unique<DecodeWorker>();
    return *worker_;
}

// Picks the lowest count, the first on a tie, and adds a thread only when even that one is busy.
// Counts {1, 0} give index 1; {1, 2} start a third thread, index 2; {2, 1, 1} are at the limit and
// give index 1.
size_t AudioClipCache::DownloadThread() {
    size_t best = 0;
    for (size_t i = 1; i < downloads_.size(); ++i)
        if (downloadJobs_[i] < downloadJobs_[best]) best = i;
    if (downloads_.empty() || (downloadJobs_[best] > 0 && downloads_.size() < kDownloads)) {
        downloads_.push_back(std::make_unique<DecodeWorker>());
        best = downloads_.size() - 1;
    }
    return best;
}

void AudioClipCache::Finish(const std::string& key, const std::shared_ptr<ClipTask>& task,
                            std::shared_ptr<AudioClip> clip, std::string error) {
    {
        std::lock_guard lock(mutex_);
        // If GetWith stored the same key meanwhile, emplace keeps that clip and this one is
        // dropped, so the task hands out the shared one.
        if (clip) clip = clips_.emplace(key, clip).first->second;
        // Erased under the same lock that adds the clip, so a request finds one or the other and
        // starts no second decode. After a failure neither is left, and the next request tries
        // again.
        decoding_.erase(key);
    }
    task->Complete(std::move(clip), std::move(error));
}

std::shared_ptr<AudioClip> AudioClipCache::Get(const std::string& path) {
    return GetWith(path, [&path](std::string& error) { return AudioClip::Load(path, &error); });
}

std::shared_ptr<ClipTask> AudioClipCache::GetAsync(const std::string& path) {
    return GetAsyncWith(path, [path](std::string& error) { return AudioClip::Load(path, &error); });
}

// The lock is released during load, so a slow decode does not hold up other keys. decoding_ is not
// consulted: a key already on the worker may be decoded twice, and the first one stored wins.
std::shared_ptr<AudioClip> AudioClipCache::GetWith(const std::string& key, const Loader& load) {
    {
        std::lock_guard lock(mutex_);
        auto it = clips_.find(key);
        if (it != clips_.end()) return it->second;
    }
    std::string error;
    auto clip = load(error);
    if (!clip) {
        LogWarning("audio clip not loaded: " + error);
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    return clips_.emplace(key, clip).first->second;  // the worker may have been quicker
}

std::shared_ptr<ClipTask> AudioClipCache::CachedOrRunning(const std::string& key,
                                                          std::shared_ptr<ClipTask>& task) {
    task = std::make_shared<ClipTask>(key);
    if (auto it = clips_.find(key); it != clips_.end()) {
        task->Complete(it->second, {});
        return task;
    }
    if (auto it = decoding_.find(key); it != decoding_.end()) return it->second;
    decoding_.emplace(key, task);
    return nullptr;
}

// The lock spans the lookup and the post, so two callers cannot both register the key, and a quick
// job waits in Finish until this returns.
std::shared_ptr<ClipTask> AudioClipCache::GetAsyncWith(const std::string& key, Loader load) {
    std::lock_guard lock(mutex_);
    std::shared_ptr<ClipTask> task;
    if (auto known = CachedOrRunning(key, task)) return known;
    Worker().Post([this, key, task, load = std::move(load)] {
        std::string error;
        auto clip = load(error);
        Finish(key, task, std::move(clip), std::move(error));
    });
    return task;
}

std::shared_ptr<ClipTask> AudioClipCache::DownloadAsyncWith(const std::string& key,
                                                            Download download) {
    std::lock_guard lock(mutex_);
    std::shared_ptr<ClipTask> task;
    if (auto known = CachedOrRunning(key, task)) return known;
    DecodeWorker* decoder = &Worker();  // made here: the download threads only post to it
    const size_t thread = DownloadThread();
    ++downloadJobs_[thread];
    downloads_[thread]->Post([this, thread, decoder, key, task, download = std::move(download)] {
        std::vector<unsigned char> bytes;
        std::string name, error;
        const bool fetched = download(bytes, name, error);
        // Counted down before the decode is posted, so the count covers downloading alone and the
        // thread can be chosen again while its clip decodes.
        --downloadJobs_[thread];
        if (!fetched) {
            Finish(key, task, nullptr, std::move(error));
            return;
        }
        decoder->Post([this, key, task, bytes = std::move(bytes), name = std::move(name)] {
            std::string error;
            auto clip = AudioClip::FromBytes(bytes.data(), bytes.size(), name, &error);
            Finish(key, task, std::move(clip), std::move(error));
        });
    });
    return task;
}

std::shared_ptr<ClipTask> AudioClipCache::FromBytesAsync(std::vector<unsigned char> bytes,
                                                         std::string name) {
    // No key is registered, so the same bytes passed twice are decoded twice.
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
        // A count of one is the map's own reference. A clip the mixer still holds in a slot or its
        // retired list counts higher and stays.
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
    // Holders keep their clips, and a decode still running adds its clip afterwards.
    clips_.clear();
}

size_t AudioClipCache::Size() const {
    std::lock_guard lock(mutex_);
    return clips_.size();
}

namespace {

constexpr const char* kExtensions[] = {"", ".ogg", ".wav", ".mp3"};

std::mutex& FetcherMutex() {
    static std::mutex m;
    return m;
}
ClipFetcher& FetcherSlot() {
    static ClipFetcher fetcher;
    return fetcher;
}
// Returns a copy, so a long fetch runs without the lock and a later SetClipFetcher does not
// disturb it.
ClipFetcher CurrentFetcher() {
    std::lock_guard lock(FetcherMutex());
    return FetcherSlot();
}

// The local root as a folder ("file://" taken off).
std::string LocalFolder(const std::string& root) {
    return root.rfind("file://", 0) == 0 ? root.substr(7) : root;
}

// The first regular file among the resource and its known extensions whose real location
// (after links) lies inside the root; empty when none.
std::string FindResource(const std::string& contentRoot, const std::string& resource) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root = fs::canonical(LocalFolder(contentRoot), ec);
    if (ec) return {};
    // An absolute resource replaces the root in this join; the containment test below then decides
    // on it.
    const fs::path base = root / resource;
    for (const char* ext : kExtensions) {
        fs::path p = base;
        // Appended rather than replaced, so "m1.2" becomes "m1.2.ogg".
        if (*ext) p += ext;
        if (!fs::is_regular_file(p, ec)) continue;
        fs::path real = fs::canonical(p, ec);
        if (ec) continue;
        // Compares whole path components: with root /data/app, /data/app2/x differs at the second
        // name and is refused, where a text prefix would match.
        auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
        if (rootEnd != root.end()) {
            LogWarning("clip " + p.string() + " leads outside the content root; not played");
            continue;
        }
        return p.string();
    }
    return {};
}

// Fetches the resource under its first name that answers; false with the last reason.
bool FetchBytes(const ClipFetcher& fetch, const std::string& resource,
                std::vector<unsigned char>& bytes, std::string& name, std::string& error) {
    if (!fetch) {
        error = "no way to fetch " + resource + " from the content root";
        return false;
    }
    // Stops at the first name that answers, even if its bytes later fail to decode. When none
    // does, error holds the reason for the .mp3 attempt.
    for (const char* ext : kExtensions) {
        name = resource + ext;
        std::string why;
        if (fetch(name, bytes, why)) return true;
        error = why;
    }
    return false;
}

// The same, then decoded.
std::shared_ptr<AudioClip> FetchClip(const ClipFetcher& fetch, const std::string& resource,
                                     std::string& error) {
    std::vector<unsigned char> bytes;
    std::string name;
    if (!FetchBytes(fetch, resource, bytes, name, error)) return nullptr;
    return AudioClip::FromBytes(bytes.data(), bytes.size(), name, &error);
}

}  // namespace

bool IsWebRoot(const std::string& contentRoot) {
    return contentRoot.rfind("http://", 0) == 0 || contentRoot.rfind("https://", 0) == 0;
}

void SetClipFetcher(ClipFetcher fetcher) {
    std::lock_guard lock(FetcherMutex());
    FetcherSlot() = std::move(fetcher);
}

std::shared_ptr<AudioClip> LoadClip(const std::string& contentRoot, const std::string& resource) {
    if (IsWebRoot(contentRoot)) {
        ClipFetcher fetch = CurrentFetcher();
        // The key leaves out the extension and matches the one in LoadClipAsync, so both share a
        // clip. Capturing by reference works because GetWith runs the loader before it returns.
        return AudioClipCache::Global().GetWith(
            contentRoot + "/" + resource,
            [&](std::string& error) { return FetchClip(fetch, resource, error); });
    }
    std::string path = FindResource(contentRoot, resource);
    return path.empty() ? nullptr : AudioClipCache::Global().Get(path);
}

std::shared_ptr<ClipTask> LoadClipAsync(const std::string& contentRoot,
                                        const std::string& resource) {
    if (IsWebRoot(contentRoot)) {
        ClipFetcher fetch = CurrentFetcher();
        // Captured by value, since the download runs after this call has returned.
        return AudioClipCache::Global().DownloadAsyncWith(
            contentRoot + "/" + resource, [fetch, resource](std::vector<unsigned char>& bytes,
                                                            std::string& name, std::string& error) {
                return FetchBytes(fetch, resource, bytes, name, error);
            });
    }
    // The file search runs on the calling thread; only the decode is deferred.
    std::string path = FindResource(contentRoot, resource);
    if (path.empty()) {
        auto task = std::make_shared<ClipTask>(resource);
        task->Complete(nullptr, "no clip resource " + resource);
        return task;
    }
    return AudioClipCache::Global().GetAsync(path);
}

}  // namespace rt
