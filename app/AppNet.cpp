#include "app/AppNet.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ui/AppWidgets.h"
#include "core/AppServices.h"
#include "core/AutoLoadPhoto.h"
#include "runtime/audio/AudioClipCache.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/net/CloudStorage.h"
#include "runtime/net/Completions.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/RestTreeDatabase.h"
#include "runtime/net/SqliteTreeDatabase.h"
#include "runtime/storage/DataFolder.h"
#include "runtime/storage/Settings.h"

// The fetches running on other threads, so that AppNet outlives them: once closed, a running
// fetch stops waiting and a new one starts nothing, and the destructor waits for the running
// ones to return before the client and the storage they use are destroyed.
struct FetchGate {
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
    std::atomic<bool> closed{false};
};

namespace {
AppNet* current = nullptr;

std::string Setting(const char* key) {
    return App().settings ? App().settings->Get(key) : std::string();
}

// The values the content maintainers publish (content versions), as a tree of top-level
// nodes whose children are merged into the local database.
void WriteSeed(rt::TreeDatabase& db) {
    std::string path = LocalContentPath("database_seed.json");
    if (path.empty()) return;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json seed = nlohmann::json::parse(text.str(), nullptr, false);
    if (!seed.is_object()) {
        rt::LogWarning("database_seed.json is not a JSON object; not used");
        return;
    }
    rt::NetOptions keep;
    keep.keepAcrossScenes = true;
    for (auto& [key, children] : seed.items())
        if (children.is_object()) db.UpdateChildren(key, children, keep);
}
// Waits on the calling thread (the audio worker, or a scene loading a clip) for a request, or
// until the gate closes.
template <class T>
bool Await(const rt::Task<T>& task, const FetchGate& gate) {
    while (!task.IsCompleted()) {
        if (gate.closed) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Songs and sounds come the way photos do: their download address from the storage layer
// (which keeps names inside the content root), then the bytes, within a song's size.
rt::ClipFetcher ClipFetcherOf(rt::CloudStorage& storage, rt::HttpClient& http,
                              std::shared_ptr<FetchGate> gate) {
    return [&storage, &http, gate](const std::string& name, std::vector<unsigned char>& bytes,
                                   std::string& error) {
        {
            std::lock_guard<std::mutex> lock(gate->mutex);
            if (gate->closed) {
                error = name + ": the app is closing";
                return false;
            }
            ++gate->running;
        }
        struct Leave {
            FetchGate& gate;
            ~Leave() {
                std::lock_guard<std::mutex> lock(gate.mutex);
                --gate.running;
                gate.idle.notify_all();
            }
        } leave{*gate};
        const std::string closing = name + ": the app is closing";
        std::size_t slash = name.rfind('/');
        std::string folder = slash == std::string::npos ? "" : name.substr(0, slash);
        std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
        rt::NetOptions keep;
        keep.keepAcrossScenes = true;
        auto address = storage.GetDownloadUrl(folder, file, keep);
        if (!Await(address, *gate)) {
            error = closing;
            return false;
        }
        if (!address.IsSucceeded()) {
            error = name + ": " + address.Error();
            return false;
        }
        keep.maxBytes = rt::body_limit::kSong;
        auto body = http.GetBytes(address.Result(), keep);
        if (!Await(body, *gate)) {
            error = closing;
            return false;
        }
        if (!body.IsSucceeded()) {
            error = name + ": " + body.Error();
            return false;
        }
        bytes = body.Result();
        return true;
    };
}

// The client's time limits from the settings (the defaults when unset or not a number).
rt::HttpClient::Settings ClientSettings() {
    rt::HttpClient::Settings s;
    if (const rt::Settings* settings = App().settings) {
        s.totalTimeoutMs = 1000L * std::max(1, settings->GetInt("net.timeout", 120));
        s.stallSeconds = std::max(1, settings->GetInt("net.stall", 15));
    }
    return s;
}

}  // namespace

AppNet::AppNet(rt::Engine& engine, const std::string& contentRoot)
    : fetches_(std::make_shared<FetchGate>()),
      http_(std::make_unique<rt::HttpClient>(ClientSettings())),
      storage_(std::make_unique<rt::CloudStorage>(*http_, contentRoot)) {
    rt::Engine* e = &engine;
    rt::net::SetGenerationSource([e] { return e->SceneGeneration(); });
    // Harmless if something else pumps too: each completion is delivered once.
    engine.AddFrameHook([] { rt::net::PumpCompletions(); });
    AutoLoadPhoto::UseClient(http_.get());
    rt::SetClipFetcher(ClipFetcherOf(*storage_, *http_, fetches_));
    current = this;
}

AppNet::~AppNet() {
    if (current == this) current = nullptr;
    AutoLoadPhoto::UseClient(nullptr);
    rt::SetClipFetcher(nullptr);
    {
        // A song still downloading on the worker uses the client and the storage below.
        std::unique_lock<std::mutex> lock(fetches_->mutex);
        fetches_->closed = true;
        fetches_->idle.wait(lock, [this] { return fetches_->running == 0; });
    }
    rt::net::SetGenerationSource(nullptr);
}

AppNet* AppNet::Get() {
    return current;
}

rt::TreeDatabase& AppNet::Database() {
    if (database_) return *database_;
    std::string url = Setting("database.url");
    if (!url.empty()) {
        database_ = std::make_unique<rt::RestTreeDatabase>(
            *http_,
            rt::RestTreeDatabase::Settings{.root = url, .authToken = Setting("database.token")});
        return *database_;
    }
    std::string file = App().data ? App().data->Root() + "/treedb.sqlite" : ":memory:";
    auto local = std::make_unique<rt::SqliteTreeDatabase>(file);
    if (!local->IsOpen()) rt::LogWarning("tree database: " + local->OpenError());
    WriteSeed(*local);
    database_ = std::move(local);
    return *database_;
}

void AppNet::UseDatabase(std::unique_ptr<rt::TreeDatabase> db) {
    database_ = std::move(db);
}
