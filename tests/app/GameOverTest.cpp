// The game-over procedure of the overlay: lines, stars, best score, coin bonus and the
// daily-mission notice.
#include <vector>

#include "app/overlay/CoinBridge.h"
#include "app/overlay/GlobaCanvas.h"
#include "app/overlay/GlobaCanvasLayout.h"
#include "app/promotion/PromotionBanner.h"
#include "runtime/ui/Text.h"
#include "tests/app/AppFixture.h"

namespace {

// Checks what the overlay shows, stores and pays out when a game ends. Play sets the type and id
// of the playing game, hides the overlay's panels and reports a score; the tests then read the
// texts, stars and notice from the overlay, the stored values from the preferences, and the
// bonuses from a coin bridge that only records amounts. Preference keys end in type and id, as in
// "BEST_STAR_0_1", so a value stored beforehand must use the same pair as the Play that follows.
class CountingCoins : public CoinBridge {
  public:
    void CallTheCOINHelper(bool) override {}
    void SpendSomeCoin(int, bool, rt::Node*, const std::string&, const std::string&) override {}
    bool GainSomeCoin(int gAmount, const std::vector<rt::PrefStore::Entry>&) override {
        gains.push_back(gAmount);
        return true;
    }
    void ClickAdCollect() override {}
    std::vector<int> gains;
};

class GameOverTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // The callback reads the fixture's list at each call, so a test can fill missions after
        // set-up and the next game over sees it.
        AppExtensions::Get().todayMissionGames = [this] { return missions; };
        ui = BuildGlobalCanvas(engine->SceneRoot()).Get<GlobaCanvas>();
        ui->_COIN = &coins;
        Frames(1);
    }
    void Play(int type, int id, int score) {
        MyVari::_PlayingGameType = type;
        MyVari::_PlayingGameID = id;
        // A game over that arrives while the panel is open is ignored, so without this a second
        // Play in the same test would change nothing.
        ui->AllMyContainerToHide();  // the game hides the overlay when it starts again
        ui->CallToShowGameOver(score);
    }
    std::string Score() const { return ui->_TXTScore->GetText(); }
    std::string Best() const { return ui->_TXTBest->GetText(); }
    int StarsShown() const {
        int n = 0;
        for (rt::Node* s : ui->_Stars) n += s->ActiveSelf();
        return n;
    }
    bool Notice() const { return ui->_MissionCompletedInform->ActiveSelf(); }

    std::vector<std::string> missions;
    CountingCoins coins;
    GlobaCanvas* ui = nullptr;
};

TEST_F(GameOverTest, NoScoreGivesNoStarNoBonusAndNoNewBest) {
    Play(0, 0, 0);
    EXPECT_TRUE(ui->_GameOverOBJ->ActiveSelf());
    EXPECT_EQ(Score(), "No score");
    EXPECT_EQ(Best(), "High score: 0");
    EXPECT_EQ(StarsShown(), 0);
    EXPECT_FALSE(ui->_CTNCoinBonusGameOver->ActiveSelf());
    EXPECT_TRUE(coins.gains.empty());
    EXPECT_FALSE(prefs->HasKey("Leaderboard_0_0"));
    EXPECT_EQ(ui->_LeaderboardID, "Leaderboard_0_0");
}

TEST_F(GameOverTest, OnlyAStrictlyBetterScoreIsANewBest) {
    prefs->SetInt("Leaderboard_0_1", 25);
    Play(0, 1, 25);
    EXPECT_EQ(Score(), "Score: 25");
    EXPECT_EQ(Best(), "High score: 25");
    Play(0, 1, 26);
    EXPECT_EQ(Best(), "New high score!");
    EXPECT_EQ(FlushedInt("Leaderboard_0_1", 0), 26);
}

TEST_F(GameOverTest, FewerStarsThanStoredKeepTheStoredRating) {
    prefs->SetInt("BEST_STAR_0_0", 3);
    Play(0, 0, 2);  // thresholds 2, 7, 14: one star
    EXPECT_EQ(StarsShown(), 1);
    EXPECT_EQ(prefs->GetInt("BEST_STAR_0_0", 0), 3);
    prefs->SetInt("BEST_STAR_0_1", 1);
    Play(0, 1, 40);  // thresholds 5, 20, 40: three stars
    EXPECT_EQ(FlushedInt("BEST_STAR_0_1", 0), 3);
}

TEST_F(GameOverTest, BonusFollowsTheStars) {
    struct Case {
        int score, stars, bonus;
    };
    // The scores sit on both sides of the thresholds 2, 7 and 14: 1 is just short of the first
    // star and 13 just short of the third.
    for (Case c : {Case{1, 0, 0}, Case{2, 1, 2}, Case{7, 2, 5}, Case{13, 2, 5}, Case{14, 3, 10}}) {
        // The list grows with each payment; emptied here, it must hold exactly this case's bonus,
        // so paying twice would fail too.
        coins.gains.clear();
        Play(0, 0, c.score);
        EXPECT_EQ(StarsShown(), c.stars) << c.score;
        EXPECT_EQ(ui->_CTNCoinBonusGameOver->ActiveSelf(), c.bonus > 0) << c.score;
        EXPECT_EQ(coins.gains, c.bonus ? std::vector<int>{c.bonus} : std::vector<int>{}) << c.score;
        if (c.bonus) {
            EXPECT_EQ(ui->_TXTCoinBonusGameOver->GetText(), "+" + std::to_string(c.bonus));
        }
    }
}

TEST_F(GameOverTest, MissionNoticeOnceADayForTwoStarsOrMore) {
    missions = {"1_2", "0_0", "0_5"};
    Play(0, 0, 2);  // one star never completes a mission
    EXPECT_FALSE(Notice());
    Play(0, 0, 7);
    EXPECT_TRUE(Notice());
    // "0_0" stands at index 1 of missions, which gives the number at the end of the key; the value
    // is the day the notice was shown.
    EXPECT_EQ(prefs->GetString("DM_LastDateCompletedMisisonID_1", ""), "20250314");
    Play(0, 0, 14);  // the same day again
    EXPECT_FALSE(Notice());
    Play(0, 3, 40);  // not one of today's missions
    EXPECT_FALSE(Notice());
    // 86400 seconds are one day, so the stored day is no longer today and 9 points, worth two
    // stars, bring the notice back.
    clock->AdvanceSeconds(86400);
    Play(0, 0, 9);
    EXPECT_TRUE(Notice());
    EXPECT_EQ(prefs->GetString("DM_LastDateCompletedMisisonID_1", ""), "20250315");
}

TEST_F(GameOverTest, ASecondGameOverWhileThePanelIsOpenIsIgnored) {
    MyVari::_PlayingGameType = 0;
    MyVari::_PlayingGameID = 0;
    ui->CallToShowGameOver(14);
    // There is no hiding in between. If this call counted, its 3 points would earn one star and
    // gains would be {10, 2}.
    ui->CallToShowGameOver(3);
    EXPECT_EQ(coins.gains, std::vector<int>{10});
    EXPECT_EQ(Score(), "Score: 14");
    EXPECT_EQ(ui->_Promotion->_MyAdsShowCount, 1);
}

}  // namespace
