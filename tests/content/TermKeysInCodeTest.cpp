// The term keys the code looks up against content/lang/keys.txt: every string literal in the
// app's sources that is a whole key, and every key the code builds at run time from a prefix,
// must be listed (the language tests then hold it in all eight languages). A missing term shows
// its key or, through the games' English fallbacks, English in every language.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>

#include "tests/content/ContentFiles.h"

namespace content_test {
namespace {

const std::vector<std::string> kSourceFolders = {"app",    "core",    "economy",   "games",
                                                 "voting", "viewers", "challenges"};

// Keys put together at run time: the prefix written in the code and the suffixes it gets.
struct BuiltKey {
    std::string prefix;
    std::vector<std::string> suffixes;
};

std::vector<std::string> Numbers(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(std::to_string(i));
    return out;
}

// "<type>_<id>" of every game card: 10 action, 7 art, 7 puzzle and 3 multiplayer games.
std::vector<std::string> GameIds() {
    const int perType[] = {10, 7, 7, 3};
    std::vector<std::string> out;
    for (int type = 0; type < 4; ++type)
        for (int id = 0; id < perType[type]; ++id)
            out.push_back(std::to_string(type) + "_" + std::to_string(id));
    return out;
}

const std::vector<BuiltKey>& BuiltKeys() {
    static const std::vector<BuiltKey> keys = {
        {"Common/WeekDay", Numbers(7)},  // 0 is Sunday
        {"App/GameName_", GameIds()},
        {"Game/MusicChallenge_Name", Numbers(6)},  // the six listening challenges
        {"Game/MusicChallenge_Card", Numbers(6)},
        {"Game/MusicChallenge_How", Numbers(6)},
        {"Voting/RoundName", Numbers(5)},  // the draw, then the four rounds
    };
    return keys;
}

std::set<std::string> ListedKeys() {
    const auto lines = ReadLines(TablesDir() / "lang" / "keys.txt");
    return {lines.begin(), lines.end()};
}

// The text with its comments blanked out (line breaks kept, so line numbers still match), so
// that a key named in a comment is not taken for a lookup.
std::string WithoutComments(const std::string& text) {
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        // A quote after a letter or digit is a digit separator (1'000), not a character literal.
        const bool separator =
            c == '\'' && i > 0 && std::isalnum(static_cast<unsigned char>(out[i - 1]));
        if ((c == '"' || c == '\'') && !separator) {
            for (++i; i < out.size() && out[i] != c && out[i] != '\n'; ++i) {
                if (out[i] == '\\') ++i;
            }
        } else if (out.compare(i, 2, "//") == 0) {
            for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            const size_t end = std::min(out.find("*/", i + 2), out.size() - 2) + 2;
            for (; i < end; ++i) {
                if (out[i] != '\n') out[i] = ' ';
            }
            --i;
        }
    }
    return out;
}

struct KeyUse {
    std::string key;
    std::string where;  // file:line
    bool built;         // followed by '+': the start of a key made at run time
};

std::vector<KeyUse> KeyUsesInSources() {
    static const std::regex literal(
        R"re("((?:Common|Dialog|Game|Voting|Challenge|Home|App)/[A-Za-z0-9_]+)"(\s*\+)?)re");
    const std::filesystem::path root(VYR_TEST_SOURCE_DIR);
    std::vector<KeyUse> uses;
    for (const auto& folder : kSourceFolders) {
        if (!std::filesystem::exists(root / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string text = WithoutComments(ReadFile(entry.path()));
            for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
                const auto line = 1 + std::count(text.begin(), text.begin() + m->position(), '\n');
                uses.push_back({(*m)[1].str(),
                                entry.path().lexically_relative(root).generic_string() + ":" +
                                    std::to_string(line),
                                (*m)[2].matched});
            }
        }
    }
    return uses;
}

TEST(TermKeysInCode, CommentsAreBlankedButStringsAreKept) {
    EXPECT_EQ(WithoutComments("f(\"App/Ok\"); // \"App/Gone\"\nb"),
              "f(\"App/Ok\"); " + std::string(13, ' ') + "\nb");
    EXPECT_EQ(WithoutComments("/* \"App/Gone\"\n*/\"App/Ok\""),
              std::string(13, ' ') + "\n  \"App/Ok\"");
    // Slashes and quotes inside literals, and digit separators, start nothing.
    const std::string code = "\"http://x\" '\"' 1'000 \"a\\\"//\" x";
    EXPECT_EQ(WithoutComments(code), code);
}

TEST(TermKeysInCode, EveryKeyInTheSourcesIsListed) {
    const auto listed = ListedKeys();
    std::set<std::string> prefixes;
    for (const auto& built : BuiltKeys()) prefixes.insert(built.prefix);
    const auto uses = KeyUsesInSources();
    ASSERT_FALSE(uses.empty()) << "no term keys found under " << VYR_TEST_SOURCE_DIR;
    for (const auto& use : uses) {
        if (use.built) {
            EXPECT_TRUE(prefixes.count(use.key))
                << use.where << ": a key is built from \"" << use.key
                << "\"; list its expansions in BuiltKeys()";
        } else {
            EXPECT_TRUE(listed.count(use.key) || prefixes.count(use.key))
                << use.where << ": \"" << use.key << "\" is missing from content/lang/keys.txt";
        }
    }
}

TEST(TermKeysInCode, EveryKeyBuiltAtRunTimeIsListed) {
    const auto listed = ListedKeys();
    for (const auto& built : BuiltKeys()) {
        for (const auto& suffix : built.suffixes) {
            EXPECT_TRUE(listed.count(built.prefix + suffix))
                << "\"" << built.prefix + suffix << "\" is missing from content/lang/keys.txt";
        }
    }
}

}  // namespace
}  // namespace content_test
