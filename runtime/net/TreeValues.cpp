/*
 * Checks, normalises, orders and versions the JSON values of a tree store. ParseJsonLimited and
 * CheckTreeValue turn away values that nest too deep, SplitTreePath turns away bad paths, and
 * NormaliseTreeValue gives a value the one form the rest relies on. LastChildrenByValue yields
 * children only for an object, and TreeValueVersion hashes a value's text as it stands. The
 * functions keep no state between calls.
 */
#include "runtime/net/TreeValues.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace rt {
namespace {

using nlohmann::json;

int TypeRank(const json& v) {
    if (v.is_null()) return 0;
    if (v.is_boolean()) return v.get<bool>() ? 2 : 1;
    if (v.is_number()) return 3;
    if (v.is_string()) return 4;
    return 5;
}

// -1, 0 or 1; exact for integers of either sign, by double otherwise.
int CompareNumbers(const json& a, const json& b) {
    if (a.is_number_integer() && b.is_number_integer()) {
        bool aNeg = a.is_number_unsigned() ? false : a.get<std::int64_t>() < 0;
        bool bNeg = b.is_number_unsigned() ? false : b.get<std::int64_t>() < 0;
        // Signs are settled first because a negative number read as unsigned would look huge: -1
        // against 18446744073709551615 must give -1. After this, either both fit std::int64_t or
        // std::uint64_t holds both exactly.
        if (aNeg != bNeg) return aNeg ? -1 : 1;
        if (aNeg) {
            auto x = a.get<std::int64_t>(), y = b.get<std::int64_t>();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        auto x = a.get<std::uint64_t>(), y = b.get<std::uint64_t>();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    double x = a.get<double>(), y = b.get<double>();
    return x < y ? -1 : (x > y ? 1 : 0);
}

int CompareValues(const json& a, const json& b) {
    int ra = TypeRank(a), rb = TypeRank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (ra == 3) return CompareNumbers(a, b);
    if (ra == 4) {
        int c = a.get_ref<const std::string&>().compare(b.get_ref<const std::string&>());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return 0;  // equal nulls and booleans; objects are ordered by key alone
}

// Only the canonical spelling of a 32-bit integer counts as a number. "01", "-0" and "2147483648"
// stay text, so two different keys never give the same integer and tie in KeyLess.
std::optional<std::int32_t> IntegerKey(const std::string& key) {
    if (key.empty()) return std::nullopt;
    std::size_t digits = key[0] == '-' ? 1 : 0;
    if (digits == key.size()) return std::nullopt;
    if (key[digits] == '0' && key.size() > digits + 1) return std::nullopt;  // "01" is text
    if (key == "-0") return std::nullopt;
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (ec != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return value;
}

// Puts "-3", "2", "10", "01", "a" in that order: integers by number, then the rest by bytes.
bool KeyLess(const std::string& a, const std::string& b) {
    auto ia = IntegerKey(a), ib = IntegerKey(b);
    if (ia && ib) return *ia < *ib;
    if (ia || ib) return ia.has_value();
    return a < b;
}

std::string CheckTreeValueAt(const json& value, int depth) {
    // Scalars pass at any depth, since only containers count as levels. With the root at depth 0,
    // 64 nested containers are accepted and the 65th is refused, the same bound ParseJsonLimited
    // has by default.
    if (!value.is_object() && !value.is_array()) return {};
    if (depth >= kMaxTreeDepth) {
        return "The value nests deeper than " + std::to_string(kMaxTreeDepth) + " levels";
    }
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            if (!IsValidTreeKey(key)) {
                return "Invalid database key \"" + key +
                       "\": keys must not contain . $ # [ ] / or control characters";
            }
            if (std::string error = CheckTreeValueAt(child, depth + 1); !error.empty()) {
                return error;
            }
        }
    } else {
        for (const json& child : value) {
            if (std::string error = CheckTreeValueAt(child, depth + 1); !error.empty()) {
                return error;
            }
        }
    }
    return {};
}

json NormaliseTreeValueAt(const json& value, int depth) {
    if (!value.is_object() && !value.is_array()) return value.is_discarded() ? json() : value;
    if (depth >= kMaxTreeDepth) return json();
    json out = json::object();
    auto add = [&out, depth](const std::string& key, const json& child) {
        // Children are reduced before the parent is judged, so emptiness travels upwards:
        // {"a":{"b":null}} loses b, then a, and becomes null. Array indexes survive gaps:
        // ["x",null,"y"] gives {"0":"x","2":"y"}.
        json normal = NormaliseTreeValueAt(child, depth + 1);
        if (!normal.is_null()) out[key] = std::move(normal);
    };
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) add(std::to_string(i), value[i]);
    } else {
        for (const auto& [key, child] : value.items()) add(key, child);
    }
    return out.empty() ? json() : out;
}

}  // namespace

json ParseJsonLimited(std::string_view text, int maxDepth) {
    // One pass over the text before the parser builds anything: brackets outside strings.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character; otherwise the quote in \" would seem to end the
                // string and later brackets would be miscounted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return json(json::value_t::discarded);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return json::parse(text, nullptr, false);
}

bool IsValidTreeKey(std::string_view key) {
    if (key.empty() || key.size() > 768) return false;
    for (char c : key) {
        // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for control characters where
        // char is signed.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '.' || c == '$' || c == '#' || c == '[' || c == ']' ||
            c == '/') {
            return false;
        }
    }
    return true;
}

std::string SplitTreePath(std::string_view path, std::vector<std::string>& keys) {
    keys.clear();
    std::size_t start = 0;
    // The bound includes path.size(): after a trailing slash one empty key is read and skipped,
    // then start moves past the end. "/a//b/" gives a and b.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view key = path.substr(start, end - start);
        if (!key.empty()) {
            if (!IsValidTreeKey(key)) {
                return "Invalid database path \"" + std::string(path) +
                       "\": keys must not contain . $ # [ ] or control characters";
            }
            keys.emplace_back(key);
        }
        start = end + 1;
    }
    return {};
}

std::string CheckTreeValue(const json& value) {
    return CheckTreeValueAt(value, 0);
}

json NormaliseTreeValue(const json& value) {
    return NormaliseTreeValueAt(value, 0);
}

bool TreeChildLess(const TreeChildren::value_type& a, const TreeChildren::value_type& b) {
    int c = CompareValues(a.second, b.second);
    if (c != 0) return c < 0;
    return KeyLess(a.first, b.first);
}

TreeChildren LastChildrenByValue(const json& node, int n) {
    TreeChildren children;
    if (!node.is_object() || n <= 0) return children;
    for (const auto& [key, child] : node.items()) children.emplace_back(key, child);
    std::sort(children.begin(), children.end(), TreeChildLess);
    // With n = 2, the values 5, 1, 9 sort to 1, 5, 9 and the 1 is dropped. n is positive here, so
    // the cast keeps its value.
    if (children.size() > static_cast<std::size_t>(n)) {
        children.erase(children.begin(), children.end() - n);
    }
    return children;
}

std::string TreeValueVersion(const json& value) {
    // FNV-1a over the compact text; object members are kept sorted, so the text is canonical.
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : value.dump()) {
        // Without the cast, bytes from 0x80 up would be sign-extended where char is signed, and
        // tags would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace rt
