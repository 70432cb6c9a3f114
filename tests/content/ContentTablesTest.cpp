// The built-in tables of content/: line counts, formats, and the constraints the games put on
// them (letter board of the word puzzles, quiz options, member facts).

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "tests/content/ContentFiles.h"

namespace content_test {
namespace {

// Song indexes of the song-word stages and of the picture-to-song stages: these titles are
// spelled on the letter board.
const std::vector<int> kSongWordStages = {
    50,  23, 12, 7,  43, 51, 10,  77, 16, 47, 54, 6,   57, 59, 65, 70, 75, 76,  88,  73,
    102, 87, 39, 49, 41, 46, 105, 31, 13, 48, 4,  18,  55, 22, 42, 44, 45, 64,  68,  78,
    95,  98, 99, 15, 29, 35, 67,  71, 90, 94, 96, 103, 32, 40, 58, 66, 86, 91,  104, 9,
    11,  30, 52, 53, 72, 74, 101, 14, 28, 37, 38, 97,  24, 17, 69, 2,  93, 106, 85,  27};
// Indexes count from 0 in the lines of songs.txt. Each index here also stands in kSongWordStages,
// so the union built in BoardTitlesCanBeSpelled is no larger than that list until one of the two
// is edited alone.
const std::vector<int> kPictureToSongStages = {12,  43, 77, 16, 47, 59, 73,  65, 75, 39,
                                               105, 4,  99, 45, 98, 29, 35,  71, 90, 96,
                                               40,  58, 86, 91, 69, 93, 106, 85};

std::vector<std::string> Songs() {
    return ReadLines(TablesDir() / "songs.txt");
}

// Two spaces in a row would give an empty word between them, and the board would then pad a row
// with it; the title test rules this out with its double space check.
std::vector<std::string> Words(const std::string& title) {
    return Split(title, " ");
}

TEST(SongTable, Has113DistinctTitlesIgnoringCase) {
    const auto songs = Songs();
    ASSERT_EQ(songs.size(), 113u);
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < songs.size(); ++i) {
        // When the upper-case title is already there, emplace leaves the map as it was and returns
        // the earlier entry, so the message can name the index of the first occurrence.
        const auto [at, fresh] = seen.emplace(Upper(songs[i]), i);
        EXPECT_TRUE(fresh) << "song " << i << " '" << songs[i] << "' repeats song " << at->second;
    }
}

TEST(SongTable, TitlesFitTheOptionButtonsAndTheBoard) {
    const auto songs = Songs();
    for (size_t i = 0; i < songs.size(); ++i) {
        const std::string& title = songs[i];
        SCOPED_TRACE("song " + std::to_string(i) + " '" + title + "'");
        ASSERT_FALSE(title.empty());
        EXPECT_NE(title.front(), ' ');
        EXPECT_NE(title.back(), ' ');
        EXPECT_EQ(title.find("  "), std::string::npos) << "double space";
        EXPECT_EQ(title.find('\t'), std::string::npos);
        size_t letters = 0;
        for (const auto& word : Words(title)) {
            // BuildBoard breaks rows between words and never inside one, so a word of 12
            // characters would overrun a row of 11. Sizes are in bytes, so a letter outside ASCII
            // counts more than once.
            EXPECT_LE(word.size(), 11u) << "word '" << word << "'";
            letters += word.size();
        }
        EXPECT_LE(letters, 32u);
    }
}

// The letter board: the title in upper case in rows of at most 11 characters (greedy, by
// words), tiles for every non-space character plus decoy letters, at most 32 tiles, 50 items
// and 10 rows; decoys are letters A-Z that the title does not use.
struct Board {
    std::vector<std::string> rows;
    size_t characters = 0;  // spaces included
    size_t letters = 0;     // spaces excluded
    size_t tiles = 0;
    size_t freeLetters = 0;  // letters of A-Z left for decoys
};

// Lays a title out without the game's scene, so that the limits can be checked on plain numbers.
// It enforces nothing itself: a title that is too long still gives a Board, and the caller
// compares the counts with the limits.
Board BuildBoard(const std::string& title) {
    Board board;
    const std::string upper = Upper(title);
    for (const auto& word : Words(upper)) {
        // The 1 is the space that joins the word to the row. PAPER BOAT takes 5 + 1 + 4 = 10 and
        // stays on one row; adding KINGDOM would make 10 + 1 + 7 = 18, so it opens a new one.
        if (!board.rows.empty() && board.rows.back().size() + 1 + word.size() <= 11) {
            board.rows.back() += " " + word;
        } else {
            board.rows.push_back(word);
        }
    }
    // Counts the spaces at row breaks too, so the sum is independent of how the words fall into
    // rows.
    board.characters = upper.size();
    std::set<char> used;
    for (const char c : upper) {
        if (c == ' ') continue;
        ++board.letters;
        used.insert(c);
    }
    // Three decoys are the normal case. If that leaves one tile alone on a row of eight, a fourth
    // decoy joins it: 14 letters give 17, which becomes 18.
    board.tiles = board.letters + 3;
    if (board.tiles % 8 == 1) board.tiles = board.letters + 4;
    // The cap comes last and may take decoys away again: 30 letters give 33, then 34, then 32,
    // which leaves two decoys.
    board.tiles = std::min<size_t>(board.tiles, 32);
    // Works on distinct letters, so a letter repeated in the title takes just one away from the
    // decoys.
    for (char c = 'A'; c <= 'Z'; ++c) board.freeLetters += used.count(c) ? 0 : 1;
    return board;
}

TEST(SongTable, BoardTitlesCanBeSpelled) {
    const auto songs = Songs();
    std::set<int> indexes(kSongWordStages.begin(), kSongWordStages.end());
    // The set merges indexes found in both lists, so a shared title is checked once.
    indexes.insert(kPictureToSongStages.begin(), kPictureToSongStages.end());
    for (const int index : indexes) {
        // Asserted before the lookup, because an index past the table would read outside the
        // vector.
        ASSERT_LT(static_cast<size_t>(index), songs.size());
        const std::string& title = songs[static_cast<size_t>(index)];
        SCOPED_TRACE("song " + std::to_string(index) + " '" + title + "'");
        for (const char c : title) {
            // Only the letters A-Z are decoys and have a defined upper case on the board.
            EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ')
                << "character '" << c << "'";
        }
        const Board board = BuildBoard(title);
        EXPECT_LE(board.letters, 32u);
        EXPECT_LE(board.rows.size(), 10u);
        for (const auto& row : board.rows) EXPECT_LE(row.size(), 11u) << "row '" << row << "'";
        // Title characters and tiles draw on the same 50 items. Paper Boat Kingdom needs 18 + 19 =
        // 37. Four words with 22 letters would fail: 25 characters, and 25 tiles raised to 26,
        // make 51.
        EXPECT_LE(board.characters + board.tiles, 50u) << "more items than the board's pool";
        // The difference is the number of decoys, and it must be covered by different unused
        // letters, since no decoy is used twice here.
        EXPECT_GE(board.freeLetters, board.tiles - board.letters) << "not enough decoy letters";
    }
}

TEST(SongTable, BoardModelMatchesTheDocumentedCases) {
    // Five letters get 8 tiles; six get 10 (9 would leave a lone tile on the second row).
    EXPECT_EQ(BuildBoard("Abcde").tiles, 8u);
    EXPECT_EQ(BuildBoard("Abcdef").tiles, 10u);
    EXPECT_EQ(BuildBoard("Paper Boat Kingdom").rows,
              (std::vector<std::string>{"PAPER BOAT", "KINGDOM"}));
}

TEST(MemberTable, SevenMembersWithFacts) {
    const auto lines = ReadLines(TablesDir() / "members.txt");
    ASSERT_EQ(lines.size(), 7u);
    std::set<std::string> names, colours;
    std::set<int> heights, births;
    const std::set<std::string> bloodGroups = {"A", "B", "AB", "O"};
    std::map<std::string, int> bloodCount;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("member " + std::to_string(i) + ": " + lines[i]);
        const auto f = Split(lines[i], "\t");
        // Asserted because the checks below index all five fields.
        ASSERT_EQ(f.size(), 5u) << "name, yyyyMMdd, height, blood group, #RRGGBB";
        EXPECT_TRUE(std::regex_match(f[0], std::regex("[A-Z][a-z]{1,7}")))
            << "short name for a tag";
        // Asserted so that the date is eight digits by the time std::stoi reads it further down.
        // The pattern admits the years 1980 to 2019.
        ASSERT_TRUE(std::regex_match(
            f[1], std::regex("(19[89]\\d|20[01]\\d)(0[1-9]|1[0-2])(0[1-9]|[12]\\d|3[01])")));
        EXPECT_TRUE(std::regex_match(f[2], std::regex("1[5-9]\\d")));
        EXPECT_TRUE(bloodGroups.count(f[3])) << f[3];
        EXPECT_TRUE(std::regex_match(f[4], std::regex("#[0-9A-F]{6}")));
        // The sets collect values over the whole table; after the loop, a size below seven means
        // that two members share one.
        names.insert(Upper(f[0]));
        colours.insert(f[4]);
        births.insert(std::stoi(f[1]));
        heights.insert(std::stoi(f[2]));
        ++bloodCount[f[3]];
    }
    EXPECT_EQ(names.size(), 7u) << "names must differ, also in upper case on the tags";
    EXPECT_EQ(colours.size(), 7u);
    // Distinct facts keep the "older" and "taller" statements meaningful for every pair.
    EXPECT_EQ(births.size(), 7u);
    EXPECT_EQ(heights.size(), 7u);
    EXPECT_GE(bloodCount.size(), 2u)
        << "all one blood group makes the same-blood statement always true";
}

TEST(MvTable, LinesSplitIntoCodeNameAndThumbnail) {
    const auto lines = ReadLines(TablesDir() / "mv.txt");
    ASSERT_GE(lines.size(), 40u);
    std::set<std::string> names;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i) + ": " + lines[i]);
        // Three parts mean the separator occurs exactly twice, so a name that contained it would
        // fail here.
        const auto parts = Split(lines[i], "_MV_");
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_FALSE(parts[1].empty());
        // rfind with position 0 can match at the start alone, which makes it a prefix test.
        EXPECT_TRUE(parts[2].rfind("{SITE}/", 0) == 0 || parts[2].rfind("https://", 0) == 0)
            << parts[2];
        EXPECT_TRUE(names.insert(Upper(parts[1])).second) << "repeated name " << parts[1];
    }
}

TEST(WebtoonTable, ThreeTitlesWithTheirChapterCounts) {
    const auto lines = ReadLines(TablesDir() / "webtoons.txt");
    ASSERT_EQ(lines.size(), 3u);
    // Listed in the order of the file's lines, so reordering webtoons.txt means reordering these
    // as well.
    const int chapters[] = {42, 15, 30};
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto f = Split(lines[i], "\t");
        ASSERT_EQ(f.size(), 3u) << lines[i];
        EXPECT_FALSE(f[0].empty());
        EXPECT_TRUE(std::regex_match(f[1], std::regex("[A-Za-z0-9_-]+"))) << "folder " << f[1];
        EXPECT_EQ(f[2], std::to_string(chapters[i]));
    }
}

TEST(RewardLinks, OneFanSitePagePerRewardPhoto) {
    const auto lines = ReadLines(TablesDir() / "reward_links.txt");
    ASSERT_EQ(lines.size(), 267u);
    // Duplicates collapse in the set, so equal sizes prove that no link is repeated.
    std::set<std::string> unique(lines.begin(), lines.end());
    EXPECT_EQ(unique.size(), lines.size());
    for (const auto& line : lines) EXPECT_EQ(line.rfind("{SITE}/", 0), 0u) << line;
}

// Answers are kept in lists rather than in the map, so that a missing or surplus one shows up in
// the count.
struct QuizStage {
    std::map<std::string, std::string> fields;
    std::vector<std::string> right, wrong;
};

// Reads one language's stages and collects format problems in errors instead of stopping, so one
// run reports them together. Blank lines and lines starting with # are skipped, and a [stage] line
// opens the stage that the following fields belong to.
std::vector<QuizStage> ReadQuiz(const std::string& language, std::vector<std::string>& errors) {
    std::vector<QuizStage> stages;
    const auto lines = ReadLines(TablesDir() / "unlock_quiz" / (language + ".txt"));
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line[0] == '#') continue;
        if (line == "[stage]") {
            stages.emplace_back();
            continue;
        }
        // The first colon and space end the key, so the value may contain further ones.
        const size_t colon = line.find(": ");
        // A field before the first [stage] line is an error too; without this test stages.back()
        // would be called on an empty list.
        if (stages.empty() || colon == std::string::npos) {
            errors.push_back("line " + std::to_string(i + 1) + ": " + line);
            continue;
        }
        const std::string key = line.substr(0, colon), value = line.substr(colon + 2);
        if (key == "right") {
            stages.back().right.push_back(value);
        } else if (key == "wrong") {
            stages.back().wrong.push_back(value);
        } else if (key == "title" || key == "period" || key == "question") {
            // The first value is kept when a field is repeated.
            if (!stages.back().fields.emplace(key, value).second)
                errors.push_back("repeated " + key);
        } else {
            errors.push_back("unknown field " + key);
        }
    }
    return stages;
}

TEST(UnlockQuiz, FourStagesOfOneRightAndThreeWrongAnswersInEveryLanguage) {
    std::vector<std::string> englishErrors;
    // The reference for the comparisons below. Its errors are not checked here, because English is
    // also the first language of the loop.
    const auto english = ReadQuiz("English", englishErrors);
    for (const char* language : {"English", "Spanish", "Portuguese", "French", "Russian",
                                 "Indonesian", "Malay", "Vietnamese"}) {
        SCOPED_TRACE(language);
        std::vector<std::string> errors;
        const auto stages = ReadQuiz(language, errors);
        // The message is evaluated only when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        ASSERT_EQ(stages.size(), 4u);
        int previousStart = 0;
        for (size_t s = 0; s < stages.size(); ++s) {
            SCOPED_TRACE("stage " + std::to_string(s));
            const QuizStage& stage = stages[s];
            for (const char* field : {"title", "period", "question"}) {
                // Asserted because at() throws on a missing key.
                ASSERT_TRUE(stage.fields.count(field)) << field;
                EXPECT_FALSE(stage.fields.at(field).empty()) << field;
            }
            std::smatch years;
            const std::string& period = stage.fields.at("period");
            ASSERT_TRUE(std::regex_match(period, years, std::regex("(\\d{4}) - (\\d{4})")))
                << period;
            const int from = std::stoi(years[1]), to = std::stoi(years[2]);
            EXPECT_LE(from, to);
            // Equal starts pass, so two stages may begin in the same year; periods may also
            // overlap, as only the starts are compared.
            EXPECT_GE(from, previousStart) << "stages run in time order";
            previousStart = from;
            ASSERT_EQ(stage.right.size(), 1u);
            ASSERT_EQ(stage.wrong.size(), 3u);
            // Compared in upper case, so answers differing in case alone count as the same and
            // bring the size below four.
            std::set<std::string> answers = {Upper(stage.right[0])};
            for (const auto& w : stage.wrong) answers.insert(Upper(w));
            EXPECT_EQ(answers.size(), 4u) << "answers must differ";
            // The same quiz in every language: the same era and the same right answer (names
            // of songs, members and the fan club are not translated), but a translated question.
            ASSERT_EQ(english.size(), 4u);
            EXPECT_EQ(period, english[s].fields.at("period"));
            EXPECT_EQ(stage.right[0], english[s].right[0]);
            // English is left out because it would be compared with itself.
            if (std::string(language) != "English") {
                EXPECT_NE(stage.fields.at("question"), english[s].fields.at("question"));
            }
        }
    }
}

}  // namespace
}  // namespace content_test
