/*
 * Resolves a folder and file name under a content root to an address from which the file can be
 * fetched. The constructor sorts the root into a web address, a local folder or an error text, and
 * each request branches on that result. Names are checked and normalised first for both kinds of
 * root. A local file is then looked up at once and yields an already finished task, while a web
 * root is probed with a request whose callback finishes the task later.
 */
#include "runtime/net/CloudStorage.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "runtime/net/HttpClient.h"
#include "runtime/net/TaskSource.h"
#include "runtime/net/UrlCoding.h"

namespace rt {
namespace fs = std::filesystem;
namespace {

// Splits folder/name into checked components; empty components (from "Reward/" + name) are
// skipped. Returns an error text, empty when the path is acceptable.
std::string SplitRelative(std::string_view folder, std::string_view name,
                          std::vector<std::string>& parts) {
    std::string joined;
    joined.append(folder);
    if (!joined.empty() && !name.empty()) joined += '/';
    joined.append(name);
    const std::string shown = "\"" + joined + "\"";
    // The folder alone is not enough: an empty name is refused even when the folder is given.
    if (name.empty()) return "No file name given for " + shown;
    if (joined.front() == '/') return "Storage path must be relative: " + shown;
    for (char c : joined) {
        if (c == '\\') return "Storage path must not contain a backslash: " + shown;
        // The cast keeps bytes above 0x7f, such as those of UTF-8 letters, from counting as
        // negative and being refused. This message leaves the path out, so control characters
        // don't end up in the error text.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return "Storage path must not contain control characters";
        }
    }
    std::size_t start = 0;
    // With <=, a trailing slash gives one last empty part, which is skipped. "Reward/" and "a.png"
    // join to "Reward//a.png" and yield the parts "Reward" and "a.png".
    while (start <= joined.size()) {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos) end = joined.size();
        std::string part = joined.substr(start, end - start);
        if (part == "." || part == "..") {
            return "Storage path must not contain \".\" or \"..\": " + shown;
        }
        if (!part.empty()) parts.push_back(std::move(part));
        start = end + 1;
    }
    if (parts.empty()) return "No file name given for " + shown;
    return {};
}

// Compares whole path components, so /data/root2 does not count as inside /data/root, as a plain
// text prefix test would have it. The root itself is not inside either, since the child must have
// something left over.
bool IsInside(const fs::path& child, const fs::path& root) {
    auto [rootEnd, childAt] = std::mismatch(root.begin(), root.end(), child.begin(), child.end());
    return rootEnd == root.end() && childAt != child.end();
}

}  // namespace

CloudStorage::CloudStorage(HttpClient& http, std::string contentRoot)
    : http_(http), root_(std::move(contentRoot)) {
    if (root_.empty()) {
        rootError_ = "Content root not set";
    } else if (HasScheme(root_, "http") || HasScheme(root_, "https")) {
        kind_ = RootKind::Http;
        base_ = root_;
        while (!base_.empty() && base_.back() == '/') base_.pop_back();
    } else if (HasScheme(root_, "file")) {
        std::string_view rest = std::string_view(root_).substr(7);
        if (rest.starts_with("localhost/")) rest.remove_prefix(9);
        if (!rest.starts_with('/') || !PercentDecode(rest, base_)) {
            rootError_ = "Content root is not a local file:/// address: " + root_;
        } else {
            kind_ = RootKind::Local;
        }
    } else if (root_.find("://") != std::string::npos) {
        // Tested after the known schemes, so that an address of another kind is not mistaken for a
        // folder name by the last branch.
        rootError_ = "Unsupported content root: " + root_;
    } else {
        kind_ = RootKind::Local;
        base_ = root_;
    }
}

Task<std::string> CloudStorage::GetDownloadUrl(std::string_view folder, std::string_view name,
                                               NetOptions options) {
    // A bad root is reported here, through the task, because the constructor only stores the error
    // text.
    if (kind_ == RootKind::Invalid) {
        return TaskSource<std::string>::Failed(options, TaskKind::Rejected, rootError_);
    }
    std::vector<std::string> parts;
    if (std::string error = SplitRelative(folder, name, parts); !error.empty()) {
        return TaskSource<std::string>::Failed(options, TaskKind::Rejected, error);
    }
    std::string relative;
    for (const std::string& part : parts) relative += (relative.empty() ? "" : "/") + part;

    if (kind_ == RootKind::Local) {
        // A stat is quick: answered at once, seen by the caller at its next poll.
        std::error_code ec;
        // Resolves symbolic links in the root as well; otherwise a root reached through a link
        // would not match the resolved file path in the inside check.
        fs::path root = fs::canonical(fs::absolute(base_, ec), ec);
        if (ec) {
            return TaskSource<std::string>::Failed(options, TaskKind::ConnectionError,
                                                   "Content root not found: " + base_);
        }
        // Resolving needs the file to exist, so a missing file already sets ec here.
        fs::path file = fs::canonical(root / relative, ec);
        if (ec || !fs::is_regular_file(file, ec)) {
            return TaskSource<std::string>::Failed(options, TaskKind::ConnectionError,
                                                   "File not found: " + relative);
        }
        // The name check has ruled out "..", but a symbolic link below the root can still point
        // elsewhere; comparing the resolved paths catches that.
        if (!IsInside(file, root)) {
            return TaskSource<std::string>::Failed(options, TaskKind::Rejected,
                                                   "Storage path leads outside the content "
                                                   "root: " +
                                                       relative);
        }
        TaskSource<std::string> source(RequestContext::Begin(options));
        source.Succeed(FileUrlFromPath(file.string()));
        return source.GetTask();
    }

    std::string url = base_ + "/" + PercentEncode(relative, true);
    HttpRequest request;
    // HEAD asks for the status without the body, so the file is confirmed to exist but not
    // downloaded.
    request.method = "HEAD";
    request.url = url;
    TaskSource<std::string> source(RequestContext::Begin(options));
    // The callback holds its own copies of source, url and relative, as the outcome may arrive
    // after this function has returned.
    http_.Start(std::move(request), source.Context(),
                [source, url, relative](HttpOutcome&& outcome) mutable {
                    int status = outcome.response.status;
                    if (outcome.kind == TaskKind::Success) {
                        source.Succeed(url, status);
                    } else if (outcome.kind == TaskKind::HttpStatus) {
                        // A 404 reads like the local branch's message; a 503 gives "Storage
                        // answered HTTP 503 for " and the relative path.
                        std::string why = status == 404 ? "File not found: "
                                                        : "Storage answered HTTP " +
                                                              std::to_string(status) + " for ";
                        source.Fail(TaskKind::HttpStatus, why + relative, status);
                    } else {
                        // Other failures keep the kind and error text reported by the HTTP client.
                        source.Fail(outcome.kind, std::move(outcome.error), status);
                    }
                });
    return source.GetTask();
}

}  // namespace rt
