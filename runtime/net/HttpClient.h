#pragma once
// HTTP and file:// requests through libcurl on a few worker threads. Every request completes
// into a Task polled on the main thread. TLS certificates and host names are always verified.
// Every answer has a size limit (NetOptions::maxBytes, counted after decompression); a transfer
// that stalls fails after Settings::stallSeconds, and large requests leave one worker free.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/net/HttpOutcome.h"
#include "runtime/net/HttpRequest.h"
#include "runtime/net/NetOptions.h"
#include "runtime/net/Task.h"

namespace rt {

class WorkQueue;

class HttpClient {
  public:
    struct Settings {
        int workers = 4;
        long connectTimeoutMs = 10000;
        long totalTimeoutMs = 120000;
        // A transfer that moves less than one byte a second for this long has stalled.
        long stallSeconds = 15;
        std::size_t maxBodyBytes = body_limit::kSmall;  // when a request names no limit
        std::string userAgent = "vyr-runtime/1";
    };

    HttpClient();
    explicit HttpClient(Settings settings);
    // Requests still queued or running complete as cancelled.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The body as text; on an HTTP status failure Result() still holds what the server sent.
    Task<std::string> GetText(std::string url, NetOptions options = {});
    // The body as bytes (pictures and audio clips are decoded above this layer).
    Task<std::vector<std::uint8_t>> GetBytes(std::string url, NetOptions options = {});
    // Streams a 2xx body into "<filePath>.part-<random>" and renames it over filePath only when
    // complete, so a failed download leaves no half file and keeps an older good one. The
    // result is filePath.
    Task<std::string> Download(std::string url, std::string filePath, NetOptions options = {});
    Task<HttpResponse> PostJson(std::string url, std::string json, NetOptions options = {});
    Task<HttpResponse> PostForm(std::string url,
                                const std::vector<std::pair<std::string, std::string>>& fields,
                                NetOptions options = {});
    // Any method (PUT, PATCH, HEAD, ...), headers and body.
    Task<HttpResponse> Send(HttpRequest request, NetOptions options = {});

    // For services layered on the client: runs the request and hands its outcome to onDone on
    // a worker thread. onDone must not touch anything owned by the main thread.
    void Start(HttpRequest request, RequestContext context,
               std::function<void(HttpOutcome&&)> onDone);

    const Settings& GetSettings() const { return settings_; }

  private:
    HttpOutcome Perform(const HttpRequest& request, const RequestContext& context) const;
    std::size_t LimitOf(const HttpRequest& request) const;

    Settings settings_;
    std::atomic<bool> stopping_{false};
    std::unique_ptr<WorkQueue> queue_;  // last: drained and joined before the rest goes
};

}  // namespace rt
