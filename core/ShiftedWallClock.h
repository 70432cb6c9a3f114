#pragma once
// The device's clock moved by a fixed amount, so that a scripted run can play a
// chosen date (the weekday's challenge, a new day's missions) while time still passes.
#include <cstdint>

#include "core/MyDateTime.h"
#include "core/SystemWallClock.h"

class ShiftedWallClock : public WallClock {
  public:
    explicit ShiftedWallClock(int64_t shiftTicks) : shift_(shiftTicks) {}

    // The shift that makes it noon of year-month-day now (far from either midnight, so a run
    // of a few minutes stays on that date).
    static int64_t ShiftToNoonOf(int year, int month, int day) {
        SystemWallClock system;
        const int64_t now = system.UtcTicksNow();
        const MyDateTime noon =
            MyDateTime::FromLocal(year, month, day, 12, 0, 0, system.UtcOffsetSecondsAt(now));
        return noon.utcTicks - now;
    }

    int64_t UtcTicksNow() const override { return system_.UtcTicksNow() + shift_; }
    int UtcOffsetSecondsAt(int64_t utcTicks) const override {
        return system_.UtcOffsetSecondsAt(utcTicks);
    }

  private:
    SystemWallClock system_;
    int64_t shift_;
};
