/*
 * Turns the text tables of a folder into typed rows and stops with an exception when a line does
 * not fit. Load takes one table after another: ReadLines gives the raw lines, Split cuts them into
 * fields, ToInt converts the numbers and Fail names the place of an error. Songs and reward links
 * stay plain lines. SiteFileFor shares nothing with the loading and only rewrites an address into
 * a relative path.
 */
#include "tools/make-content/ContentTables.h"

#include <fstream>
#include <stdexcept>

namespace makecontent {

namespace {

// Blank lines are kept, so index + 1 is the line number in the file. In a table with fields a
// blank line then fails the field count.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Empty fields are kept: "a_MV__MV_c" gives "a", "" and "c". The separator must not be empty, or
// the search would never advance.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) break;
        start = at + separator.size();
    }
    return parts;
}

[[noreturn]] void Fail(const std::filesystem::path& file, size_t line, const std::string& why) {
    throw std::runtime_error(file.string() + ":" + std::to_string(line + 1) + ": " + why);
}

int ToInt(const std::string& text, const std::filesystem::path& file, size_t line) {
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stoi stops at the first character it cannot use, so the whole text must be consumed: "170cm"
    // uses 3 of 5 characters and fails.
    if (used == 0 || used != text.size()) Fail(file, line, "not a number: '" + text + "'");
    return value;
}

}  // namespace

ContentTables ContentTables::Load(const std::filesystem::path& dir) {
    ContentTables tables;

    tables.songs = ReadLines(dir / "songs.txt");

    const auto membersFile = dir / "members.txt";
    const auto memberLines = ReadLines(membersFile);
    for (size_t i = 0; i < memberLines.size(); ++i) {
        const auto fields = Split(memberLines[i], "\t");
        if (fields.size() != 5 || fields[4].size() != 7 || fields[4][0] != '#') {
            Fail(membersFile, i, "expected name, birth date, height, blood group, #RRGGBB");
        }
        MemberRow row;
        row.name = fields[0];
        row.birthDate = ToInt(fields[1], membersFile, i);
        row.height = ToInt(fields[2], membersFile, i);
        row.blood = fields[3];
        row.colour = static_cast<uint32_t>(std::stoul(fields[4].substr(1), nullptr, 16));
        tables.members.push_back(row);
    }

    const auto mvFile = dir / "mv.txt";
    const auto mvLines = ReadLines(mvFile);
    for (size_t i = 0; i < mvLines.size(); ++i) {
        const auto fields = Split(mvLines[i], "_MV_");
        if (fields.size() != 3) Fail(mvFile, i, "expected code_MV_name_MV_thumbnail");
        tables.mvs.push_back({fields[0], fields[1], fields[2]});
    }

    const auto webtoonFile = dir / "webtoons.txt";
    const auto webtoonLines = ReadLines(webtoonFile);
    for (size_t i = 0; i < webtoonLines.size(); ++i) {
        const auto fields = Split(webtoonLines[i], "\t");
        if (fields.size() != 3) Fail(webtoonFile, i, "expected title, folder, chapters");
        tables.webtoons.push_back({fields[0], fields[1], ToInt(fields[2], webtoonFile, i)});
    }

    tables.rewardLinks = ReadLines(dir / "reward_links.txt");

    // The other tables may be empty. Scene painting takes the stage modulo the number of members,
    // so it needs at least one.
    if (tables.songs.empty() || tables.members.empty()) {
        throw std::runtime_error("song or member table is empty in " + dir.string());
    }
    return tables;
}

std::string SiteFileFor(const std::string& address) {
    static const std::string kPrefix = "{SITE}/";
    if (address.compare(0, kPrefix.size(), kPrefix) != 0) return {};
    const std::string rest = address.substr(kPrefix.size());
    // Any ".." is refused, even inside a name such as "a..b.jpg", and gives the same empty result
    // as a foreign address.
    if (rest.empty() || rest.find("..") != std::string::npos) return {};
    return "SITE/" + rest;
}

}  // namespace makecontent
