/*
 * Turns the tab-separated member table into records and reports the lines it has to drop. The
 * loader reads the whole file into memory and passes the text to the parser, which splits each
 * line, checks every field and keeps the record only if all checks pass. Problems gather in one
 * string, so a bad table gives a single warning that covers all its lines.
 */
#include "core/MemberFacts.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "runtime/core/Log.h"

namespace {

// Keeps empty fields, so a line with n tabs gives n + 1 pieces: "a\t\tb" gives "a", "" and "b",
// and an empty line gives one empty piece.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) return out;
        start = tab + 1;
    }
}

// The whole text must be the number: "170cm" stops at 'c', before the end, and is refused.
bool ToInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size();
}

bool ParseColour(const std::string& s, rt::Color& out) {
    if (s.size() != 7 || s[0] != '#') return false;
    unsigned v = 0;
    // Parsing starts after the '#' and must use all six digits, so "#12g456" fails at 'g'.
    auto [end, ec] = std::from_chars(s.data() + 1, s.data() + 7, v, 16);
    if (ec != std::errc{} || end != s.data() + 7) return false;
    out = rt::Color::Hex(v);
    return true;
}

}  // namespace

std::string MemberFacts::BirthDate() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

std::vector<MemberFacts> ParseMemberFacts(const std::string& text, std::string* error) {
    std::vector<MemberFacts> members;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // The file is opened in binary mode, so a Windows line end leaves a '\r' that would
        // otherwise spoil the colour field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = Fields(line);
        MemberFacts m;
        int date = 0;
        // The field count is tested first because the later tests index f[1] to f[4]; the chain
        // stops at the first failure.
        const bool ok = f.size() == 5 && !f[0].empty() && f[1].size() == 8 && ToInt(f[1], date) &&
                        ToInt(f[2], m.heightCm) && m.heightCm > 0 && !f[3].empty() &&
                        ParseColour(f[4], m.colour);
        // For 19970314: 19970314 / 10000 = 1997, 199703 % 100 = 3 and 19970314 % 100 = 14.
        m.year = date / 10000;
        m.month = date / 100 % 100;
        m.day = date % 100;
        if (!ok || m.month < 1 || m.month > 12 || m.day < 1 || m.day > 31) {
            // Skipped blank and '#' lines are counted too, so the number matches what an editor
            // shows.
            if (error) *error += "line " + std::to_string(number) + ": " + line + "\n";
            continue;
        }
        m.name = f[0];
        m.bloodGroup = f[3];
        members.push_back(std::move(m));
    }
    return members;
}

std::vector<MemberFacts> LoadMemberFacts(const std::string& tablesDir) {
    const std::string path = tablesDir + "/members.txt";
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    if (file) text << file.rdbuf();
    std::string error;
    std::vector<MemberFacts> members = ParseMemberFacts(text.str(), &error);
    if (!file) error += "cannot read the file\n";
    if (!error.empty()) rt::LogWarning(path + ":\n" + error);
    return members;
}
