/*
 * Checks the simulated rewarded and interstitial adverts through the screens they put up and the
 * results they report. A test shows an advert, lets time pass or presses one of its buttons, then
 * reads what the callback received. Results arrive in a later frame, not inside the call or click
 * that caused them, so frames must run before they are checked.
 */
#include <vector>

#include "PlatformFixture.h"
#include "runtime/platform/InterstitialAd.h"
#include "runtime/platform/RewardedAd.h"
#include "runtime/platform/SimulatedInterstitial.h"
#include "runtime/platform/SimulatedRewarded.h"
#include "runtime/ui/Button.h"

using namespace rt;

class AdvertsTest : public PlatformTest {
  protected:
    std::vector<RewardedResult> results;
    // The callback holds a pointer to the fixture, and every result goes into one list, so its
    // length shows whether a request reported twice.
    RewardedAd::Result Record() {
        return [this](RewardedResult r) { results.push_back(r); };
    }
};

TEST_F(AdvertsTest, SkippedRewardedAdvertReportsSkippedOnce) {
    auto& ad = Platform::Get().Rewarded();
    ASSERT_TRUE(ad.IsReady());
    ad.Show(Record());
    Seconds(1.5f);
    // The countdown lasts 5 seconds and is rounded up: 3.5 s left reads as 4.
    EXPECT_EQ(TextOf("AdCountdown"), "Reward in 4");
    EXPECT_FALSE(Active("AdCloseBTN"));
    Button* skip = ScriptDriver::FindButton(*engine, "AdSkipBTN");
    ASSERT_NE(skip, nullptr);
    skip->Click();
    skip->Click();  // a second press in the same frame changes nothing
    EXPECT_TRUE(results.empty()) << "delivered inside the click";
    // Runs past the end of the countdown, so a completion following the skip would show up as a
    // second result.
    Seconds(6);
    EXPECT_EQ(results, std::vector<RewardedResult>{RewardedResult::Skipped});
    EXPECT_FALSE(Active("_AdRewarded"));
    EXPECT_TRUE(ad.IsReady());
}

TEST_F(AdvertsTest, WatchedRewardedAdvertCompletesOnceAfterTheCountdownEvenWhenPaused) {
    // With game time stopped, the countdown must run on unscaled time.
    engine->SetTimeScale(0);  // the game is paused behind the advert
    auto& ad = Platform::Get().Rewarded();
    ad.Show(Record());
    Seconds(4.9f);
    EXPECT_TRUE(Active("AdSkipBTN"));
    EXPECT_FALSE(Active("AdCloseBTN"));
    Seconds(0.2f);
    EXPECT_FALSE(Active("AdSkipBTN"));
    ASSERT_TRUE(Active("AdCloseBTN"));
    EXPECT_EQ(TextOf("AdCountdown"), "Reward earned");
    // Earning the reward reports nothing yet; the result waits for the close button.
    EXPECT_TRUE(results.empty());
    Do("press AdCloseBTN");
    Frames(5);
    EXPECT_EQ(results, std::vector<RewardedResult>{RewardedResult::Completed});
}

TEST_F(AdvertsTest, RewardedAdvertWithoutFillFailsAndShowsNothing) {
    // SetFill exists only on the simulated class, so the cast relies on the platform having
    // created that one.
    auto& ad = static_cast<SimulatedRewarded&>(Platform::Get().Rewarded());
    ad.SetFill(false);
    EXPECT_FALSE(ad.IsReady());
    ad.Show(Record());
    EXPECT_TRUE(results.empty());
    Frames(1);
    EXPECT_EQ(results, std::vector<RewardedResult>{RewardedResult::Failed});
    EXPECT_FALSE(Active("_AdRewarded"));

    // One already showing: the second request fails, the first still reports.
    ad.SetFill(true);
    ad.Show(Record());
    ad.Show(Record());
    Frames(1);
    // One result is left from the request without fill and one comes from the refused second
    // request. The advert on screen reports only when skipped.
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(results.back(), RewardedResult::Failed);
    Do("press AdSkipBTN");
    EXPECT_EQ(results.back(), RewardedResult::Skipped);
}

TEST_F(AdvertsTest, InterstitialClosesAfterTwoSecondsOrOnATap) {
    auto& ad = Platform::Get().Interstitial();
    std::vector<bool> closed;
    ad.Load();
    ASSERT_TRUE(ad.IsLoaded());
    ad.Show([&](bool shown) { closed.push_back(shown); });
    EXPECT_FALSE(ad.IsLoaded()) << "a shown advert is used up";
    Frames(1);
    EXPECT_TRUE(Active("_AdInterstitial"));
    Do("expect-text Advertisement");
    // Together the two waits straddle the two-second limit: still open at about 1.9 s, closed by
    // 2.1 s.
    Seconds(1.9f);
    EXPECT_TRUE(Active("_AdInterstitial"));
    EXPECT_TRUE(closed.empty());
    Seconds(0.2f);
    EXPECT_FALSE(Active("_AdInterstitial"));
    EXPECT_EQ(closed, std::vector<bool>{true});

    // Not loaded: nothing shows and the caller still hears back.
    ad.Show([&](bool shown) { closed.push_back(shown); });
    Frames(1);
    EXPECT_FALSE(Active("_AdInterstitial"));
    // The argument tells whether an advert was shown, so this caller gets false.
    EXPECT_EQ(closed, (std::vector<bool>{true, false}));

    ad.Load();
    ad.Show([&](bool shown) { closed.push_back(shown); });
    // Far short of two seconds, so it is the tap that closes the advert, not the timer.
    Frames(10);
    Do("tap 100 700");
    EXPECT_FALSE(Active("_AdInterstitial"));
    EXPECT_EQ(closed, (std::vector<bool>{true, false, true}));
}

TEST_F(AdvertsTest, InterstitialWithoutFillNeverLoads) {
    auto& ad = static_cast<SimulatedInterstitial&>(Platform::Get().Interstitial());
    ad.SetFill(false);
    int loadedCalls = 0;
    // A failed load still calls back, exactly once and with false.
    ad.Load([&](bool loaded) {
        EXPECT_FALSE(loaded);
        ++loadedCalls;
    });
    Frames(1);
    EXPECT_EQ(loadedCalls, 1);
    EXPECT_FALSE(ad.IsLoaded());
}
