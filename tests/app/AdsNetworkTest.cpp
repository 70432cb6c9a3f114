// The advert manager: the gap between interstitials and where rewarded outcomes go.
#include <functional>

#include "app/ads/AdsNetwork.h"
#include "runtime/platform/InterstitialAd.h"
#include "runtime/platform/RewardedAd.h"
#include "tests/app/AppFixture.h"

namespace {

// Is loaded at all times and reports the closing from within Show, so an advert is over as soon as
// it starts and shows counts exactly those the manager let through.
class FakeInterstitial : public rt::InterstitialAd {
  public:
    void Load(Loaded done) override {
        if (done) done(true);
    }
    bool IsLoaded() const override { return true; }
    bool IsShowing() const override { return false; }
    void Show(Closed onClosed) override {
        ++shows;
        onClosed(true);
    }
    int shows = 0;
};

// Holds the result callback until the test calls Finish, which lets a test change the scene
// between the request and its outcome.
class FakeRewarded : public rt::RewardedAd {
  public:
    bool IsReady() const override { return true; }
    bool IsShowing() const override { return false; }
    void Show(Result onResult) override { pending = std::move(onResult); }
    void Finish(rt::RewardedResult r) {
        // Taken out and cleared before the call, so that a callback that requests another video
        // can store a new one without losing it. A second Finish without a new request does
        // nothing.
        auto done = std::move(pending);
        pending = nullptr;
        if (done) done(r);
    }
    Result pending;
};

// A receiver that counts the outcomes sent to it by name.
class Receiver : public rt::Component {
  public:
    void Awake() override {
        // The names must be the ones the manager sends, or the counts stay at zero.
        RegisterMessage("WatchRewardSuccess", [this](const rt::MessageArg&) { ++rewards; });
        RegisterMessage("SkippedTheReward", [this](const rt::MessageArg&) { ++skips; });
    }
    int rewards = 0, skips = 0;
};

class AdsTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        ads = &engine->SceneRoot().AddChild("ADS_MANAGER").Add<AdsNetwork>();
        // The fakes are in place before CallInit, so that the manager is initialised with them.
        ads->interstitial = &interstitial;
        ads->rewarded = &rewarded;
        ads->CallInit();
    }
    // The time is counted from the start of the test, not from the last call: GameOverAt(20)
    // followed by GameOverAt(30) moves the clock by 10 seconds. The frames afterwards give the
    // request, made with no delay, time to run.
    void GameOverAt(double seconds) {
        clock->AdvanceSeconds(seconds - elapsed);
        elapsed = seconds;
        ads->ShowTheInterstial(0);
        Frames(2);
    }
    FakeInterstitial interstitial;
    FakeRewarded rewarded;
    AdsNetwork* ads = nullptr;
    double elapsed = 0;
};

TEST_F(AdsTest, InterstitialsKeepAGapOfMoreThanThirtySeconds) {
    GameOverAt(0);
    EXPECT_EQ(interstitial.shows, 1);
    GameOverAt(20);
    EXPECT_EQ(interstitial.shows, 1);
    GameOverAt(30);  // exactly the gap is not enough
    EXPECT_EQ(interstitial.shows, 1);
    // The gap runs from the last advert shown, at 0, not from the last attempt: had the refusal at
    // 30 restarted it, only 10 seconds would have passed here.
    GameOverAt(40);
    EXPECT_EQ(interstitial.shows, 2);
}

TEST_F(AdsTest, TheDelayCountsInGameTime) {
    ads->ShowTheInterstial(1.0f);
    // The test moves frames and not the clock. The one-second delay must still be running after 45
    // frames and be over by 105.
    Frames(45);
    EXPECT_EQ(interstitial.shows, 0);
    Frames(60);
    EXPECT_EQ(interstitial.shows, 1);
}

TEST_F(AdsTest, EachRewardedOutcomeGoesToTheLatestRequester) {
    auto& coins = engine->SceneRoot().AddChild("_COIN").Add<Receiver>();
    auto& lives = engine->SceneRoot().AddChild("_LIVES").Add<Receiver>();
    ads->PlayRewardVideo(&coins.node());
    rewarded.Finish(rt::RewardedResult::Completed);
    ads->PlayRewardVideo(&lives.node());
    rewarded.Finish(rt::RewardedResult::Completed);
    // The same node asks twice, so its reward and its skip are counted apart, while the first
    // receiver must stay at one reward and no skips.
    ads->PlayRewardVideo(&lives.node());
    rewarded.Finish(rt::RewardedResult::Skipped);
    EXPECT_EQ(coins.rewards, 1);
    EXPECT_EQ(lives.rewards, 1);
    EXPECT_EQ(lives.skips, 1);
    EXPECT_EQ(coins.skips, 0);
}

TEST_F(AdsTest, AnOutcomeForAReceiverThatIsGoneIsDropped) {
    rt::Node& game = engine->SceneRoot().AddChild("Game");
    auto& receiver = game.Add<Receiver>();
    ads->PlayRewardVideo(&receiver.node());
    game.Destroy();
    // Lets the destruction take effect while the video is still pending.
    Frames(1);
    rewarded.Finish(rt::RewardedResult::Completed);  // must not touch the destroyed node
    EXPECT_EQ(ads->_GetRewardOBJ.Get(), nullptr);
}

}  // namespace
