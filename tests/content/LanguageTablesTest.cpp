// The term tables of the eight languages against the key list content/lang/keys.txt: every key
// in every language, nothing else, well-formed lines, and the placeholders the app replaces.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/content/ContentFiles.h"

namespace content_test {
namespace {

// Compares the table of each language with one shared key list. ReadTable parses a .tsv file into
// a TermTable: usable entries go into terms and problems into errors, without stopping at the
// first one. The key test reports those errors and compares the keys in both directions, while the
// placeholder and weekday tests read the same tables again and look at the texts. The names in
// kLanguages are also the file names, so a language added here needs its .tsv file in LangDir().
const std::vector<std::string> kLanguages = {"English", "Spanish",    "Portuguese", "French",
                                             "Russian", "Indonesian", "Malay",      "Vietnamese"};

std::filesystem::path LangDir() {
    return TablesDir() / "lang";
}

std::vector<std::string> Keys() {
    return ReadLines(LangDir() / "keys.txt");
}

// errors holds finished messages with file and line; reading goes on after each, so one run shows
// the problems of a whole table.
struct TermTable {
    std::map<std::string, std::string> terms;
    std::vector<std::string> errors;
};

// Walks from lead byte to lead byte and checks that the right number of continuation bytes
// follows. For the bytes C3 A9, C3 >> 5 is 6, so n is 2, and A9 >> 6 is 2, so the pair passes.
bool ValidUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte give the length: 110 for 2, 1110 for 3, 11110 for 4. A
        // continuation byte in this place matches none of them and gives 0.
        const size_t n = c < 0x80         ? 1
                         : (c >> 5) == 6  ? 2
                         : (c >> 4) == 14 ? 3
                         : (c >> 3) == 30 ? 4
                                          : 0;
        // Rejects a sequence cut off by the end of the string before the loop below could read
        // past it.
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        }
        i += n;
    }
    return true;
}

// Reads a table the way the runtime does, and reports what the runtime would silently accept
// but a translator should fix: lines without a tab, repeated keys, empty texts, unknown escapes.
TermTable ReadTable(const std::string& language) {
    TermTable table;
    const auto lines = ReadLines(LangDir() / (language + ".tsv"));
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string where = language + ".tsv:" + std::to_string(i + 1) + ": ";
        if (line.empty() || line[0] == '#') continue;
        // A badly encoded line is reported but still parsed, so its key does not turn up as
        // missing as well.
        if (!ValidUtf8(line)) table.errors.push_back(where + "not UTF-8");
        // Only the first tab separates; further tabs stay in the text. A tab at position 0 means
        // an empty key and is refused.
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0) {
            table.errors.push_back(where + "expected key<TAB>text");
            continue;
        }
        std::string text;
        const std::string raw = line.substr(tab + 1);
        for (size_t k = 0; k < raw.size(); ++k) {
            if (raw[k] != '\\') {
                text += raw[k];
                continue;
            }
            // A backslash at the very end of the text yields a null character here, which matches
            // no escape and is reported as unknown.
            const char next = k + 1 < raw.size() ? raw[k + 1] : '\0';
            if (next == 'n')
                text += '\n';
            else if (next == 't')
                text += '\t';
            else if (next == '\\')
                text += '\\';
            else
                table.errors.push_back(where + "unknown escape");
            // Steps over the character after the backslash so that it is not copied as well. An
            // unknown escape therefore leaves nothing in the text.
            ++k;
        }
        // Tested after unescaping, so a text made of just one unknown escape earns both messages.
        if (text.empty()) table.errors.push_back(where + "empty text");
        // emplace does not overwrite, so with a repeated key the first text stays and the second
        // is only reported.
        if (!table.terms.emplace(line.substr(0, tab), text).second) {
            table.errors.push_back(where + "repeated key " + line.substr(0, tab));
        }
    }
    return table;
}

TEST(LanguageTables, KeyListIsCleanAndHoldsEveryKeyTheAppNames) {
    const auto keys = Keys();
    const std::set<std::string> unique(keys.begin(), keys.end());
    EXPECT_EQ(unique.size(), keys.size()) << "repeated key in keys.txt";
    for (const auto& key : keys) {
        // Keys have the form group/name. The next check bars spaces and tabs; a tab inside a key
        // would end it early in the tables.
        EXPECT_NE(key.find('/'), std::string::npos) << "'" << key << "' has no group";
        EXPECT_EQ(key.find_first_of(" \t"), std::string::npos) << "'" << key << "'";
    }
    // The terms the shared parts of the app look up by name.
    std::vector<std::string> named = {"Common/Bonus",
                                      "Common/CheckingUpdate",
                                      "Common/Confirm?",
                                      "Common/ConnectionErrorInfo",
                                      "Common/ConnectionErrorTitle",
                                      "Common/Correct",
                                      "Common/Error",
                                      "Common/FailSavePhoto",
                                      "Common/HighScore",
                                      "Common/LifeRestoreByButter",
                                      "Common/Loading",
                                      "Common/NewHigh",
                                      "Common/No",
                                      "Common/NoAds",
                                      "Common/NoScore",
                                      "Common/Quit",
                                      "Common/SavePhotoFail",
                                      "Common/SavePhotoSuccess",
                                      "Common/Score",
                                      "Common/Spend",
                                      "Common/SuccesSavePhoto",
                                      "Common/Successful",
                                      "Common/TryAgain",
                                      "Common/TryAgainMinutes",
                                      "Common/Yes",
                                      "Dialog/Broke",
                                      "Dialog/FreeCollectCoin",
                                      "Dialog/Translating",
                                      "Game/Guide_SongWheelDuration",
                                      "Game/HelpDifference",
                                      "Game/HelpJigsaw",
                                      "Game/Instruction_MVPick",
                                      "Game/Producer_Completion",
                                      "Home/UnlockGame",
                                      "Voting/BestMV",
                                      "Voting/BestPhoto",
                                      "Voting/BestSong",
                                      "Voting/NoVote",
                                      "Voting/Rule",
                                      "Challenge/HideQuestion",
                                      "Challenge/Wrong_BirthYear",
                                      "Challenge/Wrong_BloodType",
                                      "Challenge/Wrong_Older",
                                      "Challenge/Wrong_SameBlood",
                                      "Challenge/Wrong_Taller"};
    for (int d = 0; d < 7; ++d) named.push_back("Common/WeekDay" + std::to_string(d));
    for (int r = 0; r < 5; ++r) named.push_back("Voting/RoundName" + std::to_string(r));
    // 45 names in the list plus 7 weekdays and 5 round names. The total must change with the list,
    // and it catches an entry dropped by accident.
    ASSERT_EQ(named.size(), 57u);
    for (const auto& key : named) EXPECT_TRUE(unique.count(key)) << key << " missing from keys.txt";
}

TEST(LanguageTables, EveryLanguageHasExactlyTheListedKeys) {
    const auto keys = Keys();
    const std::set<std::string> listed(keys.begin(), keys.end());
    for (const auto& language : kLanguages) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(std::filesystem::exists(LangDir() / (language + ".tsv")));
        const TermTable table = ReadTable(language);
        // Turns each problem that ReadTable collected into a failure of its own, without ending
        // the test.
        for (const auto& error : table.errors) ADD_FAILURE() << error;
        // Together with the loop below this demands equal key sets; missing and surplus keys get
        // separate messages.
        for (const auto& key : listed) EXPECT_TRUE(table.terms.count(key)) << "missing " << key;
        for (const auto& [key, text] : table.terms)
            EXPECT_TRUE(listed.count(key)) << "not in keys.txt: " << key;
    }
}

TEST(LanguageTables, PlaceholdersSurviveTranslation) {
    // key -> the placeholders the app replaces in its text, each exactly once.
    const std::map<std::string, std::vector<std::string>> placeholders = {
        {"Game/Guide_SongWheelDuration", {"1000"}},
        {"Challenge/HideQuestion", {"ABC"}},
        {"Challenge/Wrong_BirthYear", {"ABC", "2000"}},
        {"Challenge/Wrong_BloodType", {"ABC", "XYZ"}},
        {"Challenge/Wrong_Older", {"ABC", "XYZ"}},
        {"Challenge/Wrong_SameBlood", {"ABC", "XYZ"}},
        {"Challenge/Wrong_Taller", {"ABC", "XYZ"}},
    };
    for (const auto& language : kLanguages) {
        const TermTable table = ReadTable(language);
        for (const auto& [key, marks] : placeholders) {
            const auto found = table.terms.find(key);
            if (found == table.terms.end()) continue;  // reported by the key test
            for (const auto& mark : marks) {
                size_t count = 0;
                // Restarting one past each hit counts repeats: ABC twice gives 2 and fails, and so
                // does a translated or lower-case mark, which gives 0.
                for (size_t at = found->second.find(mark); at != std::string::npos;
                     at = found->second.find(mark, at + 1)) {
                    ++count;
                }
                EXPECT_EQ(count, 1u)
                    << language << " " << key << ": '" << mark << "' in '" << found->second << "'";
            }
        }
    }
}

TEST(LanguageTables, WeekdaysAndRoundNamesDiffer) {
    for (const auto& language : kLanguages) {
        const TermTable table = ReadTable(language);
        std::set<std::string> days, rounds;
        // count is asked first because at throws for an unknown key. A missing term enters the set
        // as an empty string; two missing ones, like two equal translations, collapse into one
        // entry, and the set falls short of 7.
        for (int d = 0; d < 7; ++d)
            days.insert(table.terms.count("Common/WeekDay" + std::to_string(d))
                            ? table.terms.at("Common/WeekDay" + std::to_string(d))
                            : "");
        for (int r = 0; r < 5; ++r)
            rounds.insert(table.terms.count("Voting/RoundName" + std::to_string(r))
                              ? table.terms.at("Voting/RoundName" + std::to_string(r))
                              : "");
        EXPECT_EQ(days.size(), 7u) << language;
        EXPECT_EQ(rounds.size(), 5u) << language;
    }
}

}  // namespace
}  // namespace content_test
