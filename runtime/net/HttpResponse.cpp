/*
 * Looks up a header by a linear scan that ignores case; an absent name and an empty value look the
 * same to the caller.
 */
#include "runtime/net/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace rt {

std::string HttpResponse::Header(std::string_view name) const {
    auto same = [name](const std::string& key) {
        // std::equal gets no end for name, so the lengths must match first.
        return key.size() == name.size() &&
               std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (const auto& [key, value] : headers) {
        if (same(key)) return value;
    }
    return {};
}

}  // namespace rt
