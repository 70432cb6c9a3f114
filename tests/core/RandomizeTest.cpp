/*
 * Tests the shuffles, the quiz option builder and the percentage chance. The shuffles promise more
 * than a random order: the result is one cycle through all positions, so no element keeps its
 * place. The first test seeds the global generator and shows this by collecting the outcomes for
 * short inputs and by walking the permutation for longer ones. The other tests assert only what
 * must hold for each draw, apart from one hit count with wide bounds.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/MyUtilities.h"
#include "core/RandomizeGlobal.h"
#include "runtime/core/Random.h"

TEST(RandomizeGlobal, ShufflesAreSingleCyclesWithoutFixedPoints) {
    rt::Random::Global().Seed(7);
    const std::vector<int> two{0, 1};
    // Two elements have one order without a fixed point, the swap, so each draw must give it.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(RandomizeGlobal::ShuffleInt(two), (std::vector<int>{1, 0}));

    // Three elements have six orders, but only two are a cycle of length three. With 200 draws
    // both are practically certain to appear, and a third order would break the comparison.
    std::set<std::vector<int>> seen;
    const std::vector<int> three{0, 1, 2};
    for (int i = 0; i < 200; ++i) seen.insert(RandomizeGlobal::ShuffleListInt(three));
    EXPECT_EQ(seen, (std::set<std::vector<int>>{{1, 2, 0}, {2, 0, 1}}));

    for (int n : {2, 5, 12, 113}) {
        for (int round = 0; round < 50; ++round) {
            std::vector<int> v = RandomizeGlobal::CreatAnSimpleIntArray(n, true);
            ASSERT_EQ(int(v.size()), n);
            // Following the permutation from 0 visits every index once: one single cycle.
            int at = 0, steps = 0;
            do {
                ASSERT_NE(v[size_t(at)], at) << "fixed point at " << at;
                at = v[size_t(at)];
                ++steps;
            } while (at != 0 && steps <= n);
            // A shorter cycle returns to 0 too early: {1, 0, 3, 2} has no fixed point but stops
            // after 2 steps, not 4. A walk caught in a loop that misses 0 ends at n + 1 steps and
            // fails as well.
            EXPECT_EQ(steps, n);
        }
    }
}

TEST(RandomizeGlobal, InputsStayAndShortArraysComeBackUnchanged) {
    const std::vector<std::string> names{"a", "b", "c", "d"};
    std::vector<std::string> shuffled = RandomizeGlobal::ShuffleStringArray(names);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_NE(shuffled[0], "a");
    EXPECT_TRUE(RandomizeGlobal::ShuffleListString({}).empty());
    EXPECT_EQ(RandomizeGlobal::ShuffleInt({9}), (std::vector<int>{9}));
    EXPECT_EQ(RandomizeGlobal::CreatAnSimpleIntArray(4, false), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(RandomizeGlobal::CreatAnSimpleIntArray(0, true).empty());
}

TEST(QuizOptions, BuilderExcludesTheAnswerAndItsCaseVariants) {
    // Three entries are spellings of the answer, which leaves Red, Green, Red, Gold and Teal for
    // the other three places.
    const std::vector<std::string> lib{"Blue",  "BLUE", "Red",  "blue",
                                       "Green", "Red",  "Gold", "Teal"};
    for (int round = 0; round < 100; ++round) {
        std::vector<std::string> o = MyUtilities::MakeQuizOptionsFromArrayString("Blue", lib, 4);
        ASSERT_EQ(o.size(), 4u);
        EXPECT_EQ(o[0], "Blue");
        for (size_t i = 1; i < o.size(); ++i) {
            EXPECT_NE(o[i], "Blue");
            EXPECT_NE(o[i], "BLUE");
            EXPECT_NE(o[i], "blue");
        }
    }
    // A library with too few others gives what there is instead of failing.
    EXPECT_EQ(MyUtilities::MakeQuizOptionsFromList("a", {"A", "b"}, 3),
              (std::vector<std::string>{"a", "b"}));
}

TEST(MyUtilities, ChanceAtTheEnds) {
    int hits = 0;
    for (int i = 0; i < 500; ++i) {
        EXPECT_FALSE(MyUtilities::ChanceByPercentage(0));
        EXPECT_FALSE(MyUtilities::ChanceByPercentage(-3));
        EXPECT_TRUE(MyUtilities::ChanceByPercentage(100));
        hits += MyUtilities::ChanceByPercentage(50);
    }
    // About 250 hits are expected with a standard deviation near 11, so a correct chance
    // practically never leaves these bounds.
    EXPECT_GT(hits, 150);
    EXPECT_LT(hits, 350);
}
