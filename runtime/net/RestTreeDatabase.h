#pragma once
// The JSON tree on a hosted realtime database over its REST protocol: GET and PATCH of
// "{root}/{path}.json", ordered queries with orderBy="$value"&limitToLast=N, and conditional
// PUTs with ETags. The auth token, when set, goes in the "auth" query parameter and is masked
// out of every error text.
#include <string>

#include "runtime/net/TreeDatabase.h"

namespace rt {

class HttpClient;
struct HttpRequest;

class RestTreeDatabase final : public TreeDatabase {
  public:
    struct Settings {
        std::string root;           // "https://..." base address of the tree
        std::string authToken;      // a secret: sent only over https (or plain http to loopback)
        long connectTimeoutMs = 0;  // 0: the client's setting
        long totalTimeoutMs = 0;
    };

    // The client must outlive the database.
    RestTreeDatabase(HttpClient& http, Settings settings);

  protected:
    Task<std::optional<nlohmann::json>> DoReadOnce(std::string path,
                                                   const NetOptions& options) override;
    Task<TreeChildren> DoQueryLastByValue(std::string path, int n,
                                          const NetOptions& options) override;
    Task<Done> DoUpdateChildren(std::string path, nlohmann::json children,
                                const NetOptions& options) override;
    Task<VersionedValue> DoReadWithVersion(std::string path, const NetOptions& options) override;
    Task<ConditionalSetResult> DoConditionalSet(std::string path, nlohmann::json value,
                                                std::string version,
                                                const NetOptions& options) override;

  private:
    // Fills in the address of path with the given query; returns an error text.
    std::string Build(const std::string& path, const std::string& query, HttpRequest& out) const;

    HttpClient& http_;
    Settings settings_;
    std::string base_;
    std::string rootError_;
};

}  // namespace rt
