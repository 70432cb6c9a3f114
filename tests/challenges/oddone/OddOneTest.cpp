// The odd-one-out challenge: the grids' sizes, one pair per grid, the shuffled order, the
// mark after a wrong tap, the advert after five solved grids, and missing pictures.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "challenges/oddone/WC_OddOne.h"
#include "runtime/ui/GridLayout.h"
#include "runtime/ui/Image.h"
#include "tests/challenges/ChallengePlayFixture.h"

namespace {

class OddOneTest : public ChallengePlayFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ChallengePlayFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(OpenChallenge(6));
        game = &Find<WC_OddOne>();
        ASSERT_TRUE(game->Initialised());
    }
    int Shown() const {
        int n = 0;
        for (rt::Node* item : game->_AllItems) n += item->ActiveSelf() ? 1 : 0;
        return n;
    }
    // Taps by index: the wrong choice is item 0, or item 1 when 0 is the odd one. Both are on
    // screen in the smallest grid, which has four pictures.
    void Pick(bool right) {
        const int wrong = game->_CORRECTid == 0 ? 1 : 0;
        Press("Item" + std::to_string(right ? game->_CORRECTid : wrong));
    }
    // Grid p of a fresh attempt, without solving the ones before.
    void GridAt(int p) {
        // The progress goes in after the new attempt is set up and before the question is made, so
        // the grid built is the one for p.
        game->CallNewGame();
        game->pProgress = p;
        game->CreateNextQuestion();
    }

    WC_OddOne* game = nullptr;
};

TEST_F(OddOneTest, TenGridsOfTheirSizesAndTenDifferentPairsWinTheDay) {
    EXPECT_TRUE(game->MissingSceneData().empty());
    ASSERT_GE(game->Pairs(), WC_OddOne::totalQuestion);
    EXPECT_TRUE(Active("_Pregame"));
    Press("ClickStartGame");
    const int pictures[] = {4, 4, 6, 6, 9, 9, 12, 12, 12, 12};
    const float cells[] = {240, 240, 180, 180, 180, 180, 180, 180, 180, 180};
    std::set<int> pairs;
    for (int p = 0; p < WC_OddOne::totalQuestion; ++p) {
        SCOPED_TRACE("grid " + std::to_string(p));
        ASSERT_TRUE(game->canClickAnswer);
        EXPECT_EQ(Shown(), pictures[p]);
        EXPECT_EQ(game->_GRID->cellSize.x, cells[p]);
        pairs.insert(game->CurrentPair());
        // One picture differs from all the others.
        const int oddVersion = game->FirstVersionIsOdd() ? 0 : 1;
        // Comparing two truths checks both directions at once: the odd version must be at the
        // correct index and nowhere else. With the odd version 0 and the correct index 2, a grid
        // of four has to show 1, 1, 0, 1.
        for (int i = 0; i < pictures[p]; ++i)
            EXPECT_EQ(game->VersionShown(i) == oddVersion, i == game->_CORRECTid) << i;
        Pick(true);
        // Nine grids lead to another that takes a tap and the tenth leads to the end panel, so
        // either one ends the wait.
        ASSERT_TRUE(RunUntil([&] { return game->canClickAnswer || Active("_Completion"); }, 1));
    }
    Frames(2);
    EXPECT_EQ(pairs.size(), 10u);
    EXPECT_TRUE(Active("_CPT_Won"));
    EXPECT_TRUE(ChallengeDoneToday());
    EXPECT_EQ(Lives(), 5);
    EXPECT_EQ(Interstitials(), 1);
}

TEST_F(OddOneTest, EveryAttemptMovesEveryPairToAnotherGrid) {
    // The first attempt is compared with the order the opened scene already holds. After that each
    // is compared with the one just before it, so an order may come back two attempts later.
    std::vector<int> last = game->arrRandom;
    for (int attempt = 0; attempt < 5; ++attempt) {
        game->CallNewGame();
        ASSERT_EQ(game->arrRandom.size(), last.size());
        for (size_t i = 0; i < last.size(); ++i) EXPECT_NE(game->arrRandom[i], last[i]) << i;
        last = game->arrRandom;
    }
}

TEST_F(OddOneTest, AWrongTapOnTheLastGridShowsTheRightPictureThenLoses) {
    GridAt(WC_OddOne::totalQuestion - 1);
    Pick(false);
    ASSERT_TRUE(Active("hiLightWrong"));
    // The correct id indexes the item list and is also the number in the item's node name, so the
    // mark can be compared with the very picture that should have been tapped.
    const rt::Node& right = *game->_AllItems[size_t(game->_CORRECTid)];
    EXPECT_NEAR(game->hiLightWrong->Position().x, right.Position().x, 0.5f);
    EXPECT_NEAR(game->hiLightWrong->Position().y, right.Position().y, 0.5f);
    EXPECT_EQ(game->hiLightPicture->sprite.texture,
              game->_AllItems[size_t(game->_CORRECTid)]->Get<rt::Image>()->sprite.texture);
    Seconds(1.0f);
    EXPECT_FALSE(Active("_Completion"));  // the mark stays 1.2 s
    // The two waits lie on either side of the mark's time: 1.0 s is still inside it, 1.4 s is past
    // it.
    Seconds(0.4f);
    EXPECT_TRUE(Active("_CPT_Fail"));
    EXPECT_TRUE(Active("iWrong"));
    EXPECT_EQ(Lives(), 4);
    EXPECT_FALSE(ChallengeDoneToday());
}

TEST_F(OddOneTest, ALossAfterFiveSolvedGridsShowsAnAdvertAfterFourItDoesNot) {
    struct Case {
        int solved;
        int adverts;
    };
    // Lives and adverts add up over both cases: four solved grids leave 4 lives and no advert,
    // then five leave 3 lives and one advert in total.
    int lives = 5;
    // Four first: the advert manager shows no second interstitial within 30 s.
    for (const Case c : {Case{4, 0}, Case{5, 1}}) {
        GridAt(c.solved);
        // No picture is tapped, so the question's time runs out; the extra 0.2 s gives the loss
        // time to take effect.
        Seconds(game->_DurationForAQuestion + 0.2f);  // the clock ends it
        EXPECT_TRUE(Active("iTime"));
        EXPECT_EQ(Interstitials(), c.adverts) << c.solved << " solved";
        EXPECT_EQ(Lives(), --lives);
    }
}

TEST(OddOneStage, StatsAreACountAndACellSize) {
    int n = 0, s = 0;
    ASSERT_TRUE(WC_OddOne::ParseStage("12_180", n, s));
    EXPECT_EQ(n, 12);
    EXPECT_EQ(s, 180);
    // Both numbers must be there, with nothing after the second, and the count must be above zero.
    // A refused text returns false, whatever n and s hold by then.
    for (const char* bad : {"", "4", "4_", "_240", "x_240", "4_240_1", "0_240", "-4_240"})
        EXPECT_FALSE(WC_OddOne::ParseStage(bad, n, s)) << bad;
}

// Has no set-up of its own, because the content root must point at the empty folder before the
// scene opens. OddOneTest would already have opened the challenge with its pictures.
class OddOneWithoutPicturesTest : public ChallengePlayFixture {};

TEST_F(OddOneWithoutPicturesTest, NoAttemptStartsAndNoLifeIsLost) {
    // Alerts are recorded from before the scene opens, so one raised while it loads is counted.
    // The total stays at one even after a question is asked for directly.
    RecordAlerts();
    App().contentRoot = dir / "empty";
    ASSERT_NO_FATAL_FAILURE(OpenChallenge(6));
    auto& game = Find<WC_OddOne>();
    EXPECT_EQ(game.Pairs(), 0);
    EXPECT_FALSE(Active("_Pregame"));
    EXPECT_FALSE(Active("_PlayUI"));
    game.CreateNextQuestion();  // nothing to show
    EXPECT_FALSE(Active("_PlayUI"));
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(Lives(), 5);
}

}  // namespace
