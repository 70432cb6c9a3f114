/*
 * Parses tab-separated term tables into one map per language and looks terms up in the map of the
 * current language. LoadFolder reads the files and hands their text to LoadTable, which splits the
 * lines and unescapes the values. Lookups go through Table, so until a table for the current
 * language is loaded, Get falls back to returning the key.
 */
#include "runtime/core/Localization.h"

#include "runtime/core/SafeFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/core/Log.h"

namespace rt {

Localization& Localization::Global() {
    static Localization l;
    return l;
}

namespace {
// An unknown escape keeps its backslash, as does a backslash at the very end. A doubled backslash
// is consumed as a pair, so two backslashes and an n give one backslash and an n, not a line
// break.
std::string Unescape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char n = s[i + 1];
            if (n == 'n')
                out += '\n', ++i;
            else if (n == 't')
                out += '\t', ++i;
            else if (n == '\\')
                out += '\\', ++i;
            else
                out += s[i];
        } else {
            out += s[i];
        }
    }
    return out;
}
}  // namespace

void Localization::LoadTable(const std::string& language, const std::string& text) {
    // Creates the table even if no line parses, which makes the language selectable. Loading a
    // language again merges into its table, and a repeated key takes the later text.
    auto& table = tables_[language];
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A byte order mark left in place would become part of the first key, or hide a leading
        // '#'.
        if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (line.empty() || line[0] == '#') continue;
        // Only the first tab separates; later ones stay in the text.
        size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0) {
            LogWarning(language + " line " + std::to_string(lineNo) + ": not 'key<TAB>text'");
            continue;
        }
        table[line.substr(0, tab)] = Unescape(line.substr(tab + 1));
    }
}

std::vector<std::string> Localization::LoadFolder(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code ec;
    // If the folder can't be opened, ec is set and the loop has no iterations.
    for (auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".tsv") continue;
        std::string text;
        std::string why;
        // A FIFO, a device or a folder named *.tsv is passed over, never waited on.
        if (ReadSmallFile(entry.path().string(), kMaxTableBytes, text, &why) != FileRead::Ok) {
            LogWarning("language table passed over: " + why);
            continue;
        }
        std::string lang = entry.path().stem().string();
        LoadTable(lang, text);
        found.push_back(lang);
    }
    if (ec) LogWarning("no language tables in " + folder);
    std::sort(found.begin(), found.end());
    return found;
}

bool Localization::SetLanguage(const std::string& englishName) {
    if (!tables_.count(englishName)) {
        LogWarning("unknown language " + englishName);
        return false;
    }
    current_ = englishName;
    return true;
}

const std::unordered_map<std::string, std::string>* Localization::Table(
    const std::string& lang) const {
    auto it = tables_.find(lang);
    return it == tables_.end() ? nullptr : &it->second;
}

bool Localization::Has(const std::string& key) const {
    auto t = Table(current_);
    return t && t->count(key);
}

std::string Localization::Get(const std::string& key) const {
    if (auto t = Table(current_)) {
        auto it = t->find(key);
        if (it != t->end()) return it->second;
    }
    // The language is part of the entry, so a key missing in two languages is logged once for
    // each.
    if (warned_.insert(current_ + "|" + key).second)
        LogWarning("missing term '" + key + "' in " + current_);
    return key;
}

}  // namespace rt
