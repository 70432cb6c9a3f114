#pragma once
// Term tables of the languages, one file per language: <folder>/<EnglishName>.tsv with
// lines "key<TAB>text" (UTF-8; '#' comments; \n, \t and \\ escapes). A missing key shows
// the key itself and is logged once; it never fails.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace rt {

class Localization {
  public:
    static Localization& Global();

    // Reads every table in the folder; returns the languages found.
    // Term tables larger than this are passed over.
    static constexpr std::size_t kMaxTableBytes = std::size_t{4} << 20;
    std::vector<std::string> LoadFolder(const std::string& folder);
    // Adds one table from text (tests, and tables that come from elsewhere).
    void LoadTable(const std::string& language, const std::string& text);
    bool SetLanguage(const std::string& englishName);
    const std::string& Language() const { return current_; }
    std::string Get(const std::string& key) const;
    bool Has(const std::string& key) const;
    bool HasLanguage(const std::string& lang) const { return tables_.count(lang) != 0; }
    const std::unordered_map<std::string, std::string>* Table(const std::string& lang) const;

  private:
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> tables_;
    std::string current_ = "English";
    mutable std::unordered_set<std::string> warned_;
};

}  // namespace rt
