#pragma once
// Where "now" and the device's time zone come from; tests replace it with a fixed clock.
#include <cstdint>

class WallClock {
  public:
    virtual ~WallClock() = default;
    // 100-ns ticks since 0001-01-01 00:00 UTC.
    virtual int64_t UtcTicksNow() const = 0;
    // Local time minus UTC at that moment, daylight saving included.
    virtual int UtcOffsetSecondsAt(int64_t utcTicks) const = 0;
};
