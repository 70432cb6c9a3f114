#pragma once
// A signed length of time in 100-nanosecond ticks (the unit of stored binary times).
#include <cstdint>

struct MyTimeSpan {
    static constexpr int64_t kTicksPerSecond = 10'000'000;

    int64_t ticks = 0;

    double TotalSeconds() const { return double(ticks) / kTicksPerSecond; }
    double TotalMinutes() const { return TotalSeconds() / 60.0; }
    double TotalHours() const { return TotalSeconds() / 3600.0; }
    double TotalDays() const { return TotalSeconds() / 86400.0; }
    static MyTimeSpan FromSeconds(double s) { return {int64_t(s * kTicksPerSecond)}; }
};
