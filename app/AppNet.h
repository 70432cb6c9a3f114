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
}  // namespace rt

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

  private:
    std::unique_ptr<rt::HttpClient> http_;
    std::unique_ptr<rt::CloudStorage> storage_;
};
