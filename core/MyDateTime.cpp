/*
 * Converts between tick counts and calendar fields using the chrono calendar. Reading a field
 * first shifts the moment to local time, then splits it into whole days, which give the date and
 * weekday, and the rest of the day, which gives the time. FromLocal goes the other way and takes
 * the offset off at the end. Nothing is cached, so each getter computes its field afresh.
 */
#include "core/MyDateTime.h"

#include <chrono>
#include <cstdio>

namespace {
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = MyDateTime::kUnixEpochTicks / MyDateTime::kTicksPerDay;

// Rounds down where plain division rounds towards zero: for -1 and 10 the quotient is 0, the
// remainder is not 0 and the signs differ, so the result is -1. Moments before the first day thus
// fall on the previous day.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::chrono::sys_days LocalDays(const MyDateTime& t) {
    int64_t days = FloorDiv(t.LocalTicks(), MyDateTime::kTicksPerDay) - kUnixEpochDays;
    return std::chrono::sys_days{std::chrono::days{days}};
}

std::chrono::year_month_day Ymd(const MyDateTime& t) {
    return std::chrono::year_month_day{LocalDays(t)};
}

// Taking off the floored days leaves 0 to 86399 seconds, even for negative local ticks; parts of a
// second are dropped.
int64_t SecondOfDay(const MyDateTime& t) {
    int64_t ticks = t.LocalTicks() -
                    FloorDiv(t.LocalTicks(), MyDateTime::kTicksPerDay) * MyDateTime::kTicksPerDay;
    return ticks / MyTimeSpan::kTicksPerSecond;
}
}  // namespace

int MyDateTime::Year() const {
    return int(Ymd(*this).year());
}
int MyDateTime::Month() const {
    return int(unsigned(Ymd(*this).month()));
}
int MyDateTime::Day() const {
    return int(unsigned(Ymd(*this).day()));
}
int MyDateTime::Hour() const {
    return int(SecondOfDay(*this) / 3600);
}
int MyDateTime::Minute() const {
    return int(SecondOfDay(*this) / 60 % 60);
}
int MyDateTime::Second() const {
    return int(SecondOfDay(*this) % 60);
}
int MyDateTime::DayOfWeek() const {
    return int(std::chrono::weekday{LocalDays(*this)}.c_encoding());
}

std::string MyDateTime::ToString() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(),
                  Minute(), Second());
    return buf;
}

MyDateTime MyDateTime::FromLocal(int year, int month, int day, int hour, int minute, int second,
                                 int offsetSeconds) {
    using namespace std::chrono;
    // Month must be 1 to 12. A day past the month's end rolls over: 30 February 2023 becomes 2
    // March.
    sys_days d{std::chrono::year{year} / std::chrono::month{unsigned(month)} /
               std::chrono::day{unsigned(day)}};
    int64_t days = d.time_since_epoch().count() + kUnixEpochDays;
    int64_t localSeconds = days * 86400 + hour * 3600 + minute * 60 + second;
    MyDateTime t;
    t.offsetSeconds = offsetSeconds;
    // With an offset of 3600, local midnight on 1 January is stored as 23:00 UTC on 31 December.
    t.utcTicks = (localSeconds - offsetSeconds) * MyTimeSpan::kTicksPerSecond;
    return t;
}
