/*
 * Checks the names derived from a game's type and id, the stars a score earns, puzzle percentages
 * and the defaults for absent saves. The playing game is held in two static fields of MyVari, so a
 * case sets them before calls that take no game. CoreTest puts both back to 0 before each of its
 * cases.
 */
#include <string>

#include "CoreFixture.h"
#include "core/MyConstant.h"

TEST(MyVari, NamesUseUnpaddedNumbers) {
    EXPECT_EQ(MyVari::MiniGameSceneByID(0, 3), "GAME_0_3");
    EXPECT_EQ(MyVari::MiniGameSceneByID(1, 6), "GAME_1_6");
    EXPECT_EQ(MyVari::GetLeaderboardID(1, 6), "Leaderboard_1_6");
    EXPECT_EQ(MyVari::GetKeyForBestStarOfAGame(1, 6), "BEST_STAR_1_6");
    EXPECT_EQ(MyVari::GetKeyForPuzzleProgress(6), "Puzzle_Progress_6");
    MyVari::_PlayingGameType = 2;
    MyVari::_PlayingGameID = 10;
    EXPECT_EQ(MyVari::GetPlayingLeaderboardID(), "Leaderboard_2_10");
    EXPECT_EQ(MyVari::GetKeyForBestStarOfPlayingGame(), "BEST_STAR_2_10");
}

TEST_F(CoreTest, StarRatingAtAndAroundEveryThreshold) {
    struct Row {
        int type, id, t1, t2, t3;
    };
    const Row rows[] = {
        {0, 0, 2, 7, 14},
        {0, 1, 5, 20, 40},
        {0, 2, 2, 6, 15},
        {0, 3, 1, 6, 12},
        {0, 4, 1, 6, 12},
        {0, 5, 10, 40, 100},
        {0, 6, 5, 30, 80},
        {0, 7, 5, 25, 50},
        {0, 8, 10, 30, 80},
        {0, 9, 5, 30, 70},
        {1, 0, 5, 100, 300},
        {1, 1, 10, 120, 300},
        {1, 2, 10, 80, 200},
        {1, 3, 2, 10, 30},
        {1, 4, 400, 800, 900},  // a board scores at most 999: three stars within 100 s
        {1, 5, 2, 5, 10},
        {1, 6, 10, 200, 1000},
        // Puzzle, Multi and identities outside the table fall back to 4, 8, 20.
        {2, 0, 4, 8, 20},
        {3, 2, 4, 8, 20},
        {0, 10, 4, 8, 20},
        {1, 7, 4, 8, 20},
        {-1, 0, 4, 8, 20},
        {0, -1, 4, 8, 20},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("game " + std::to_string(r.type) + "_" + std::to_string(r.id));
        MyVari::_PlayingGameType = r.type;
        MyVari::_PlayingGameID = r.id;
        // Probes each threshold from both sides, since a score equal to it already earns the star.
        // For game 0_0 with 2, 7 and 14, the scores 1, 2, 6, 7, 13 and 14 give 0, 1, 1, 2, 2 and 3
        // stars.
        const std::pair<int, int> cases[] = {{-5, 0},   {r.t1 - 1, 0}, {r.t1, 1}, {r.t2 - 1, 1},
                                             {r.t2, 2}, {r.t3 - 1, 2}, {r.t3, 3}, {r.t3 + 1000, 3}};
        for (auto [score, stars] : cases)
            EXPECT_EQ(MyUtilities::CalculateBestStar(score), stars) << "score " << score;
    }
}

TEST_F(CoreTest, PuzzlePercentageTruncates) {
    // Rounding down keeps 100 for a finished game: 126 done is 100 in game 6, so 125 done is 99.2
    // and reads 99.
    const struct {
        int game, done, percent;
    } cases[] = {{6, 0, 0}, {6, 63, 50}, {6, 125, 99}, {6, 126, 100}, {0, 32, 96}, {3, 1, 5}};
    for (auto c : cases) {
        MyUtilities::UpdateSaveInt(MyVari::GetKeyForPuzzleProgress(c.game), c.done);
        EXPECT_EQ(MyVari::GetPercentageOfPuzzleCompletion(c.game), c.percent)
            << c.game << " with " << c.done;
    }
    // Only ids 0..6 are puzzle games.
    MyUtilities::UpdateSaveInt(MyVari::GetKeyForPuzzleProgress(7), 5);
    // The 5 stored for id 7 shows that the zero comes from the id check and not from an absent
    // key.
    EXPECT_EQ(MyVari::GetPercentageOfPuzzleCompletion(7), 0);
    EXPECT_EQ(MyVari::GetPercentageOfPuzzleCompletion(-1), 0);
}

TEST_F(CoreTest, MissingKeysReadAsDefaults) {
    EXPECT_EQ(MyVari::GetBestStarOfAGame(0, 3), 0);
    EXPECT_EQ(MyVari::GetProgressOfPuzzle(2), 0);
    EXPECT_EQ(MyUtilities::GetSaveInt("nothing", 7), 7);
    EXPECT_EQ(MyUtilities::GetSaveString("nothing", "d"), "d");
    EXPECT_FALSE(MyUtilities::AllFeatureOfTheGameAreUnlocked());

    EXPECT_TRUE(MyUtilities::UpdateSaveInt("BEST_STAR_0_3", 2));
    EXPECT_EQ(MyVari::GetBestStarOfAGame(0, 3), 2);
    // Setting the id is enough, because SetUp left the type at 0; together they select the
    // BEST_STAR_0_3 written above.
    MyVari::_PlayingGameID = 3;
    EXPECT_EQ(MyVari::GetBestStarOfPlayingGame(), 2);
    EXPECT_TRUE(MyUtilities::UpdateSaveString("s", "text"));
    EXPECT_EQ(MyUtilities::GetSaveString("s", ""), "text");
    EXPECT_TRUE(MyUtilities::SetBool(MyConstant::_AllFeaturesUnlock, true));
    EXPECT_TRUE(MyUtilities::AllFeatureOfTheGameAreUnlocked());
    EXPECT_TRUE(MyUtilities::SetBool(MyConstant::_AllFeaturesUnlock, false));
    // The fallback 9 would come back if the key were absent, so 0 proves that false is stored as a
    // value.
    EXPECT_EQ(MyUtilities::GetSaveInt(MyConstant::_AllFeaturesUnlock, 9), 0);
}

TEST_F(CoreTest, WritesWithoutAStoreReportFailure) {
    App().prefs = nullptr;
    EXPECT_FALSE(MyUtilities::UpdateSaveInt("k", 1));
    EXPECT_FALSE(MyUtilities::SetBool("k", true));
    // A read without a store still works and returns the caller's fallback.
    EXPECT_EQ(MyUtilities::GetSaveInt("k", 4), 4);
}
