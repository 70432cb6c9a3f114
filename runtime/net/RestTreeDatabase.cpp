/*
 * Maps reads and writes of a JSON tree onto HTTP requests. The constructor judges the address once
 * and keeps the complaint, which Build then returns, so with a bad address each operation fails
 * without sending. An operation builds its request, starts it with a callback and returns the task
 * at once. In the callback Accept either fails the task or yields the normalised JSON that the
 * result is made from. Callbacks hold copies of the task source and the token and do not use the
 * database object.
 */
#include "runtime/net/RestTreeDatabase.h"

#include <cctype>
#include <utility>
#include <vector>

#include "runtime/net/HttpClient.h"
#include "runtime/net/TaskSource.h"
#include "runtime/net/TreeValues.h"
#include "runtime/net/UrlCoding.h"

namespace rt {

using nlohmann::json;

namespace {

bool IsLoopbackHost(std::string_view url) {
    std::string_view rest = url.substr(url.find("://") + 3);
    std::string host(rest.substr(0, rest.find_first_of("/?#")));
    if (std::size_t at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Tested before the cut at the first colon, because an IPv6 address has colons of its own and
    // would be left as "[".
    if (host.starts_with("[::1]")) return true;
    host = host.substr(0, host.find(':'));
    return host == "localhost" || host.starts_with("127.");
}

// Turns a failed or unreadable answer into a failed task; returns false then. On success the
// normalised body is left in value.
template <class T>
bool Accept(HttpOutcome& outcome, const std::string& token, TaskSource<T>& source, json& value) {
    const int status = outcome.response.status;
    if (outcome.kind == TaskKind::HttpStatus) {
        std::string text = "Database answered HTTP " + std::to_string(status);
        // The body is only a source of detail here. If it cannot be parsed or has no "error"
        // string, the status alone makes the message.
        json body = ParseJsonLimited(outcome.response.body);
        if (body.is_object() && body.contains("error") && body["error"].is_string()) {
            text += ": " + body["error"].get<std::string>();
        }
        source.Fail(TaskKind::HttpStatus, RedactSecret(std::move(text), token), status);
        return false;
    }
    if (outcome.kind != TaskKind::Success) {
        source.Fail(outcome.kind, RedactSecret(std::move(outcome.error), token), status);
        return false;
    }
    json body = ParseJsonLimited(outcome.response.body);
    // A body of null is valid JSON and passes; Existing later turns it into an empty optional.
    // Only a discarded parse is refused.
    if (body.is_discarded()) {
        source.Fail(TaskKind::BadResponse, "The database answered with something that is not JSON",
                    status);
        return false;
    }
    value = NormaliseTreeValue(body);
    return true;
}

// The tree has no stored null: null stands for "nothing here", which callers see as an empty
// optional.
std::optional<json> Existing(json value) {
    if (value.is_null()) return std::nullopt;
    return value;
}

}  // namespace

RestTreeDatabase::RestTreeDatabase(HttpClient& http, Settings settings)
    : http_(http), settings_(std::move(settings)) {
    base_ = settings_.root;
    while (!base_.empty() && base_.back() == '/') base_.pop_back();
    // At most one complaint is kept, the first that applies. The constructor does not report it;
    // it surfaces as a Rejected task on each operation.
    if (base_.empty()) {
        rootError_ = "Database address not set";
    } else if (!HasScheme(base_, "https") && !HasScheme(base_, "http")) {
        rootError_ = "Database address must start with https://";
    } else if (HasScheme(base_, "http") && !settings_.authToken.empty() && !IsLoopbackHost(base_)) {
        rootError_ = "Refusing to send the database token over plain http; use https://";
    }
}

// Returns an empty string on success. On an error out is left untouched, because it is filled in
// only at the end. It sets just the address and the timeouts; method, body and headers are the
// caller's to add.
std::string RestTreeDatabase::Build(const std::string& path, const std::string& query,
                                    HttpRequest& out) const {
    if (!rootError_.empty()) return rootError_;
    std::vector<std::string> keys;
    if (std::string e = SplitTreePath(path, keys); !e.empty()) return e;
    std::string url = base_ + "/";
    // Keys are encoded one by one so that the slashes between them stay separators. Keys a and b
    // give "/a/b.json" after the base, and no keys give "/.json", the whole tree.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        url += (i ? "/" : "") + PercentEncode(keys[i]);
    }
    url += ".json";
    std::string params = query;
    if (!settings_.authToken.empty()) {
        // From here on the address contains the token, so an error text that quotes it must pass
        // through RedactSecret, as Accept does. With a query the result reads
        // "orderBy=...&limitToLast=3&auth=...".
        params +=
            (params.empty() ? "" : "&") + std::string("auth=") + PercentEncode(settings_.authToken);
    }
    if (!params.empty()) url += "?" + params;
    out.url = std::move(url);
    out.connectTimeoutMs = settings_.connectTimeoutMs;
    out.totalTimeoutMs = settings_.totalTimeoutMs;
    return {};
}

Task<std::optional<json>> RestTreeDatabase::DoReadOnce(std::string path,
                                                       const NetOptions& options) {
    HttpRequest request;
    if (std::string e = Build(path, {}, request); !e.empty()) {
        return TaskSource<std::optional<json>>::Failed(options, TaskKind::Rejected, e);
    }
    TaskSource<std::optional<json>> source(RequestContext::Begin(options));
    // The callback may run after this function has returned, so it owns what it needs. Its copy of
    // source settles the same task that is returned below.
    http_.Start(std::move(request), source.Context(),
                [source, token = settings_.authToken](HttpOutcome&& outcome) mutable {
                    json value;
                    if (Accept(outcome, token, source, value)) {
                        source.Succeed(Existing(std::move(value)), outcome.response.status);
                    }
                });
    return source.GetTask();
}

Task<TreeChildren> RestTreeDatabase::DoQueryLastByValue(std::string path, int n,
                                                        const NetOptions& options) {
    if (n < 1) {
        return TaskSource<TreeChildren>::Failed(options, TaskKind::Rejected,
                                                "A query must ask for at least one child");
    }
    HttpRequest request;
    // The quotes belong to the parameter, which must be a JSON string, and need encoding to be
    // allowed in an address. For n = 3 the second part is "limitToLast=3".
    std::string query =
        "orderBy=" + PercentEncode("\"$value\"") + "&limitToLast=" + std::to_string(n);
    if (std::string e = Build(path, query, request); !e.empty()) {
        return TaskSource<TreeChildren>::Failed(options, TaskKind::Rejected, e);
    }
    TaskSource<TreeChildren> source(RequestContext::Begin(options));
    http_.Start(std::move(request), source.Context(),
                [source, n, token = settings_.authToken](HttpOutcome&& outcome) mutable {
                    json value;
                    // The answer is a JSON object, whose member order means nothing: sort here.
                    if (Accept(outcome, token, source, value)) {
                        source.Succeed(LastChildrenByValue(value, n), outcome.response.status);
                    }
                });
    return source.GetTask();
}

Task<Done> RestTreeDatabase::DoUpdateChildren(std::string path, json children,
                                              const NetOptions& options) {
    if (!children.is_object()) {
        return TaskSource<Done>::Failed(options, TaskKind::Rejected,
                                        "An update of children must be a JSON object");
    }
    if (std::string e = CheckTreeValue(children); !e.empty()) {
        return TaskSource<Done>::Failed(options, TaskKind::Rejected, e);
    }
    HttpRequest request;
    if (std::string e = Build(path, {}, request); !e.empty()) {
        return TaskSource<Done>::Failed(options, TaskKind::Rejected, e);
    }
    // PATCH replaces the named children and leaves their siblings alone, where PUT would replace
    // the whole node.
    request.method = "PATCH";
    request.body = children.dump();
    request.headers.emplace_back("Content-Type", "application/json");
    TaskSource<Done> source(RequestContext::Begin(options));
    http_.Start(std::move(request), source.Context(),
                [source, token = settings_.authToken](HttpOutcome&& outcome) mutable {
                    // The value is not passed on, but the answer must still parse: a successful
                    // status with a body that is not JSON fails the task.
                    json value;
                    if (Accept(outcome, token, source, value)) {
                        source.Succeed(Done{}, outcome.response.status);
                    }
                });
    return source.GetTask();
}

Task<VersionedValue> RestTreeDatabase::DoReadWithVersion(std::string path,
                                                         const NetOptions& options) {
    HttpRequest request;
    if (std::string e = Build(path, {}, request); !e.empty()) {
        return TaskSource<VersionedValue>::Failed(options, TaskKind::Rejected, e);
    }
    // Asks the server to send the node's ETag, which it does not do unasked.
    request.headers.emplace_back("X-Firebase-ETag", "true");
    TaskSource<VersionedValue> source(RequestContext::Begin(options));
    http_.Start(std::move(request), source.Context(),
                [source, token = settings_.authToken](HttpOutcome&& outcome) mutable {
                    json value;
                    if (!Accept(outcome, token, source, value)) return;
                    VersionedValue result;
                    result.version = outcome.response.Header("etag");
                    // An empty version would be useless to the caller, since DoConditionalSet
                    // rejects it, so the read fails here instead.
                    if (result.version.empty()) {
                        source.Fail(TaskKind::BadResponse, "The database sent no ETag",
                                    outcome.response.status);
                        return;
                    }
                    // A missing node gives an empty value but still has a version, so a caller can
                    // write on condition that nothing is there yet.
                    result.value = Existing(std::move(value));
                    source.Succeed(std::move(result), outcome.response.status);
                });
    return source.GetTask();
}

Task<ConditionalSetResult> RestTreeDatabase::DoConditionalSet(std::string path, json value,
                                                              std::string version,
                                                              const NetOptions& options) {
    if (std::string e = CheckTreeValue(value); !e.empty()) {
        return TaskSource<ConditionalSetResult>::Failed(options, TaskKind::Rejected, e);
    }
    // The version is placed in a header as it is. A line break in it would end that header and
    // begin another, and an empty one would state no condition.
    if (version.empty() || version.find_first_of("\r\n") != std::string::npos) {
        return TaskSource<ConditionalSetResult>::Failed(options, TaskKind::Rejected,
                                                        "A conditional write needs a version");
    }
    HttpRequest request;
    if (std::string e = Build(path, {}, request); !e.empty()) {
        return TaskSource<ConditionalSetResult>::Failed(options, TaskKind::Rejected, e);
    }
    request.method = "PUT";
    request.body = value.dump();
    request.headers.emplace_back("Content-Type", "application/json");
    request.headers.emplace_back("X-Firebase-ETag", "true");
    // The server compares this with the node's current ETag and writes only when they match;
    // otherwise it answers 412.
    request.headers.emplace_back("if-match", version);
    TaskSource<ConditionalSetResult> source(RequestContext::Begin(options));
    http_.Start(std::move(request), source.Context(),
                [source, token = settings_.authToken](HttpOutcome&& outcome) mutable {
                    ConditionalSetResult result;
                    // 412: someone wrote first; the answer carries the value now stored.
                    const bool conflict =
                        outcome.kind == TaskKind::HttpStatus && outcome.response.status == 412;
                    // Lets Accept read the body as the stored value instead of failing the task.
                    // The conflict flag was taken beforehand and still tells the two cases apart,
                    // so a lost race ends as a successful task with applied false.
                    if (conflict) outcome.kind = TaskKind::Success;
                    json stored;
                    if (!Accept(outcome, token, source, stored)) return;
                    result.applied = !conflict;
                    result.version = outcome.response.Header("etag");
                    // After a conflict the caller needs the current version to try again, so its
                    // absence is an error. After an applied write an empty version is let through.
                    if (conflict && result.version.empty()) {
                        source.Fail(TaskKind::BadResponse, "The database sent no ETag",
                                    outcome.response.status);
                        return;
                    }
                    result.current = Existing(std::move(stored));
                    source.Succeed(std::move(result), outcome.response.status);
                });
    return source.GetTask();
}

}  // namespace rt
