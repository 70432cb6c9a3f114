#pragma once
// Cloud file storage: files under a content root, which is a setting. The root is a local
// folder (a path or "file:///..."), or an "http://" / "https://" base address. The first step
// of every fetch asks for a file's download address; the caller then GETs that address with
// HttpClient, which reads file:// and http(s):// alike.
#include <string>
#include <string_view>

#include "runtime/net/NetOptions.h"
#include "runtime/net/Task.h"

namespace rt {

class HttpClient;

class CloudStorage {
  public:
    // The client must outlive the storage.
    CloudStorage(HttpClient& http, std::string contentRoot);

    // The download address of folder/name. Fails for a missing file: under a local root when no
    // regular file is there (a connection error, "File not found"); under an http root when a
    // HEAD request of the address does not answer 2xx (its HTTP status, or a connection error).
    // Names are relative paths inside the root: an absolute path, a "." or ".." component, a
    // backslash or a control character is rejected, as is a local file whose real location
    // (after symbolic links) lies outside the root.
    Task<std::string> GetDownloadUrl(std::string_view folder, std::string_view name,
                                     NetOptions options = {});

    const std::string& ContentRoot() const { return root_; }

  private:
    enum class RootKind { Invalid, Local, Http };

    HttpClient& http_;
    std::string root_;
    RootKind kind_ = RootKind::Invalid;
    std::string base_;  // the local folder, or the http base without a trailing '/'
    std::string rootError_;
};

}  // namespace rt
