#pragma once
// A moment (100-ns ticks since 0001-01-01 00:00 UTC) seen in a time zone: the calendar
// fields are those of local time, utc + offset.
#include <cstdint>
#include <string>

#include "core/MyTimeSpan.h"

struct MyDateTime {
    static constexpr int64_t kTicksPerDay = MyTimeSpan::kTicksPerSecond * 86400;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    int64_t utcTicks = 0;
    int offsetSeconds = 0;  // local time minus UTC

    int64_t LocalTicks() const {
        return utcTicks + int64_t(offsetSeconds) * MyTimeSpan::kTicksPerSecond;
    }
    int Year() const;
    int Month() const;  // 1..12
    int Day() const;    // 1..31
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    // "yyyy-MM-dd HH:mm:ss" of local time, for logs.
    std::string ToString() const;

    MyTimeSpan operator-(const MyDateTime& earlier) const { return {utcTicks - earlier.utcTicks}; }
    bool operator==(const MyDateTime& o) const { return utcTicks == o.utcTicks; }

    // The moment whose local time in a zone of that offset is the given calendar time.
    static MyDateTime FromLocal(int year, int month, int day, int hour, int minute, int second,
                                int offsetSeconds);
    static int64_t UtcTicksFromUnixSeconds(int64_t s) {
        return kUnixEpochTicks + s * MyTimeSpan::kTicksPerSecond;
    }
};
