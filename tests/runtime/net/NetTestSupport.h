#pragma once
// Loopback servers, temporary folders and task waiting for the net library's tests.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "runtime/net/Completions.h"
#include "runtime/net/Task.h"
#include "runtime/net/TaskKind.h"

namespace rt {
// Lets test failures name the kind.
inline void PrintTo(TaskKind kind, std::ostream* out) {
    *out << TaskKindName(kind);
}
}  // namespace rt

namespace nettest {

// Polls like the main thread does; false if the task did not complete in time.
template <class T>
bool WaitFor(const rt::Task<T>& task, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!task.IsCompleted()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// An HTTP server on 127.0.0.1 and a free port. Register handlers on Http(), then Start().
class LoopbackServer {
  public:
    LoopbackServer();
    ~LoopbackServer();
    httplib::Server& Http() { return server_; }
    void Start();
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Handlers that must hang call Hold(); the server's teardown releases them.
    void Hold(std::chrono::seconds limit = std::chrono::seconds(10));

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// A TCP server on 127.0.0.1 that answers every connection with the same raw bytes, then closes.
class RawServer {
  public:
    explicit RawServer(std::string reply);
    ~RawServer();
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens (connections are refused).
int UnusedPort();

class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path& path, const std::string& content);
std::string ReadFile(const std::filesystem::path& path);
// Files in the folder whose names contain ".part-".
int CountPartFiles(const std::filesystem::path& folder);

}  // namespace nettest
