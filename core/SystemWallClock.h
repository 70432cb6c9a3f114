#pragma once
// The device's clock and time zone (the TZ rules of the C library).
#include "core/WallClock.h"

class SystemWallClock : public WallClock {
  public:
    int64_t UtcTicksNow() const override;
    int UtcOffsetSecondsAt(int64_t utcTicks) const override;
};
