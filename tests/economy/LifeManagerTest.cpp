/*
 * Checks how lives are lost, regained over time, refilled and paid for, and how the life and coin
 * dialogs take turns with alerts. Each test seeds the preferences or the clock as it needs, opens
 * the life manager, then moves the wall clock with SetNow and steps frames so the manager can
 * notice the change. Results are read from the manager, its widgets and the stored values.
 */
#include "EconomyFixture.h"
#include "economy/CoinManager.h"
#include "economy/EconomyLayouts.h"
#include "economy/LifeManager.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Text.h"

namespace {

class LifeTest : public EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        engine->RegisterScene("Puzzle", [](rt::Node&) {});
        engine->LoadSceneNow("Puzzle");
        // The coin manager is built first because the life manager is given a reference to it.
        rt::Node& overlay = rt::MakeCanvas(engine->PersistentRoot(), "Overlay");
        coins = &BuildCoinManager(overlay);
        lives = &BuildLifeManager(overlay, *coins);
    }
    // A missing key reads as 5, a full set, so a fresh store needs no seeding.
    int StoredLives() { return prefs->GetInt(LifeManager::kLivesKey, 5); }
    void Open() {
        lives->CallTheLIFEHelper(true);
        lives->IHaveLifeLeft(true);
    }
    // Puzzle is already the running scene, so finding it as the pending one means a reload was
    // asked for.
    bool Reloading() { return engine->PendingSceneName() == "Puzzle"; }

    CoinManager* coins = nullptr;
    LifeManager* lives = nullptr;
};

// The second life is due at 12:04:00, two minutes after the first was due, not after the frame at
// 12:02:01 that granted it. A loss while the countdown runs does not restart it either.
TEST_F(LifeTest, OneLifeEveryTwoMinutesFromTheFirstLossFromFull) {
    Open();
    EXPECT_EQ(lives->Lives(), 5);
    lives->MyLifeIsChanged(-1);  // 12:00:00
    EXPECT_EQ(StoredLives(), 4);
    EXPECT_TRUE(lives->_RectRestoreInHearts->ActiveSelf());
    EXPECT_FALSE(lives->_OBJHearts[4]->ActiveSelf());

    SetNow(12, 1, 0);
    lives->MyLifeIsChanged(-1);  // the clock keeps running from 12:00:00
    Frames(1);
    EXPECT_EQ(lives->Lives(), 3);
    EXPECT_EQ(lives->TimeLeftText(), "01:00");
    EXPECT_EQ(lives->_RestoringTxtHeart->GetText(), "01:00");

    SetNow(12, 2, 0);
    Frames(2);
    EXPECT_EQ(lives->Lives(), 3);  // due at 12:02:00, given just after
    SetNow(12, 2, 1);
    Frames(1);
    EXPECT_EQ(lives->Lives(), 4);
    SetNow(12, 4, 0);
    Frames(2);
    EXPECT_EQ(lives->Lives(), 4);
    SetNow(12, 4, 1);
    Frames(1);
    EXPECT_EQ(lives->Lives(), 5);
    EXPECT_FALSE(lives->_RectRestoreInHearts->ActiveSelf());
    EXPECT_FALSE(Reloading());
}

TEST_F(LifeTest, CountdownShowsMinutesAndSecondsOfTwoDigits) {
    Open();
    lives->MyLifeIsChanged(-1);
    // 55 of the 120 seconds have passed, which leaves 65, shown as 01:05 in both texts.
    SetNow(12, 0, 55);
    Frames(1);
    EXPECT_EQ(lives->_RestoringTxtHeart->GetText(), "01:05");
    EXPECT_EQ(lives->_RestoringTxtDialog->GetText(), "01:05");
}

TEST_F(LifeTest, ALongAbsenceIsCaughtUpWithinAFewFrames) {
    prefs->SetInt(LifeManager::kLivesKey, 1);
    // The loss has to be stamped before the clock moves on. Ten minutes then hold five intervals,
    // more than the four missing lives, so the count must stop at 5.
    MyUtilities::SaveBinaryTime(LifeManager::kLastLostKey);
    SetNow(12, 10, 0);
    Open();
    EXPECT_EQ(lives->Lives(), 1);
    Frames(5);
    EXPECT_EQ(lives->Lives(), 5);
    EXPECT_EQ(StoredLives(), 5);
}

// With the stored loss six hours ahead, waiting for it would hold the next life back until after
// 18:02. The countdown restarts at a full two minutes from 12:00:00 instead.
TEST_F(LifeTest, AClockMovedBackDoesNotLockTheLives) {
    prefs->SetInt(LifeManager::kLivesKey, 4);
    SetNow(18, 0, 0);
    MyUtilities::SaveBinaryTime(LifeManager::kLastLostKey);
    SetNow(12, 0, 0);
    Open();
    Frames(1);
    EXPECT_EQ(lives->Lives(), 4);  // no free life
    EXPECT_EQ(lives->TimeLeftText(), "02:00");
    SetNow(12, 2, 1);
    Frames(1);
    EXPECT_EQ(lives->Lives(), 5);
}

TEST_F(LifeTest, LivesStayBetweenNoneAndFive) {
    prefs->SetInt(LifeManager::kLivesKey, 3);
    Open();
    lives->RestoreToFull();
    EXPECT_EQ(lives->Lives(), 5);
    // Five minus seven would be -2; both the count and the stored value stop at 0, and reaching it
    // opens the no-life dialog.
    lives->MyLifeIsChanged(-7);
    EXPECT_EQ(lives->Lives(), 0);
    EXPECT_EQ(StoredLives(), 0);
    EXPECT_TRUE(lives->_NoLiveLeftDialog->ActiveSelf());
    prefs->SetInt(LifeManager::kLivesKey, 9);  // edited by hand
    lives->RecheckHearts();
    EXPECT_EQ(lives->Lives(), 5);
}

TEST_F(LifeTest, RestoringFromTheDialogReloadsTheSceneAndFromElsewhereDoesNot) {
    prefs->SetInt(LifeManager::kLivesKey, 2);
    Open();
    // No dialog is open here, so the refill leaves the scene alone. The reward below arrives while
    // the no-life dialog is showing and does reload it.
    lives->RestoreToFull();
    EXPECT_EQ(lives->Lives(), 5);
    EXPECT_FALSE(Reloading());

    prefs->SetInt(LifeManager::kLivesKey, 0);
    lives->CallTheLIFEHelper(true);
    EXPECT_FALSE(lives->IHaveLifeLeft(true));
    EXPECT_TRUE(lives->_NoLiveLeftDialog->ActiveSelf());
    lives->WatchRewardSuccess();
    EXPECT_EQ(lives->Lives(), 5);
    EXPECT_TRUE(Reloading());
    EXPECT_FALSE(lives->_NoLiveLeftDialog->ActiveSelf());
}

TEST_F(LifeTest, PayingFiftyCoinsFromTheDialog) {
    prefs->SetInt(LifeManager::kLivesKey, 0);
    // Ten coins short of the price of 50, so the click leads to an alert and then the coin dialog,
    // with no life given.
    prefs->SetInt(CoinManager::kCashKey, 40);
    Open();
    lives->ClickSpendCoins();
    ASSERT_NE(alerts->Open(), nullptr);
    EXPECT_EQ(alerts->Open()->title, "Oops!");
    EXPECT_EQ(lives->Lives(), 0);
    // The alert stands alone: the dialog that asked is put away until it is answered.
    EXPECT_FALSE(lives->_NoLiveLeftDialog->ActiveSelf());
    EXPECT_FALSE(coins->myDialog->ActiveSelf());
    alerts->Answer(0);
    // Then the coin dialog, in place of the no-life dialog until it closes.
    EXPECT_TRUE(coins->myDialog->ActiveSelf());
    EXPECT_FALSE(lives->_NoLiveLeftDialog->ActiveSelf());
    coins->CloseCoinDialog();
    EXPECT_TRUE(lives->_NoLiveLeftDialog->ActiveSelf());

    prefs->SetInt(CoinManager::kCashKey, 50);
    lives->ClickSpendCoins();
    ASSERT_NE(alerts->Open(), nullptr);
    EXPECT_EQ(alerts->Open()->message, "Spend 50 COINs to refill all your hearts?");
    EXPECT_EQ(alerts->Open()->buttons, (std::vector<std::string>{"YES", "NO"}));
    EXPECT_FALSE(lives->_NoLiveLeftDialog->ActiveSelf());
    // Answers go by button index: 1 is NO, which brings the dialog back and changes nothing, and 0
    // is YES.
    alerts->Answer(1);
    EXPECT_TRUE(lives->_NoLiveLeftDialog->ActiveSelf());
    EXPECT_EQ(lives->Lives(), 0);

    lives->ClickSpendCoins();
    alerts->Answer(0);
    // The balance is exactly the price, so 50 - 50 leaves 0. The default of -1 keeps a missing key
    // from passing as that 0.
    EXPECT_EQ(prefs->GetInt(CoinManager::kCashKey, -1), 0);
    EXPECT_EQ(lives->Lives(), 5);
    EXPECT_TRUE(Reloading());
}

}  // namespace
