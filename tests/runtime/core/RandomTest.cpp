#include <gtest/gtest.h>

#include "runtime/core/Random.h"

namespace {
// The first number a launch draws from the global generator.
uint32_t FirstDraw(long long seedFlag, bool scripted) {
    rt::Random r(rt::Random::LaunchSeed(seedFlag, scripted));
    return r.NextU32();
}
}  // namespace

TEST(LaunchSeed, WindowLaunchesDrawFreshNumbersAndAGivenSeedReplays) {
    // Without --seed two window launches differ (three tries: a repeat is a 2^-32 chance).
    EXPECT_FALSE(FirstDraw(-1, false) == FirstDraw(-1, false) &&
                 FirstDraw(-1, false) == FirstDraw(-1, false) &&
                 FirstDraw(-1, false) == FirstDraw(-1, false));
    // The same --seed replays, in a window or scripted; another seed draws otherwise.
    EXPECT_EQ(FirstDraw(42, false), FirstDraw(42, false));
    EXPECT_EQ(FirstDraw(42, false), FirstDraw(42, true));
    EXPECT_NE(FirstDraw(42, false), FirstDraw(43, false));
    EXPECT_EQ(FirstDraw(0, false), FirstDraw(0, true));
    // Scripted runs without --seed start from the documented fixed default.
    EXPECT_EQ(FirstDraw(-1, true), FirstDraw(-1, true));
    EXPECT_EQ(rt::Random::LaunchSeed(-1, true), rt::Random::kDefaultSeed);
}
