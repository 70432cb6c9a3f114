/*
 * Tests the text and number helpers with pairs of input and expected output: padding, rounding up,
 * reading floats, splitting text, loading lines from a file and sizing the canvas. Several pairs
 * pin down edge cases that callers may notice, such as empty lines being kept or unreadable
 * numbers giving zero. The file test points the global tables folder at a temporary directory and
 * clears it afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/AppServices.h"
#include "core/MyUtilities.h"
#include "runtime/core/Math.h"
#include "tests/runtime/storage/TempDir.h"

using Lines = std::vector<std::string>;

TEST(MyUtilities, NumbersToText) {
    EXPECT_EQ(MyUtilities::StringFromANumber(7, 3), "007");
    EXPECT_EQ(MyUtilities::StringFromANumber(1234, 3), "1234");
    EXPECT_EQ(MyUtilities::StringFromANumber(-5, 3), "0-5");  // the zero goes before the sign
    EXPECT_EQ(MyUtilities::StringFromANumber(5, 0), "5");
    EXPECT_FLOAT_EQ(MyUtilities::AFloatToCeil(1.231f, 2), 1.24f);
    // As a float 1.23 is stored slightly above its decimal value, so a ceil of the exact product
    // with 100 would give 1.24. The value must stay as it is.
    EXPECT_FLOAT_EQ(MyUtilities::AFloatToCeil(1.23f, 2), 1.23f);
    // Up means towards positive infinity, so a negative number moves closer to zero.
    EXPECT_FLOAT_EQ(MyUtilities::AFloatToCeil(-1.239f, 2), -1.23f);
    EXPECT_FLOAT_EQ(MyUtilities::AFloatToCeil(2.01f, 0), 3.0f);
}

TEST(MyUtilities, FloatsFromText) {
    EXPECT_FLOAT_EQ(MyUtilities::GetFloatFromAString("-2.5"), -2.5f);
    EXPECT_FLOAT_EQ(MyUtilities::GetFloatFromAString("3"), 3.0f);
    EXPECT_FLOAT_EQ(MyUtilities::GetFloatFromAString("0.125\r"), 0.125f);
    EXPECT_FLOAT_EQ(MyUtilities::GetFloatFromAString("-1-2"), -12.0f);  // every '-' goes
    EXPECT_FLOAT_EQ(MyUtilities::GetFloatFromAString("1,5"), 0.0f);     // no comma separator
    EXPECT_FLOAT_EQ(MyUtilities::GetFloatFromAString(""), 0.0f);
}

TEST(MyUtilities, SplittingLinesAndSeparators) {
    // A lone \r, a lone \n and the pair \r\n each end one line, so \n\r\n holds two ends with an
    // empty line between them. An end at the very end of the text adds no further line: "\n" is
    // one empty line, not two.
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\n\nc", {"a", "b", "", "c"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"", {}},
        {"\n", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyUtilities::ExtractStringArrayFromString(c.text), c.lines) << c.text;

    EXPECT_EQ(MyUtilities::GetStringArrayBySplitAString("a__b", "_"), (Lines{"a", "", "b"}));
    // Unlike a line end, a trailing separator does add an empty last part. The separator is
    // matched as a whole, not as a set of characters.
    EXPECT_EQ(MyUtilities::GetStringArrayBySplitAString("x|:y|:", "|:"), (Lines{"x", "y", ""}));
    EXPECT_EQ(MyUtilities::GetStringArrayBySplitAString("abc", ","), (Lines{"abc"}));
}

TEST(MyUtilities, TextAssetsComeFromTheTablesFolder) {
    TempDir dir;
    std::ofstream(dir / "level.txt") << "1,2\r\n\r\n3,4\r\n";
    App().tablesDir = dir.Path();
    EXPECT_EQ(MyUtilities::ExtractListFromTxt("level.txt"), (Lines{"1,2", "", "3,4"}));
    EXPECT_EQ(MyUtilities::ExtractListFromTxt(dir / "level.txt").size(), 3u);
    EXPECT_TRUE(MyUtilities::ExtractListFromTxt("missing.txt").empty());
    App().tablesDir.clear();
}

TEST(MyUtilities, CanvasSizeMatchesTheScreenHeight) {
    // The height is fixed and the width follows the screen's shape: 450 / 800 * 1280 = 720, and
    // for the taller screen 1080 / 2400 * 1280 = 576.
    rt::Vec2 s = MyUtilities::GetUIScreenSize({450, 800}, 1280);
    EXPECT_FLOAT_EQ(s.x, 720);
    EXPECT_FLOAT_EQ(s.y, 1280);
    s = MyUtilities::GetUIScreenSize({1080, 2400}, 1280);
    EXPECT_FLOAT_EQ(s.x, 576);
    EXPECT_FLOAT_EQ(s.y, 1280);
}
