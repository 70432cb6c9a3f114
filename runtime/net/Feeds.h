#pragma once
// Readers of the two feed formats the app consumes. Both return an empty list for malformed
// input and never throw.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct RssItem {
    std::string title;
    std::string link;
    std::string description;
    std::string pubDate;
};

// The items of an RSS 2.0 document, in feed order: every "item" of the "channel" of the
// top-level "rss" element (the last one if there are several).
std::vector<RssItem> ParseRss(std::string_view text);

// A JSON array of objects; each object keeps only its string members. An element that is not
// an object gives an empty map, so indices stay those of the array.
std::vector<std::map<std::string, std::string>> ParseJsonObjectArray(std::string_view text);

}  // namespace rt
