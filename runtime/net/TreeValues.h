#pragma once
// Rules of the JSON tree shared by every database back end: paths, keys, normal form and the
// order of children by value.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/net/TreeDatabase.h"

namespace rt {

// Deeper trees are refused wherever outside input is read, so that no recursive walk of a
// value can run out of stack.
inline constexpr int kMaxTreeDepth = 64;

// JSON text parsed only when its arrays and objects nest no deeper than maxDepth; otherwise
// (or when it is not JSON) a discarded value.
nlohmann::json ParseJsonLimited(std::string_view text, int maxDepth = kMaxTreeDepth);

bool IsValidTreeKey(std::string_view key);
// Splits a path into keys; leading, trailing and doubled slashes are ignored, so "" and "/"
// are the root. Returns an error text, empty when every key is valid.
std::string SplitTreePath(std::string_view path, std::vector<std::string>& keys);
// An error text when some key inside the value is not a valid tree key, or when the value
// nests deeper than kMaxTreeDepth.
std::string CheckTreeValue(const nlohmann::json& value);
// Arrays become objects with decimal keys, null members and empty objects vanish; a value that
// vanishes entirely becomes null (the node does not exist). Levels below kMaxTreeDepth vanish.
nlohmann::json NormaliseTreeValue(const nlohmann::json& value);
// Ordering by value: null, false, true, numbers, strings, objects; equal values by key, with
// integer keys first in numeric order.
bool TreeChildLess(const TreeChildren::value_type& a, const TreeChildren::value_type& b);
// The children of a normalised node, sorted by TreeChildLess, the last n kept.
TreeChildren LastChildrenByValue(const nlohmann::json& node, int n);
// A version tag of a normalised value: equal values give equal tags.
std::string TreeValueVersion(const nlohmann::json& value);

}  // namespace rt
