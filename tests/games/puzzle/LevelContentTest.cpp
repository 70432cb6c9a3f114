// The level lists shipped in content/levels: every line reads, the stage counts are the ones
// the home menu divides by, and the spot-the-difference areas lie inside their photo, apart.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "core/MyConstant.h"
#include "games/puzzle/DiffLevelList.h"
#include "games/puzzle/EnlLevelList.h"
#include "games/puzzle/MemoLevelList.h"
#include "games/puzzle/MvLevelList.h"
#include "games/puzzle/TagLevelList.h"

namespace {

// Binary mode hands the line breaks to the readers as they are in the file. A missing file is
// reported by its path and yields an empty text; EXPECT is used because ASSERT cannot return from
// a function with a result.
std::string Table(const std::string& relative) {
    std::ifstream in(std::string(VYR_TEST_SOURCE_DIR) + "/content/" + relative, std::ios::binary);
    EXPECT_TRUE(in) << relative;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Works for any list with StageCount, Name and Problems. Each problem becomes a failure of its
// own, so one run names all the bad lines.
template <class List>
void ExpectClean(const List& list, int stages) {
    EXPECT_EQ(list.StageCount(), stages) << list.Name();
    for (const std::string& p : list.Problems()) ADD_FAILURE() << p;
}

TEST(LevelContent, EveryListReadsWithTheStageCountsOfTheHomeMenu) {
    const auto& amount = MyConstant::_PuzzleLevelAmount;
    ExpectClean(DiffLevelList::Read(Table(DiffLevelList::kFile)), amount[0]);
    std::vector<std::string> members;
    // The name is the text before the first tab. On a line without a tab, find returns npos and
    // substr keeps the whole line.
    for (const std::string& line : LevelListText::Lines(Table("members.txt")))
        members.push_back(line.substr(0, line.find('\t')));
    ExpectClean(EnlLevelList::Read(Table(EnlLevelList::kFile), members), amount[1]);
    auto mv = MvLevelList::Read(Table(MvLevelList::kFile));
    ExpectClean(mv, amount[4]);
    EXPECT_GE(MvLevelList::VideoNames(mv).size(), 4u);
    ExpectClean(TagLevelList::Read(Table(TagLevelList::kFile)), amount[5]);
    for (const std::string& language : MyConstant::_LANG_Names) {
        std::string text = Table(MemoLevelList::FileFor(language));
        // 17 stages of 5 entries make 85 lines, so a stray or lost line shows up in the language
        // it belongs to.
        EXPECT_EQ(LevelListText::Lines(text).size(), 85u) << language;
        MemoLevelList list(text, amount[3], MemoLevelList::FileFor(language));
        EXPECT_EQ(list.StageCount(), 17);
        for (const std::string& p : list.Problems()) ADD_FAILURE() << p;
    }
}

TEST(LevelContent, DifferencesLieInsideTheirPhotoAndApart) {
    auto list = DiffLevelList::Read(Table(DiffLevelList::kFile));
    for (int s = 0; s < list.StageCount(); ++s) {
        const auto e = list.Stage(s);
        // Stops here on a bad line, since its stage must not be read below.
        ASSERT_TRUE(e.Ok()) << e.error;
        // In list units: a 620-wide authoring photo below stage 15, the 660 x 410 display after.
        const float w = s < DiffLevelList::kFirstUnscaledStage ? 620 : 660;
        // Height follows the width in the display's proportions: for 620 it is 410 * 620 / 660,
        // about 385.
        const float h = 410 * w / 660;
        const auto& spots = e.stage->spots;
        for (size_t i = 0; i < spots.size(); ++i) {
            const DiffSpot& a = spots[i];
            // Spots are stored by their centre, measured from the middle of the photo. With a
            // width of 40, x may reach 290 in a 620-wide photo: 290 + 20 = 310.
            EXPECT_LE(std::abs(a.x) + a.width / 2, w / 2) << "stage " << s << " spot " << i;
            EXPECT_LE(std::abs(a.y) + a.height / 2, h / 2) << "stage " << s << " spot " << i;
            for (size_t j = i + 1; j < spots.size(); ++j) {
                const DiffSpot& b = spots[j];
                // Two rectangles are apart once their centres differ on one axis by at least half
                // the sum of their sizes; touching edges are allowed.
                const bool apart = std::abs(a.x - b.x) >= (a.width + b.width) / 2 ||
                                   std::abs(a.y - b.y) >= (a.height + b.height) / 2;
                EXPECT_TRUE(apart) << "stage " << s << " spots " << i << " and " << j;
            }
        }
    }
}

}  // namespace
