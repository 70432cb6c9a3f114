/*
 * Loads the song titles and member names into the shared static tables. Each file is read into
 * lines, one name is taken from each line, and placeholders fill the gaps so that indexing by id
 * works even after a failed read. Problems are collected across both files before they are logged
 * and returned, so one run reports them all.
 */
#include "core/MyConstant.h"

#include <fstream>

#include "runtime/core/Log.h"

namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool ReadLines(const std::string& path, std::vector<std::string>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        // Only the first line can carry a UTF-8 byte order mark; left in place, it would become
        // part of the first name.
        if (out.empty() && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        out.push_back(line);
    }
    // A final line break, or a few blank lines at the end, add no entries.
    while (!out.empty() && Trim(out.back()).empty()) out.pop_back();
    return true;
}

// Fills `table` with `count` names taken by `nameOf` from the file's lines; problems are
// appended to `problems`.
template <class NameOf>
void LoadTable(const std::string& path, size_t count, const std::string& placeholder, NameOf nameOf,
               std::vector<std::string>& table, std::vector<std::string>& problems) {
    // Discards what an earlier load left, so loading again does not add entries.
    table.assign(count, "");
    std::vector<std::string> lines;
    if (!ReadLines(path, lines)) {
        problems.push_back(path + ": cannot be read");
    } else if (lines.size() != count) {
        problems.push_back(path + ": " + std::to_string(lines.size()) + " entries, expected " +
                           std::to_string(count));
    }
    // Runs to count, not to the number of lines: surplus lines are ignored and absent ones get a
    // placeholder. With 112 titles for 113 songs, entry 112 becomes "Song 112".
    for (size_t i = 0; i < count; ++i) {
        std::string name = i < lines.size() ? nameOf(lines[i]) : "";
        // Lines past the end are not reported one by one, since the read or count problem above
        // already covers them.
        if (name.empty() && i < lines.size())
            problems.push_back(path + ":" + std::to_string(i + 1) + ": no name");
        table[i] = name.empty() ? placeholder + " " + std::to_string(i) : name;
    }
}

}  // namespace

bool MyConstant::LoadTables(const std::string& dir, std::string* error) {
    std::vector<std::string> problems;
    LoadTable(
        dir + "/songs.txt", kSongCount, "Song", [](const std::string& l) { return Trim(l); },
        _LIBofSONG, problems);
    // Without a tab, find gives npos and substr keeps the whole line as the name.
    LoadTable(
        dir + "/members.txt", kMemberCount, "Member",
        [](const std::string& l) { return Trim(l.substr(0, l.find('\t'))); }, _Members, problems);

    std::string all;
    for (const std::string& p : problems) {
        rt::LogError("content table " + p);
        all += (all.empty() ? "" : "\n") + p;
    }
    if (error) *error = all;
    return problems.empty();
}
