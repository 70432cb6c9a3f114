// The level-list readers: every format's good and bad lines, line endings, empty lines, and
// the memories lists whose stages are found by their exact tag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/puzzle/DiffLevelList.h"
#include "games/puzzle/EnlLevelList.h"
#include "games/puzzle/LevelListText.h"
#include "games/puzzle/MemoLevelList.h"
#include "games/puzzle/MvLevelList.h"
#include "games/puzzle/TagLevelList.h"

namespace {

// One row of a parser table. The row only points at its text, so the strings must outlive the
// check.
struct Case {
    const char* line;
    bool good;
    const char* errorPart;  // for a bad line: a part of the message
};

// Accepts any parser whose result has Ok and error. Matching a part of the message shows that a
// bad line was refused for the expected reason and not by some other check; a mismatch does not
// stop the remaining rows.
template <class Parse>
void CheckTable(const std::vector<Case>& cases, Parse parse) {
    for (const Case& c : cases) {
        auto e = parse(c.line);
        EXPECT_EQ(e.Ok(), c.good) << c.line << " -> " << e.error;
        if (!c.good) {
            EXPECT_NE(e.error.find(c.errorPart), std::string::npos) << e.error;
        }
    }
}

// Three spots, the number a line must have, each as x_y_com_width_height. Negative positions and
// fractions are mixed in, so the tests that build lines from it cover signs and decimals too.
const std::string kSpots = "10_-20.5_com_40_30_spots_-100_0_com_12.25_8_spots_0_0_com_1_1";

}  // namespace

TEST(LevelListText, LinesEndAtEveryBreakAndKeepInnerEmptyLines) {
    using V = std::vector<std::string>;
    // A break at the end closes the last line and does not open an empty one after it.
    EXPECT_EQ(LevelListText::Lines("a\nb\n"), (V{"a", "b"}));
    EXPECT_EQ(LevelListText::Lines("a\r\nb\r\n"), (V{"a", "b"}));
    EXPECT_EQ(LevelListText::Lines("a\rb\r"), (V{"a", "b"}));
    // Inner empty lines have to survive because a line's place in the file is its stage number in
    // some lists. "\r\n" counts as one break.
    EXPECT_EQ(LevelListText::Lines("a\r\n\r\nb"), (V{"a", "", "b"}));
    EXPECT_EQ(LevelListText::Lines("a\n\rb"), (V{"a", "", "b"}));  // "\n" then "\r": two breaks
    // The byte order mark is dropped. The literal is split because a hex escape takes every hex
    // digit after it, and the "a" would be read as part of "\xBF".
    EXPECT_EQ(LevelListText::Lines("\xEF\xBB\xBF"
                                   "a\nb"),
              (V{"a", "b"}));
    // One break makes one empty line, while an empty text has no lines at all.
    EXPECT_EQ(LevelListText::Lines("\n"), (V{""}));
    EXPECT_TRUE(LevelListText::Lines("").empty());
}

TEST(LevelListText, NumbersAreStrict) {
    // The second argument says whether a minus sign is allowed.
    EXPECT_FLOAT_EQ(*LevelListText::Number("12.5", false), 12.5f);
    EXPECT_FLOAT_EQ(*LevelListText::Number("-0.25", true), -0.25f);
    // Leading zeros are accepted and read as decimal.
    EXPECT_FLOAT_EQ(*LevelListText::Number("007", false), 7.0f);
    // The sign is allowed here, so "-", "--1" and "1-2" are refused for their form and not merely
    // for containing a minus. A comma, an exponent or a space around the digits is refused as
    // well.
    for (const char* bad : {"", "-", ".5", "5.", "1e3", "1,5", " 1", "1 ", "+1", "--1", "1-2",
                            "inf", "nan", "0x10", "1.2.3"})
        EXPECT_FALSE(LevelListText::Number(bad, true)) << bad;
    // A well-formed number, refused only because no sign is allowed.
    EXPECT_FALSE(LevelListText::Number("-3", false));
    EXPECT_EQ(*LevelListText::Integer("6", false), 6);
    EXPECT_FALSE(LevelListText::Integer("6.0", false));
    // Too large for a 32-bit int: the result is empty instead of a wrapped value.
    EXPECT_FALSE(LevelListText::Integer("99999999999", false));
}

TEST(LevelListText, FileNamesArePlain) {
    // An extension is not required, and its letter case is free.
    for (const char* good : {"DIF0a.jpg", "JIG_007.jpg", "a-b_c.JPG", "x"})
        EXPECT_TRUE(LevelListText::IsPlainFileName(good)) << good;
    // Path separators of both kinds, a leading dot, two dots in a row, blanks, line breaks,
    // percent signs and letters outside ASCII are each enough to refuse a name.
    for (const char* bad : {"", ".hidden", "../x.jpg", "a/b.jpg", "a\\b.jpg", "/etc/passwd", "a..b",
                            "a b.jpg", "a\nb", "caf\xC3\xA9.jpg", "a%2Fb"})
        EXPECT_FALSE(LevelListText::IsPlainFileName(bad)) << bad;
    // The characters are all allowed; the length alone is too much.
    EXPECT_FALSE(LevelListText::IsPlainFileName(std::string(101, 'a')));
}

TEST(DiffLevelList, GoodAndBadLines) {
    const std::string ok = "DIF3_LVL_" + kSpots + "_LVL_Info text._LVL_{SITE}/v/3";
    // The c_str() pointers of the joined strings stay valid because CheckTable runs in the same
    // full expression as the temporaries. Moving the table into a variable of its own would leave
    // them dangling.
    CheckTable(
        {
            {ok.c_str(), true, ""},
            {"", false, "expected 4 fields"},
            {"DIF3_LVL_x_LVL_info", false, "expected 4 fields"},
            {("DIF3_LVL_" + kSpots + "_LVL_a_LVL_b_LVL_c").c_str(), false, "expected 4 fields"},
            {"DIF3_LVL_1_2_com_3_4_spots_1_2_com_3_4_LVL_i_LVL_l", false, "expected 3 spots"},
            {("DIF3_LVL_" + kSpots + "_spots_1_1_com_1_1_LVL_i_LVL_l").c_str(), false,
             "expected 3 spots"},
            {"DIF3_LVL_1_2_com_3_4_spots_1_2_com_-3_4_spots_1_1_com_1_1_LVL_i_LVL_l", false,
             "unsigned"},
            {"DIF3_LVL_1_2_com_3_4_spots_1,5_2_com_3_4_spots_1_1_com_1_1_LVL_i_LVL_l", false,
             "no number"},
            {"DIF3_LVL_1_2_com_3_4_spots_1_2_3_com_3_4_spots_1_1_com_1_1_LVL_i_LVL_l", false,
             "x_y_com_width_height"},
            {"DIF3_LVL_1_2_com_3_4_spots_1_2_3_4_spots_1_1_com_1_1_LVL_i_LVL_l", false,
             "x_y_com_width_height"},
            {"DIF3_LVL_1_2_com_0_4_spots_1_2_com_3_4_spots_1_1_com_1_1_LVL_i_LVL_l", false,
             "no area"},
            {("../DIF3_LVL_" + kSpots + "_LVL_i_LVL_l").c_str(), false, "plain file name"},
            {("_LVL_" + kSpots + "_LVL_i_LVL_l").c_str(), false, "plain file name"},
            {("DIF3_LVL_" + kSpots + "_LVL__LVL_l").c_str(), false, "information text"},
            {("DIF3_LVL_" + kSpots + "_LVL_i_LVL_").c_str(), false, "link"},
            // Separators are case-sensitive and exact.
            {("DIF3_lvl_" + kSpots + "_lvl_i_lvl_l").c_str(), false, "expected 4 fields"},
        },
        DiffLevelList::ParseLine);

    // The line is read back field by field. "{SITE}" stays in the link as written; the parser does
    // not replace it.
    auto e = DiffLevelList::ParseLine(ok);
    ASSERT_TRUE(e.Ok());
    EXPECT_EQ(e.stage->baseName, "DIF3");
    EXPECT_FLOAT_EQ(e.stage->spots[0].y, -20.5f);
    EXPECT_FLOAT_EQ(e.stage->spots[1].x, -100);
    EXPECT_FLOAT_EQ(e.stage->spots[1].width, 12.25f);
    EXPECT_EQ(e.stage->info, "Info text.");
    EXPECT_EQ(e.stage->link, "{SITE}/v/3");
    // A stage names one base and has two photos: index 0 adds "a" and index 1 adds "b".
    EXPECT_EQ(DiffLevelList::PhotoFile(*e.stage, 0), "DIF3a.jpg");
    EXPECT_EQ(DiffLevelList::PhotoFile(*e.stage, 1), "DIF3b.jpg");
    // Formatting must return the very same text, so -20.5 and 12.25 have to be written without
    // extra zeros.
    EXPECT_EQ(DiffLevelList::FormatLine(*e.stage), ok);
}

TEST(DiffLevelList, EveryLineIsAStageAndErrorsNameTheLine) {
    const std::string good = "DIF_LVL_" + kSpots + "_LVL_i_LVL_l";
    // Three lines, the middle one empty.
    auto list = DiffLevelList::Read(good + "\r\n\r\n" + good + "\r\n", "diff.txt");
    ASSERT_EQ(list.StageCount(), 3);
    EXPECT_TRUE(list.Stage(0).Ok());
    EXPECT_FALSE(list.Stage(1).Ok());
    EXPECT_EQ(list.Stage(1).error.rfind("diff.txt line 2 (stage 1): ", 0), 0u)
        << list.Stage(1).error;
    EXPECT_TRUE(list.Stage(2).Ok());  // the empty line does not shift the stages after it
    // An index outside the list gives an error entry rather than a crash, and asking for it adds
    // nothing to Problems, which still holds one entry below.
    EXPECT_FALSE(list.Stage(3).Ok());
    EXPECT_FALSE(list.Stage(-1).Ok());
    EXPECT_EQ(list.Problems().size(), 1u);
}

TEST(DiffLevelList, ScaleAppliesBelowStageFifteenOnly) {
    // Below stage 15 the scale is the shown width divided by 620, so 682 gives 1.1; from stage 15
    // on it is 1 whatever the width.
    EXPECT_FLOAT_EQ(DiffLevelList::Scale(0, 620), 1);
    EXPECT_FLOAT_EQ(DiffLevelList::Scale(14, 682), 1.1f);
    EXPECT_FLOAT_EQ(DiffLevelList::Scale(15, 682), 1);
    EXPECT_FLOAT_EQ(DiffLevelList::Scale(32, 310), 1);
}

TEST(EnlLevelList, GoodAndBadLines) {
    // The position in this list becomes memberIndex.
    const std::vector<std::string> members = {"Ari", "Bo", "Cy", "Dee", "Eun", "Fen", "Gil"};
    // Fields are split at every underscore, so "ENL_000" makes eight of them. "Ari__10" still has
    // seven, with an empty name, and is caught by the name check instead.
    CheckTable(
        {
            {"Ari_ENL000_10_-20_100_80_15", true, ""},
            {"dEE_ENL001_-1.5_2_30.5_40_-12.5", true, ""},
            {"", false, "expected 7 fields"},
            {"Ari_ENL_000_10_-20_100_80_15", false, "expected 7 fields"},
            {"Ari_ENL000_10_-20_100_80", false, "expected 7 fields"},
            {"Zed_ENL000_10_-20_100_80_15", false, "not one of the group"},
            {"Ari_../x_10_-20_100_80_15", false, "plain file name"},
            {"Ari__10_-20_100_80_15", false, "plain file name"},
            {"Ari_ENL000_10_y_100_80_15", false, "position"},
            {"Ari_ENL000_10_20_-100_80_15", false, "size"},
            {"Ari_ENL000_10_20_0_80_15", false, "size"},
            {"Ari_ENL000_10_20_100_80_15deg", false, "rotation"},
        },
        [&](const std::string& l) { return EnlLevelList::ParseLine(l, members); });
    auto e = EnlLevelList::ParseLine("dEE_ENL001_-1.5_2_30.5_40_-12.5", members);
    // "dEE" finds "Dee" at index 3, since letter case is ignored for members.
    EXPECT_EQ(e.stage->memberIndex, 3);
    EXPECT_EQ(e.stage->PhotoFile(), "ENL001.jpg");
    EXPECT_FLOAT_EQ(e.stage->rotation, -12.5f);
}

TEST(MvLevelList, GoodAndBadLinesAndTheOptionPool) {
    // The separator is the exact text "x|x" in lower case; a second one inside the name makes a
    // third field, and "X|X" separates nothing.
    CheckTable(
        {
            {"MV000x|xNight Drive", true, ""},
            {"MV000x|xName with x|x inside", false, "expected 2 fields"},
            {"MV000", false, "expected 2 fields"},
            {"", false, "expected 2 fields"},
            {"MV 000x|xName", false, "plain file name"},
            {"MV000x|x", false, "video name is empty"},
            {"MV000X|XName", false, "expected 2 fields"},
        },
        MvLevelList::ParseLine);
    // The broken line still counts as a stage but gives no name. The repeated "Night" enters the
    // pool once, and "night" is kept as a different name, in order of first appearance.
    auto list = MvLevelList::Read("A1x|xNight\nA2x|xDay\nbroken\nA3x|xNight\nA4x|xnight\n");
    EXPECT_EQ(list.StageCount(), 5);
    EXPECT_EQ(MvLevelList::VideoNames(list), (std::vector<std::string>{"Night", "Day", "night"}));
}

TEST(TagLevelList, GoodAndBadLines) {
    // The line splits at "_PZZ_" into the photo and its covers, and the covers at "_COVER_". An
    // ending "_PZZ_" leaves an empty cover 0, which is an error, so a photo without covers is not
    // accepted.
    CheckTable(
        {
            {"TAG000.jpg_PZZ_0_INF_10_-20_RECT_80_90", true, ""},
            {"TAG000.jpg_PZZ_0_INF_10_-20_RECT_80_90_COVER_6_INF_-1.5_2_RECT_3_4", true, ""},
            {"", false, "found 1 parts"},
            {"TAG000.jpg", false, "found 1 parts"},
            {"TAG000.jpg_PZZ_", false, "cover 0"},
            {"TAG000.jpg_PZZ_7_INF_1_2_RECT_3_4", false, "not 0 to 6"},
            {"TAG000.jpg_PZZ_-1_INF_1_2_RECT_3_4", false, "not 0 to 6"},
            {"TAG000.jpg_PZZ_1_INF_1_2_RECT_3_4_COVER_1_INF_5_6_RECT_7_8", false, "hidden twice"},
            {"TAG000.jpg_PZZ_1_INF_1_2_RECT_3", false, "member_INF_x_y_RECT_width_height"},
            {"TAG000.jpg_PZZ_1_INF_1_2_3_4", false, "member_INF_x_y_RECT_width_height"},
            {"TAG000.jpg_PZZ_1_1_2_RECT_3_4", false, "member_INF_x_y_RECT_width_height"},
            {"TAG000.jpg_PZZ_1_INF_a_2_RECT_3_4", false, "position"},
            {"TAG000.jpg_PZZ_1_INF_1_2_RECT_0_4", false, "greater than 0"},
            {"a/b.jpg_PZZ_1_INF_1_2_RECT_3_4", false, "plain file name"},
            {"x_PZZ_1_INF_1_2_RECT_3_4_PZZ_", false, "found 3 parts"},
        },
        TagLevelList::ParseLine);
    // Members run 0 to 6 and then 0 again, so this line also hides a member twice. The count is
    // expected to be reported, not the repetition.
    std::string eight = "T.jpg_PZZ_";
    for (int i = 0; i < 8; ++i)
        eight += (i ? "_COVER_" : "") + std::to_string(i % 7) + "_INF_1_2_RECT_3_4";
    EXPECT_NE(TagLevelList::ParseLine(eight).error.find("at most 7"), std::string::npos);
    auto e = TagLevelList::ParseLine(
        "TAG000.jpg_PZZ_0_INF_10_-20_RECT_80_90_COVER_6_INF_-1.5_2_RECT_3_4");
    ASSERT_EQ(e.stage->covers.size(), 2u);
    EXPECT_EQ(e.stage->covers[1].member, 6);
    EXPECT_FLOAT_EQ(e.stage->covers[1].x, -1.5f);
    EXPECT_EQ(e.stage->photoFile, "TAG000.jpg");
}

namespace {

// Builds one entry of eight fields: tag, question, right answer, three wrong ones, information and
// link. Question and answer carry both numbers, as in "Q1.2", so a test can tell where an entry
// came from.
std::string MemoLine(int stage, int q, const std::string& info = "Info",
                     const std::string& link = "L") {
    std::string s = std::to_string(stage) + "." + std::to_string(q);
    return "Level" + std::to_string(stage) + "x|xQ" + s + "x|xright" + s + "x|xw1x|xw2x|xw3x|x" +
           info + "x|x" + link;
}

// Stages in ascending order, five entries each, with the given line break.
std::string MemoList(int stages, const std::string& br) {
    std::string text;
    for (int s = 0; s < stages; ++s)
        for (int q = 0; q < 5; ++q) text += MemoLine(s, q) + br;
    return text;
}

}  // namespace

TEST(MemoLevelList, SeventeenStagesOfFiveLinesAreFoundByTheirExactTag) {
    for (const char* br : {"\n", "\r\n", "\r"}) {
        MemoLevelList list(MemoList(17, br), 17, "memories_English.txt");
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(list.Problems().empty()) << list.Problems().front();
        ASSERT_EQ(list.StageCount(), 17);
        // Tags 1, 10 and 16 all begin with "Level1", so a prefix match would mix them up.
        for (int s : {0, 1, 10, 16}) {
            auto st = list.Stage(s);
            ASSERT_TRUE(st.Ok()) << st.error;
            ASSERT_EQ(st.stage->entries.size(), 5u);
            EXPECT_EQ(st.stage->entries[0].question, "Q" + std::to_string(s) + ".0");
            EXPECT_EQ(st.stage->entries[4].correct, "right" + std::to_string(s) + ".4");
        }
    }
}

TEST(MemoLevelList, StageOneDoesNotTakeTheLinesOfStageTenEvenWhenTheyComeFirst) {
    std::string text;
    // Stages 10 and 11 stand before stage 1, so a search for the first line starting with "Level1"
    // would take the wrong ones.
    for (int s : {10, 11, 1, 0})
        for (int q = 0; q < 5; ++q) text += MemoLine(s, q) + "\n";
    MemoLevelList list(text, 17, "m");
    auto one = list.Stage(1);
    ASSERT_TRUE(one.Ok()) << one.error;
    // The dot is part of the comparison: "Q1." does not match "Q10.".
    for (const auto& e : one.stage->entries) EXPECT_EQ(e.question.substr(0, 3), "Q1.");
    EXPECT_TRUE(list.Stage(10).Ok());
    EXPECT_FALSE(list.Stage(2).Ok());  // absent stages are errors, not empty stages
    EXPECT_NE(list.Stage(2).error.find("has 0 of its 5 entries"), std::string::npos);
}

TEST(MemoLevelList, ProblemsAreReportedAndBreakOnlyTheirStage) {
    std::string text = MemoList(3, "\n");
    text += "\n";                                     // an empty line: no stage
    text += "Level03x|xQx|xax|xbx|xcx|xdx|xix|xl\n";  // leading zero: no stage
    text += "Level17x|xQx|xax|xbx|xcx|xdx|xix|xl\n";  // beyond the 17 stages
    text += MemoLine(0, 5) + "\n";                    // a sixth entry: not used
    MemoLevelList list(text, 17, "m");
    EXPECT_TRUE(list.Stage(0).Ok());
    // The sixth entry is reported but neither joins the stage nor breaks it.
    EXPECT_EQ(list.Stage(0).stage->entries.size(), 5u);
    EXPECT_TRUE(list.Stage(2).Ok());
    EXPECT_EQ(list.Problems().size(), 4u + 14u);  // the four lines, stages 3 to 16 missing

    // A malformed entry breaks its own stage, whatever else is there.
    std::string bad = MemoList(2, "\n");
    bad.replace(bad.find("Level1x|xQ1.2x|x"), 16, "Level1x|x");  // drops a field
    MemoLevelList b(bad, 2, "m");
    EXPECT_TRUE(b.Stage(0).Ok());
    ASSERT_FALSE(b.Stage(1).Ok());
    EXPECT_NE(b.Stage(1).error.find("m line 8: expected 8 fields"), std::string::npos)
        << b.Stage(1).error;

    // Three faults with the right number of fields: an empty question, a wrong answer equal to the
    // right one, and an empty wrong answer.
    for (const std::string& line : {std::string("Level0x|xx|xax|xbx|xcx|xdx|xix|xl"),
                                    std::string("Level0x|xQx|xax|xax|xcx|xdx|xix|xl"),
                                    std::string("Level0x|xQx|xax|xbx|xcx|xx|xix|xl")}) {
        std::string t = line + "\n";
        // Four good entries complete the stage, so only the first line can be the reason for the
        // refusal.
        for (int q = 1; q < 5; ++q) t += MemoLine(0, q) + "\n";
        EXPECT_FALSE(MemoLevelList(t, 1, "m").Stage(0).Ok()) << line;
    }
    // Only entry 0 lacks its information text; the other four have theirs, and the stage must
    // still be refused.
    std::string noInfo;
    for (int q = 0; q < 5; ++q) noInfo += MemoLine(0, q, q == 0 ? "" : "Info") + "\n";
    EXPECT_FALSE(MemoLevelList(noInfo, 1, "m").Stage(0).Ok());
}
