#pragma once
// A JSON tree database: nodes addressed by slash-separated paths ("VYR_Voting/PhotoListFile3").
// Keys hold no '.', '$', '#', '[', ']', '/' or control characters. The tree has no arrays
// (an array is stored and read back as an object with decimal keys), and null or empty objects
// do not exist. Every operation completes into a Task polled on the main thread.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/net/NetOptions.h"
#include "runtime/net/Task.h"

namespace rt {

// (key, value) children of a node, in the order the query defines.
using TreeChildren = std::vector<std::pair<std::string, nlohmann::json>>;

struct VersionedValue {
    std::optional<nlohmann::json> value;  // empty: the node does not exist
    std::string version;                  // opaque; also given for a node that does not exist
};

struct ConditionalSetResult {
    bool applied = false;                   // false: changed since it was read (a conflict)
    std::optional<nlohmann::json> current;  // the value now stored
    std::string version;                    // its version, for a retry
};

class TreeDatabase {
  public:
    virtual ~TreeDatabase() = default;

    // The node's value, or an empty optional when it does not exist.
    Task<std::optional<nlohmann::json>> ReadOnce(std::string path, NetOptions options = {}) {
        return DoReadOnce(std::move(path), options);
    }
    // The node's children ordered by value ascending (ties by key), the last n of them: the n
    // highest values, highest last. A missing node gives no children.
    Task<TreeChildren> QueryLastByValue(std::string path, int n, NetOptions options = {}) {
        return DoQueryLastByValue(std::move(path), n, options);
    }
    // Merges the object's members into the node as children, creating the node if missing;
    // other children keep their values, and a null member removes that child.
    Task<Done> UpdateChildren(std::string path, nlohmann::json children, NetOptions options = {}) {
        return DoUpdateChildren(std::move(path), std::move(children), options);
    }
    Task<VersionedValue> ReadWithVersion(std::string path, NetOptions options = {}) {
        return DoReadWithVersion(std::move(path), options);
    }
    // Replaces the node's value only if its version is still the one given.
    Task<ConditionalSetResult> ConditionalSet(std::string path, nlohmann::json value,
                                              std::string version, NetOptions options = {}) {
        return DoConditionalSet(std::move(path), std::move(value), std::move(version), options);
    }

  protected:
    virtual Task<std::optional<nlohmann::json>> DoReadOnce(std::string path,
                                                           const NetOptions& options) = 0;
    virtual Task<TreeChildren> DoQueryLastByValue(std::string path, int n,
                                                  const NetOptions& options) = 0;
    virtual Task<Done> DoUpdateChildren(std::string path, nlohmann::json children,
                                        const NetOptions& options) = 0;
    virtual Task<VersionedValue> DoReadWithVersion(std::string path, const NetOptions& options) = 0;
    virtual Task<ConditionalSetResult> DoConditionalSet(std::string path, nlohmann::json value,
                                                        std::string version,
                                                        const NetOptions& options) = 0;
};

}  // namespace rt
