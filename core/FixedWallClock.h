#pragma once
// A clock that stands still at a chosen moment in a zone with a fixed offset (tests).
#include "core/MyDateTime.h"
#include "core/WallClock.h"

class FixedWallClock : public WallClock {
  public:
    FixedWallClock() = default;
    explicit FixedWallClock(MyDateTime now) : now_(now.utcTicks), offset_(now.offsetSeconds) {}

    int64_t UtcTicksNow() const override { return now_; }
    int UtcOffsetSecondsAt(int64_t) const override { return offset_; }

    void Set(MyDateTime now) { now_ = now.utcTicks, offset_ = now.offsetSeconds; }
    void SetOffsetSeconds(int offset) { offset_ = offset; }
    void Advance(MyTimeSpan by) { now_ += by.ticks; }
    void AdvanceSeconds(double s) { Advance(MyTimeSpan::FromSeconds(s)); }

  private:
    int64_t now_ = MyDateTime::kUnixEpochTicks;
    int offset_ = 0;
};
