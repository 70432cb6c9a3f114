/*
 * Checks that platform services outlive the engine that showed their panels, and that replacing
 * the services removes those panels. The first test leaves panels and callbacks open, swaps the
 * engine while keeping the services, and then uses the same services again. The second keeps the
 * engine and resets the services instead.
 */
#include "PlatformFixture.h"
#include "runtime/platform/AlertService.h"
#include "runtime/platform/CompletionQueue.h"
#include "runtime/platform/InterstitialAd.h"
#include "runtime/platform/LeaderboardService.h"
#include "runtime/platform/RewardedAd.h"
#include "runtime/platform/ShareService.h"
#include "runtime/ui/Button.h"

using namespace rt;

class LifetimeTest : public PlatformTest {};

TEST_F(LifetimeTest, ServicesCarryOnWhenTheEngineGoesWithPanelsOpen) {
    auto& p = Platform::Get();
    // Counts every callback from before the restart; each of them would be an error.
    int stale = 0;
    p.Alerts().Show("A", "", {"OK"}, [&](int) { ++stale; });
    p.Alerts().Show("B", "", {"OK"}, [&](int) { ++stale; });
    p.Rewarded().Show([&](RewardedResult) { ++stale; });
    p.Interstitial().Load();
    p.Interstitial().Show([&](bool) { ++stale; });
    p.Leaderboards().ShowLeaderboard("Leaderboard_0_0", [&] { ++stale; });
    p.Share().Share("m", "https://example.com");
    Frames(2);
    // The button is clicked directly because a driver "press" also delivers the completion, and
    // this one has to be still queued when the engine goes.
    ScriptDriver::FindButton(*engine, "OK")->Click();  // its completion is still pending

    StartEngine(720, 1280, false, /*keepServices=*/true);
    EXPECT_EQ(CompletionQueue::Pending(), 0u);
    Frames(2);
    EXPECT_EQ(stale, 0) << "nothing of the old world is delivered into the new one";
    EXPECT_FALSE(p.Alerts().IsShowing());
    EXPECT_FALSE(p.Rewarded().IsShowing());
    EXPECT_FALSE(p.Interstitial().IsShowing());

    int pressed = -1;
    p.Alerts().Show("C", "", {"OK"}, [&](int i) { pressed = i; });
    // The title is there without a frame in between. It also shows that alert B, left over from
    // the old engine, is not waiting ahead of C.
    EXPECT_EQ(TextOf("AlertTitle"), "C");
    Do("press OK");
    EXPECT_EQ(pressed, 0);
    // Starts as Failed so that Skipped can only come from the callback.
    RewardedResult result = RewardedResult::Failed;
    ASSERT_TRUE(p.Rewarded().IsReady());
    p.Rewarded().Show([&](RewardedResult r) { result = r; });
    Do("press AdSkipBTN");
    EXPECT_EQ(result, RewardedResult::Skipped);
}

TEST_F(LifetimeTest, ReplacingAServiceClosesItsPanel) {
    auto& p = Platform::Get();
    // Empty callbacks are accepted, so a panel can be shown without anyone waiting for its result.
    p.Alerts().Show("A", "", {"OK"}, {});
    p.Rewarded().Show({});
    Frames(1);
    p.Reset();
    Frames(1);
    EXPECT_FALSE(Active("_NativeAlert"));
    EXPECT_FALSE(Active("_AdRewarded"));
    p.Alerts().Show("B", "", {"OK"}, {});
    EXPECT_EQ(TextOf("AlertTitle"), "B");
}
