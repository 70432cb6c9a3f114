#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace makecontent {

struct MemberRow {
    std::string name;
    int birthDate = 0;  // yyyyMMdd
    int height = 0;     // cm
    std::string blood;
    uint32_t colour = 0;  // 0xRRGGBB
};

struct MvRow {
    std::string code;
    std::string name;
    std::string thumbnail;  // address, "{SITE}/..." for the fan site
};

struct WebtoonRow {
    std::string title;
    std::string folder;
    int chapters = 0;
};

// The built-in tables of content/ that the media is made from.
struct ContentTables {
    std::vector<std::string> songs;
    std::vector<MemberRow> members;
    std::vector<MvRow> mvs;
    std::vector<WebtoonRow> webtoons;
    std::vector<std::string> rewardLinks;

    // Reads every table of the folder; throws std::runtime_error naming file and line.
    static ContentTables Load(const std::filesystem::path& dir);
};

// "{SITE}/mv/mv_000.jpg" -> "SITE/mv/mv_000.jpg": where the local copy of a fan-site file lives
// under the content root. Empty for an address that is not on the fan site.
std::string SiteFileFor(const std::string& address);

}  // namespace makecontent
