/*
 * Holds the challenge table, the game catalogue and the daily missions to one numbering. Two of
 * the tests walk the table: one compares its numbers with the catalogue and the schedule, the
 * other opens the scene of each row that has a build and asks its frame for missing scene data.
 * The third moves the fixed clock to see that a win counts for one date.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "challenges/ChallengeGame.h"
#include "challenges/ChallengeTable.h"
#include "core/GameInfo.h"
#include "economy/DailyMissions.h"
#include "games/frame/GameFrame.h"
#include "tests/challenges/ChallengeFixture.h"

using ChallengeTableTest = ChallengeFixture;

// Every weekday's scene is one challenge of the table and one row of the catalogue.
TEST_F(ChallengeTableTest, EachScheduledNumberIsOneChallengeWithACatalogueRow) {
    std::set<int> seen;
    for (const ChallengeRow& row : ChallengeTable()) {
        EXPECT_TRUE(seen.insert(row.n).second) << row.name;
        const GameInfo* game = game_catalogue::Find(GameType::Challenge, row.n);
        ASSERT_NE(game, nullptr) << row.name;
        EXPECT_EQ(game->scene, "WeeklyChallenge_" + std::to_string(row.n));
    }
    // Distinct whole numbers that match the count and run from 0 to count - 1 leave no gap: 0, 1,
    // 3 has three entries, but its largest is 3 instead of 2.
    EXPECT_EQ(seen.size(), static_cast<size_t>(DailyMissions::kChallengeCount));
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), DailyMissions::kChallengeCount - 1);
}

TEST_F(ChallengeTableTest, AWonChallengeMarksTodayDoneForTheMissionsTab) {
    FixClock(MyDateTime::FromLocal(2026, 12, 25, 10, 0, 0, 0));
    EXPECT_FALSE(DailyMissions::TodayWeekChallengeIsCompleted());
    ASSERT_TRUE(ChallengeGame::RecordChallengeWon());
    EXPECT_EQ(prefs->GetString(ChallengeGame::kDoneKey, ""), "20261225");
    EXPECT_TRUE(DailyMissions::TodayWeekChallengeIsCompleted());
    // The mark holds the date of the win, so a day later it no longer matches.
    FixClock(MyDateTime::FromLocal(2026, 12, 26, 10, 0, 0, 0));
    EXPECT_FALSE(DailyMissions::TodayWeekChallengeIsCompleted());
}

TEST_F(ChallengeTableTest, EveryBuiltChallengeGetsTheSceneDataItsControllerNeeds) {
    for (const ChallengeRow& row : ChallengeTable()) {
        if (!row.build) continue;
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(Open(GameType::Challenge, row.n, 2));
        std::vector<GameFrame*> frames;
        Root().GetInChildren(frames);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0]->Game(), game_catalogue::Find(GameType::Challenge, row.n));
        EXPECT_EQ(frames[0]->MissingSceneData(), std::vector<std::string>{});
    }
}
