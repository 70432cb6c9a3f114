/*
 * Converts between the system clock's Unix time and ticks counted from year 1, and asks the C
 * library for the local offset at a given moment rather than for today's.
 */
#include "core/SystemWallClock.h"

#include <chrono>
#include <ctime>

#include "core/MyDateTime.h"

int64_t SystemWallClock::UtcTicksNow() const {
    using namespace std::chrono;
    auto since = duration_cast<duration<int64_t, std::ratio<1, MyTimeSpan::kTicksPerSecond>>>(
        system_clock::now().time_since_epoch());
    return MyDateTime::kUnixEpochTicks + since.count();
}

int SystemWallClock::UtcOffsetSecondsAt(int64_t utcTicks) const {
    int64_t unixSeconds = (utcTicks - MyDateTime::kUnixEpochTicks) / MyTimeSpan::kTicksPerSecond;
    std::time_t t = std::time_t(unixSeconds);
    std::tm local{};
    // Local time equals UTC if the conversion fails.
    if (!localtime_r(&t, &local)) return 0;
    return int(local.tm_gmtoff);
}
