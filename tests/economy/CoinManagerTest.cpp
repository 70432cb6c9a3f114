/*
 * Tests the coin balance: free coins on a timer, rewarded adverts, purchases with and without a
 * question, and saves that fail. The balance in the preferences is the one that counts, and the
 * tests read and write it directly, while the manager holds a copy that can lag behind. A purchase
 * goes from a balance check, through an alert that the test answers, to a message sent to the
 * buyer's node. Clock, alerts and adverts are controlled by the tests, so each outcome can be
 * produced at will.
 */
#include <climits>
#include <string>

#include "EconomyFixture.h"
#include "app/ads/AdsNetwork.h"
#include "economy/CoinManager.h"
#include "economy/EconomyLayouts.h"
#include "runtime/platform/RewardedAd.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Text.h"
#include "tests/runtime/storage/FullDiskVfs.h"

namespace {

// Counts the calls of the operation a purchase names.
class Buyer : public rt::Component {
  public:
    int bought = 0;
    void Awake() override {
        RegisterMessage("Bought", [this](const rt::MessageArg&) { ++bought; });
    }
};

// A rewarded advert that ends the way the test says, at once.
class FakeRewarded : public rt::RewardedAd {
  public:
    rt::RewardedResult outcome = rt::RewardedResult::Completed;
    bool ready = true;
    bool IsReady() const override { return ready; }
    bool IsShowing() const override { return false; }
    // Calls back before returning, so the reward is settled when the click returns and no frames
    // need to run.
    void Show(Result onResult) override { onResult(outcome); }
};

class CoinTest : public EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // The manager hangs under the persistent root and outlives scene changes, whereas the
        // buyer belongs to the scene. The test of a vanished buyer depends on this difference.
        rt::Node& overlay = rt::MakeCanvas(engine->PersistentRoot(), "Overlay");
        coins = &BuildCoinManager(overlay);
        buyer = &Root().AddUIChild("Buyer").Add<Buyer>();
    }
    // The default of -1 tells a balance that was never stored from a stored zero.
    int Stored() { return prefs->GetInt(CoinManager::kCashKey, -1); }
    // Writes past the manager, whose own copy stays old until it reads the store again.
    void SetBalance(int v) { prefs->SetInt(CoinManager::kCashKey, v); }
    void Buy(int price, bool confirm) {
        coins->SpendSomeCoin(price, confirm, &buyer->node(), "Bought", "Buy it?");
    }
    std::string WaitingText() { return coins->_watitingTimeForFreeDialog->GetText(); }

    CoinManager* coins = nullptr;
    Buyer* buyer = nullptr;
};

TEST_F(CoinTest, FirstLaunchCollectsAtOnceThenWaitsTwoMinutes) {
    coins->CallTheCOINHelper(true);
    EXPECT_TRUE(coins->HaveFreeCollect());
    EXPECT_TRUE(coins->_FreeCollectSignHeader->ActiveSelf());

    coins->ClickCollectFree();
    EXPECT_EQ(Stored(), 5);
    EXPECT_EQ(coins->_coinAmountHeader->GetText(), "5");
    EXPECT_FALSE(coins->HaveFreeCollect());
    EXPECT_FALSE(coins->_FreeCollectSignHeader->ActiveSelf());
    coins->ClickCollectFree();  // not available: nothing
    EXPECT_EQ(Stored(), 5);

    coins->ShowCoinDialog();
    // Minutes and seconds are joined without padding, so 120 s reads 2:0 and 65 s reads 1:5.
    EXPECT_EQ(WaitingText(), "2:0");
    Wait(54.5);
    EXPECT_EQ(WaitingText(), "1:5");  // 65.5 s left
    // Together with the 54.5 s before, this makes 120.5 s, just over the two minutes. The sign
    // comes back without the header being opened again.
    Wait(66);
    EXPECT_TRUE(coins->HaveFreeCollect());
    EXPECT_EQ(WaitingText(), T("Dialog/FreeCollectCoin"));
    EXPECT_TRUE(coins->_FreeCollectSignHeader->ActiveSelf());
    coins->ClickCollectFree();
    EXPECT_EQ(Stored(), 10);
}

TEST_F(CoinTest, OpeningTheHeaderJudgesByTheWallClock) {
    // Makes the present moment the last free collect without paying coins.
    MyUtilities::SaveBinaryTime(CoinManager::kLastFreeKey);
    clock->AdvanceSeconds(120);
    coins->CallTheCOINHelper(true);
    EXPECT_FALSE(coins->HaveFreeCollect());  // exactly 120 s is not more than 120 s
    clock->AdvanceSeconds(1);
    coins->CallTheCOINHelper(true);
    EXPECT_TRUE(coins->HaveFreeCollect());
}

TEST_F(CoinTest, AClockMovedBackNeitherPaysNorLocksTheFreeCoins) {
    SetNow(13, 0, 0);
    MyUtilities::SaveBinaryTime(CoinManager::kLastFreeKey);
    SetNow(12, 0, 0);  // the user set the clock back an hour
    // The stored moment now lies an hour ahead. Left alone, it would hold the coins back for an
    // hour and two minutes; the check brings it back to the present, so 121 s are enough below.
    coins->CallTheCOINHelper(true);
    EXPECT_FALSE(coins->HaveFreeCollect());
    EXPECT_LE(MyUtilities::TimeDistance(CoinManager::kLastFreeKey).TotalSeconds(), 0.001);
    coins->ShowCoinDialog();
    EXPECT_EQ(WaitingText(), "2:0");
    clock->AdvanceSeconds(121);
    coins->CallTheCOINHelper(true);
    EXPECT_TRUE(coins->HaveFreeCollect());
}

TEST_F(CoinTest, PurchasesChargeOnlyWhenPaidAndCallTheBuyerOnce) {
    // The answer is the index of the alert's button: 0 confirms and 1 declines.
    struct Case {
        const char* what;
        int balance, price;
        bool confirm;
        int answer;  // -1: no question expected
        int balanceAfter, bought;
        bool broke;
    };
    // The balance is checked before the question: 49 against 50 goes straight to the broke alert
    // although a confirmation was asked for. A price equal to the balance is still payable.
    const Case cases[] = {
        {"price equal to the balance", 50, 50, false, -1, 0, 1, false},
        {"confirmed", 80, 50, true, 0, 30, 1, false},
        {"declined", 80, 50, true, 1, 80, 0, false},
        {"short of coins", 49, 50, true, -1, 49, 0, true},
        {"free", 0, 0, false, -1, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBalance(c.balance);
        buyer->bought = 0;
        alerts->shown.clear();
        // A case that ends broke leaves the coin dialog open, which would spoil the final check of
        // the next case.
        coins->CloseCoinDialog();
        Buy(c.price, c.confirm);
        if (c.answer >= 0) {
            ASSERT_NE(alerts->Open(), nullptr);
            EXPECT_EQ(alerts->Open()->title, T("Common/Confirm?"));
            EXPECT_EQ(alerts->Open()->message, "Buy it?");
            alerts->Answer(c.answer);
        }
        EXPECT_EQ(Stored(), c.balanceAfter);
        EXPECT_EQ(buyer->bought, c.bought);
        if (c.broke) {
            ASSERT_EQ(alerts->shown.size(), 1u);
            EXPECT_EQ(alerts->shown[0].title, "Oops!");
            EXPECT_EQ(alerts->shown[0].message, T("Dialog/Broke"));
            // The coin dialog comes when the alert is answered, not under it.
            EXPECT_FALSE(coins->myDialog->ActiveSelf());
            alerts->Answer(0);
        }
        EXPECT_EQ(coins->myDialog->ActiveSelf(), c.broke);
    }
}

TEST_F(CoinTest, AConfirmationAnsweredTwiceChargesOnce) {
    SetBalance(100);
    Buy(30, true);
    alerts->Answer(0);
    alerts->Answer(0, true);  // the second tap of a double tap
    // A confirmation with no purchase pending must do nothing either, so the balance is 100 - 30 =
    // 70 after three answers.
    coins->ConfirmSpend(0);
    EXPECT_EQ(Stored(), 70);
    EXPECT_EQ(buyer->bought, 1);
}

TEST_F(CoinTest, TheBalanceIsCheckedAgainWhenTheAnswerComes) {
    SetBalance(60);
    Buy(50, true);
    SetBalance(20);  // spent elsewhere while the question was open
    alerts->Answer(0);
    // The price of 50 was covered when the question opened but not when it was answered. Nothing
    // is charged, and the user gets the same alert as for a purchase that starts short.
    EXPECT_EQ(Stored(), 20);
    EXPECT_EQ(buyer->bought, 0);
    EXPECT_EQ(alerts->shown.back().title, "Oops!");
}

TEST_F(CoinTest, ABuyerGoneBeforeTheAnswerIsNotCharged) {
    SetBalance(60);
    Buy(50, true);
    engine->LoadScene("Home");
    // The scene change only takes effect in a frame; until then the buyer's node would still be
    // there.
    Frames(1);
    alerts->Answer(0);
    // Charging here would take 50 coins with no one left to deliver what was bought.
    EXPECT_EQ(Stored(), 60);
}

TEST_F(CoinTest, TheDevelopmentShortcutStillChecksTheBalance) {
    // The dev flag skips the question but not the check: 10 does not cover 50, while 60 - 50
    // leaves 10.
    App().dev = true;
    SetBalance(10);
    Buy(50, true);
    EXPECT_EQ(Stored(), 10);
    EXPECT_EQ(buyer->bought, 0);
    SetBalance(60);
    Buy(50, true);  // no question in the development environment
    EXPECT_EQ(Stored(), 10);
    EXPECT_EQ(buyer->bought, 1);
}

TEST_F(CoinTest, EarningsStartFromTheStoredBalance) {
    // A game-over bonus before any coin display: the manager's copy is stale, the store is not.
    SetBalance(30);
    // The gain must be added to the balance in the store. Added to the stale copy, it would lose
    // the 30 coins already there.
    coins->GainSomeCoin(5);
    EXPECT_EQ(Stored(), 35);
    EXPECT_EQ(coins->Balance(), 35);
}

TEST_F(CoinTest, BalancesOutOfRangeAreClampedAndEarningsSaturate) {
    struct Case {
        int stored, gain, expected;
    };
    // INT_MAX - 2 plus 5 does not fit an int, and signed overflow is undefined behaviour, so the
    // sum has to stop at kMaxBalance. A negative balance counts as 0: -50 and a gain of 5 give 5,
    // not -45.
    const Case cases[] = {
        {INT_MAX - 2, 5, CoinManager::kMaxBalance},
        {CoinManager::kMaxBalance - 2, 5, CoinManager::kMaxBalance},
        {INT_MAX, INT_MAX, CoinManager::kMaxBalance},
        {-50, 5, 5},
        {INT_MIN, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.gain));
        SetBalance(c.stored);
        coins->ReCheckMyCoin();
        EXPECT_GE(coins->Balance(), 0);
        coins->GainSomeCoin(c.gain);
        EXPECT_EQ(Stored(), c.expected);
        EXPECT_EQ(coins->Balance(), c.expected);
    }
}

TEST_F(CoinTest, FreeCoinsAndTheirMomentAreOneWriteAndAFullDeviceIsTold) {
    // Has to exist before the preferences are reopened, because they then write through it.
    // ClosePrefs at the end lets go of it before it is destroyed.
    FullDiskVfs disk;
    ASSERT_NO_FATAL_FAILURE(ReopenPrefs());  // through the device that fills up
    coins->CallTheCOINHelper(true);
    // The disk fills up only after the preferences are open, so the failure hits the collect
    // itself.
    disk.SetFull(true);
    coins->ClickCollectFree();
    // Neither the coins nor the collect time: the coins stay collectable, nothing is claimed.
    EXPECT_EQ(Stored(), -1);
    // Half a write would be wrong either way: coins without the time could be collected again at
    // once, and the time without coins would cost the user a wait for nothing.
    EXPECT_FALSE(prefs->HasKey(CoinManager::kLastFreeKey));
    EXPECT_EQ(coins->_coinAmountHeader->GetText(), "0");
    EXPECT_TRUE(coins->HaveFreeCollect());
    ASSERT_NE(alerts->Open(), nullptr);
    EXPECT_EQ(alerts->Open()->message, T("App/SaveFailedFull"));
    // Checks the wording itself, since T on both sides of the line above would agree whatever text
    // it returned.
    EXPECT_EQ(T("App/SaveFailedFull"), "Your progress could not be saved: the device is full");
    alerts->Answer(0);

    disk.SetFull(false);
    // No waiting is needed, because the failed attempt left the coins due.
    coins->ClickCollectFree();
    EXPECT_EQ(Stored(), 5);
    EXPECT_TRUE(prefs->HasKey(CoinManager::kLastFreeKey));
    EXPECT_FALSE(coins->HaveFreeCollect());
    EXPECT_EQ(alerts->Open(), nullptr);
    ClosePrefs();
}

TEST_F(CoinTest, RewardedAdvertPaysOnlyWhenWatchedToTheEnd) {
    rt::Node& adsNode = engine->PersistentRoot().AddChild("ADS_MANAGER");
    // The coin manager is passed no pointer to this component and has to find it by itself.
    auto& ads = adsNode.Add<AdsNetwork>();
    FakeRewarded rewarded;
    ads.rewarded = &rewarded;

    // Nothing is stored yet, so the 40 coins afterwards are the worth of one advert watched to the
    // end.
    coins->ClickAdCollect();
    EXPECT_EQ(Stored(), 40);
    rewarded.outcome = rt::RewardedResult::Skipped;
    coins->ClickAdCollect();
    EXPECT_EQ(Stored(), 40);
    rewarded.ready = false;  // the advert manager tells the user itself
    coins->ClickAdCollect();
    EXPECT_EQ(Stored(), 40);
}

}  // namespace
