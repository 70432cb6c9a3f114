/*
 * Serves a JSON tree from memory over loopback HTTP, so that a database client can be tested
 * without a real service. A request is logged and its token checked, then the handler locks the
 * mutex, walks to the node named by the path, and reads or changes it. That mutex guards both the
 * tree and the log, which server threads and the test share. Authorised takes the same lock
 * itself, so handlers must call it before they lock.
 */
#include "FakeTreeServer.h"

#include <algorithm>
#include <functional>

namespace nettest {

using nlohmann::json;

namespace {

// Hashes the serialized value. Objects keep their keys sorted, so equal content gives equal tags
// whatever the order of insertion; an absent node has the tag of null.
std::string ETagOf(const json& value) {
    return std::to_string(std::hash<std::string>{}(value.dump()));
}

// Works from the children up, so an object emptied by the removal goes too: {"a":{"b":null}}
// becomes {"a":{}} and then {}. The node passed in is never removed itself, so the root stays an
// object.
void Prune(json& node) {
    if (!node.is_object()) return;
    for (auto it = node.begin(); it != node.end();) {
        Prune(it.value());
        if (it->is_null() || (it->is_object() && it->empty())) {
            it = node.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

FakeTreeServer::FakeTreeServer(std::string token) : token_(std::move(token)) {
    auto& http = server_.Http();
    // The capture drops the leading slash and the suffix: "/a/b.json" gives "a/b", and "/.json"
    // gives the empty path, which is the root.
    const std::string pattern = R"(/(.*)\.json)";
    http.Get(pattern, [this](const httplib::Request& req, httplib::Response& res) {
        if (!Authorised(req, res)) return;
        std::lock_guard lock(mutex_);
        json* node = Find(req.matches[1], false);
        // A copy, so sorting and trimming below leave the tree alone. A missing node reads as
        // null.
        json value = node ? *node : json();
        if (req.has_param("orderBy")) {
            // The quotes belong to the parameter, since the key is sent as a JSON string.
            if (req.get_param_value("orderBy") != "\"$value\"") {
                res.status = 400;
                res.set_content(R"({"error":"orderBy must be a valid JSON encoded path"})",
                                "application/json");
                return;
            }
            std::vector<std::pair<std::string, json>> children;
            if (value.is_object()) {
                for (auto it = value.begin(); it != value.end(); ++it) {
                    children.emplace_back(it.key(), it.value());
                }
            }
            std::stable_sort(children.begin(), children.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
            // Needed whenever orderBy is given, because stoul throws on empty text. The largest
            // values are at the end: 3, 1, 2 with a limit of 2 sorts to 1, 2, 3 and keeps 2, 3.
            std::size_t n = std::stoul(req.get_param_value("limitToLast"));
            if (children.size() > n) children.erase(children.begin(), children.end() - n);
            // Deliberately not in value order: the client has to sort.
            value = json::object();
            for (const auto& [key, child] : children) value[key] = child;
        }
        if (req.get_header_value("X-Firebase-ETag") == "true")
            res.set_header("ETag", ETagOf(value));
        res.set_content(value.dump(), "application/json");
    });
    http.Patch(pattern, [this](const httplib::Request& req, httplib::Response& res) {
        if (!Authorised(req, res)) return;
        // Parsing without exceptions marks bad text as discarded, which is not an object and so
        // gets the 400.
        json update = json::parse(req.body, nullptr, false);
        if (!update.is_object()) {
            res.status = 400;
            res.set_content(R"({"error":"Invalid data; couldn't parse JSON object."})",
                            "application/json");
            return;
        }
        std::lock_guard lock(mutex_);
        json& node = *Find(req.matches[1], true);
        if (!node.is_object()) node = json::object();
        // Merges one level deep: a key in the update replaces the whole child, and keys not
        // mentioned stay.
        for (auto it = update.begin(); it != update.end(); ++it) node[it.key()] = it.value();
        // Null values delete. Pruning starts from the root so that emptied parents vanish as well;
        // it may erase node, which must not be used afterwards.
        Prune(tree_);
        res.set_content(update.dump(), "application/json");
    });
    http.Put(pattern, [this](const httplib::Request& req, httplib::Response& res) {
        if (!Authorised(req, res)) return;
        json value = json::parse(req.body, nullptr, false);
        std::lock_guard lock(mutex_);
        json* node = Find(req.matches[1], false);
        json current = node ? *node : json();
        // The comparison and the write share one lock, so no other request can change the node in
        // between. A tag of null matches only while the node is absent.
        if (req.has_header("if-match") && req.get_header_value("if-match") != ETagOf(current)) {
            res.status = 412;
            res.set_header("ETag", ETagOf(current));
            res.set_content(current.dump(), "application/json");
            return;
        }
        *Find(req.matches[1], true) = value;
        Prune(tree_);
        res.set_header("ETag", ETagOf(value));
        res.set_content(value.dump(), "application/json");
    });
    // Comes last so that no request can arrive before its handler is registered.
    server_.Start();
}

std::vector<std::string> FakeTreeServer::Targets() {
    std::lock_guard lock(mutex_);
    return targets_;
}

// Logs the target before checking the token, so refused requests are listed too. The inner scope
// frees the lock, which the handler then takes itself; holding it would deadlock.
bool FakeTreeServer::Authorised(const httplib::Request& req, httplib::Response& res) {
    {
        std::lock_guard lock(mutex_);
        targets_.push_back(req.target);
    }
    if (req.get_param_value("auth") == token_) return true;
    res.status = 401;
    res.set_content(
        json{{"error", "Permission denied for auth=" + req.get_param_value("auth")}}.dump(),
        "application/json");
    return false;
}

// The caller must hold the mutex. Empty path parts are skipped, so "a//b" equals "a/b". With
// create, missing steps are added and a plain value in the way is replaced by an object, so the
// result is never null; a new node starts as null.
json* FakeTreeServer::Find(const std::string& path, bool create) {
    json* node = &tree_;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string key = path.substr(start, end - start);
        start = end + 1;
        if (key.empty()) continue;
        if (!node->is_object() || !node->contains(key)) {
            if (!create) return nullptr;
            if (!node->is_object()) *node = json::object();
        }
        node = &(*node)[key];
    }
    return node;
}

}  // namespace nettest
