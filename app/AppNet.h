#pragma once
// The app's HTTP client and content bucket, alive for the whole run. Completions are
// delivered once per frame on the main thread, and requests die with the scene that started
// them unless they ask to be kept across scenes.
#include <memory>
#include <string>

namespace rt {
class Engine;
class HttpClient;
class CloudStorage;
class TreeDatabase;
}  // namespace rt
struct FetchGate;

class AppNet {
  public:
    AppNet(rt::Engine& engine, const std::string& contentRoot);
    ~AppNet();
    AppNet(const AppNet&) = delete;
    AppNet& operator=(const AppNet&) = delete;

    // The one of this run, or null before main set it up (unit tests without network).
    static AppNet* Get();
    rt::HttpClient& Http() { return *http_; }
    rt::CloudStorage& Storage() { return *storage_; }
    // The tree database of the shared ratings and the content versions, made on first use:
    // the hosted one when the "database.url" setting is set ("database.token" its secret),
    // otherwise an embedded SQLite file in the data folder, into which the maintainers' values
    // of the content root's database_seed.json are written.
    rt::TreeDatabase& Database();
    // Replaces it (tests, another back end).
    void UseDatabase(std::unique_ptr<rt::TreeDatabase> db);

  private:
    std::shared_ptr<FetchGate> fetches_;  // the song fetches running on other threads
    std::unique_ptr<rt::HttpClient> http_;
    std::unique_ptr<rt::CloudStorage> storage_;
    std::unique_ptr<rt::TreeDatabase> database_;
};
