/*
 * Turns feed text into plain lists. ParseRss loads a pugixml tree and copies four child texts of
 * each item through TextOf; ParseJsonObjectArray takes its tree from ParseJsonLimited and copies
 * the string members.
 */
#include "runtime/net/Feeds.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "runtime/net/TreeValues.h"

namespace rt {
namespace {

// All text and CDATA directly inside the element, in order.
std::string TextOf(const pugi::xml_node& element) {
    std::string out;
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        }
    }
    return out;
}

}  // namespace

std::vector<RssItem> ParseRss(std::string_view text) {
    std::vector<RssItem> items;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) return items;
    pugi::xml_node rss;
    // Without an rss element the node stays null; pugixml gives null children and empty ranges for
    // it, so the list comes out empty.
    for (pugi::xml_node node : doc.children("rss")) rss = node;
    pugi::xml_node channel = rss.child("channel");
    for (pugi::xml_node item : channel.children("item")) {
        items.push_back({TextOf(item.child("title")), TextOf(item.child("link")),
                         TextOf(item.child("description")), TextOf(item.child("pubDate"))});
    }
    return items;
}

std::vector<std::map<std::string, std::string>> ParseJsonObjectArray(std::string_view text) {
    std::vector<std::map<std::string, std::string>> out;
    nlohmann::json doc = ParseJsonLimited(text);
    if (!doc.is_array()) return out;
    out.reserve(doc.size());
    for (const nlohmann::json& element : doc) {
        // The map is added before the type check, so [5, {"a":"x","b":1}] gives an empty map, then
        // one holding only a.
        std::map<std::string, std::string>& fields = out.emplace_back();
        if (!element.is_object()) continue;
        for (const auto& [key, value] : element.items()) {
            if (value.is_string()) fields.emplace(key, value.get<std::string>());
        }
    }
    return out;
}

}  // namespace rt
