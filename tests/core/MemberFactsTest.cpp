// The members' facts table: the built-in one reads whole, and a broken line is reported and
// left out rather than shown as a member with a zero birthday.
#include <gtest/gtest.h>

#include "core/MemberFacts.h"
#include "core/MyConstant.h"

TEST(MemberFacts, TheBuiltInTableHoldsEveryMember) {
    const auto members = LoadMemberFacts(VYR_TEST_SOURCE_DIR "/content");
    ASSERT_EQ(members.size(), size_t(MyConstant::kMemberCount));
    EXPECT_EQ(members[0].name, "Kairo");
    EXPECT_EQ(members[0].BirthDate(), "1997-03-14");
    EXPECT_EQ(members[0].heightCm, 181);
    EXPECT_EQ(members[0].bloodGroup, "A");
}

TEST(MemberFacts, BrokenLinesAreReportedAndLeftOut) {
    std::string error;
    const auto members = ParseMemberFacts(
        "# comment\n"
        "Ana\t20010203\t170\tO\t#112233\r\n"
        "NoDate\t\t170\tO\t#112233\n"
        "BadMonth\t20011303\t170\tO\t#112233\n"
        "BadHeight\t20010203\ttall\tO\t#112233\n"
        "BadColour\t20010203\t170\tO\tred\n"
        "Short\t20010203\t170\n",
        &error);
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].BirthDate(), "2001-02-03");
    EXPECT_NEAR(members[0].colour.g, 0x22 / 255.0f, 1e-3);
    for (const char* line : {"line 3", "line 4", "line 5", "line 6", "line 7"})
        EXPECT_NE(error.find(line), std::string::npos) << line << " in\n" << error;
}
