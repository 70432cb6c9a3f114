#include <string>

#include "CoreFixture.h"
#include "runtime/core/Localization.h"

namespace {
constexpr int kHour = 3600;
}

TEST_F(CoreTest, StringDatesOfLocalTime) {
    // 23:30 UTC on 31 December is already 1 January two hours east.
    clock->Set(MyDateTime::FromLocal(2024, 1, 1, 1, 30, 0, 2 * kHour));
    EXPECT_EQ(MyUtilities::GetStringDate(0), "20240101");
    EXPECT_EQ(MyUtilities::GetStringDate(1), "2024");
    EXPECT_EQ(MyUtilities::GetStringDate(2), "01");
    EXPECT_EQ(MyUtilities::GetStringDate(3), "01");
    EXPECT_EQ(MyUtilities::GetStringDate(4), "January 2024");
    EXPECT_EQ(MyUtilities::GetStringDate(5), "0101");
    clock->SetOffsetSeconds(0);
    EXPECT_EQ(MyUtilities::GetStringDate(0), "20231231");
    for (int unknown : {-1, 6, 100}) EXPECT_EQ(MyUtilities::GetStringDate(unknown), "2020");
}

TEST_F(CoreTest, BinaryTimeKnownValueAndSignBit) {
    clock->Set(MyDateTime::FromLocal(2020, 1, 1, 0, 0, 0, 0));
    EXPECT_EQ(clock->UtcTicksNow(), 637134336000000000);
    ASSERT_TRUE(MyUtilities::SaveBinaryTime("T"));
    // Bit 63 marks a local time, so the text is negative.
    EXPECT_EQ(MyUtilities::GetSaveString("T", ""), "-8586237700854775808");
}

TEST_F(CoreTest, BinaryTimeRoundTripsAcrossZones) {
    MyDateTime saved = MyDateTime::FromLocal(2023, 7, 15, 18, 45, 30, -4 * kHour);
    clock->Set(saved);
    ASSERT_TRUE(MyUtilities::SaveBinaryTime("T"));
    EXPECT_EQ(MyUtilities::GetSaveString("T", "")[0], '-');

    // Read back after the device moved to UTC+9: the same moment, shown in the new zone.
    clock->SetOffsetSeconds(9 * kHour);
    MyDateTime back = MyUtilities::GetDateTimeFormBinary("T");
    EXPECT_EQ(back.utcTicks, saved.utcTicks);
    EXPECT_EQ(back.offsetSeconds, 9 * kHour);
    EXPECT_EQ(back.ToString(), "2023-07-16 07:45:30");

    clock->AdvanceSeconds(90.5);
    EXPECT_DOUBLE_EQ(MyUtilities::TimeDistance("T").TotalSeconds(), 90.5);
}

TEST_F(CoreTest, BinaryTimeReaderToleratesOtherKindsAndGarbage) {
    const int64_t ticks = 637134336000000000;
    // UTC kind (bit 62) is the same moment.
    EXPECT_EQ(MyUtilities::FromBinary(int64_t(uint64_t(1) << 62 | ticks))->utcTicks, ticks);
    // No kind: a local wall time.
    clock->SetOffsetSeconds(kHour);
    EXPECT_EQ(MyUtilities::FromBinary(ticks)->utcTicks, ticks - int64_t(kHour) * 10'000'000);

    EXPECT_FALSE(MyUtilities::FromBinaryText(""));
    EXPECT_FALSE(MyUtilities::FromBinaryText("12ab"));
    MyUtilities::UpdateSaveString("T", "not a time");
    EXPECT_EQ(MyUtilities::GetDateTimeFormBinary("T").utcTicks, 0);
    EXPECT_GT(MyUtilities::TimeDistance("T").TotalDays(), 700000);
}

TEST_F(CoreTest, WeekDayAndItsLocalisedName) {
    rt::Localization::Global().LoadTable("English", "Common/WeekDay0\tSunday\n");
    rt::Localization::Global().SetLanguage("English");
    // 10 March 2024 is a Sunday; late Saturday in UTC-5 is still Saturday.
    clock->Set(MyDateTime::FromLocal(2024, 3, 10, 0, 30, 0, 0));
    EXPECT_EQ(MyUtilities::GetDayOfWeekInt(), 0);
    EXPECT_EQ(MyVari::NameOfWeekDayLocalized(), "Sunday");
    clock->SetOffsetSeconds(-5 * kHour);
    EXPECT_EQ(MyUtilities::GetDayOfWeekInt(), 6);
}
