// The music challenge: the bonus, each challenge once per game, the six listening modes and
// a whole game of six rounds.
#include <set>

#include "games/art/musicchallenge/GameMusicChallenge_Control.h"
#include "games/art/musicchallenge/GameMusicChallenge_Listen.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/ui/FadeGroup.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/games/art/ArtGameFixture.h"

namespace {

using Listen = GameMusicChallenge_Listen;

TEST(MusicChallengeBonus, TenPointsASecondInSinglePrecision) {
    struct Case {
        float left;
        int bonus;
    };
    // The product is cut, not rounded: 17.65 s gives 176.5 and so 176, and 0.09 s gives 0. In
    // float, 0.1f * 10 comes out as exactly 1, so that tenth still earns a point.
    for (Case c : {Case{20, 200}, {17.65f, 176}, {0.09f, 0}, {0.1f, 1}, {12.34f, 123}, {0, 0}})
        EXPECT_EQ(GameMusicChallenge_Control::BonusFor(c.left), c.bonus) << c.left;
}

// The base opens the game and fills `game`; SetUp then fetches the listening part and starts play,
// so each test begins at the challenge choice of round 1.
class MusicChallengeTest : public ArtGameOf<GameMusicChallenge_Control, 1> {
  protected:
    void SetUp() override {
        // A fatal failure in the base ends SetUp here, before `game` is dereferenced on the next
        // line.
        ASSERT_NO_FATAL_FAILURE(GameTest::SetUp());
        listen = game->_ListenManager;
        Press("ClickStartGame");
    }
    rt::AudioPlayer& Player(int i) { return *listen->mPlayers[size_t(i)]; }
    void Pick(int k) { Press("AChallengePick" + std::to_string(k)); }
    // Steps until the options accept an answer. The limit of six seconds leaves a margin over the
    // five-second challenges.
    void ListenToTheEnd() {
        ASSERT_TRUE(RunUntil([&] { return game->Answering(); }, 6));
    }
    // Answers and waits for the next round (or the end).
    void AnswerAndWait(bool right) {
        Answer(*game->_OptionsManager, right);
        // The extra 0.05 s carries the clock past the hearing pause, so on return the next choice
        // is open or, after the sixth round, the game is over.
        Seconds(GameMusicChallenge_Control::kHearAfterAnswer + 0.05);
    }
    void PlayRound(int k, bool right) {
        Pick(k);
        ListenToTheEnd();
        AnswerAndWait(right);
    }

    Listen* listen = nullptr;
};

TEST_F(MusicChallengeTest, ARoundStartsOnTheChallengeChoiceWithTheScoreHeader) {
    EXPECT_TRUE(Active("_RoundIntro"));
    EXPECT_EQ(game->_RoundTxt->GetText(), "ROUND 1");
    EXPECT_TRUE(overlay->_BackHomeBTN->ActiveSelf());
    EXPECT_TRUE(overlay->_CTNScoreHeader->ActiveSelf());
    EXPECT_EQ(overlay->_TxtScoreHeader->GetText(), "0");
    EXPECT_FALSE(Active("_AnswerContainer"));
    EXPECT_FALSE(game->_OptionsManager->canClick);  // set up, but not before listening
    ASSERT_TRUE(listen->theSONG);
}

TEST_F(MusicChallengeTest, EachChallengeOnceAGameAndUsedOnesFaded) {
    const int order[] = {3, 0, 5, 1, 4, 2};
    for (int round = 0; round < 6; ++round) {
        EXPECT_EQ(game->_RoundTxt->GetText(), "ROUND " + std::to_string(round + 1));
        int active = 0;
        for (int k = 0; k < 6; ++k) {
            rt::Button* b = game->_ChallOBJs[size_t(k)];
            active += b->interactable;
            EXPECT_FLOAT_EQ(b->node().Get<rt::FadeGroup>()->alpha, b->interactable ? 1.0f : 0.3f);
        }
        // Each finished round takes one challenge away: six can be picked in round 1, one in the
        // last.
        EXPECT_EQ(active, 6 - round);
        // A used challenge cannot be picked again.
        if (round > 0) {
            // Called directly, past the disabled button, so the controller itself has to refuse
            // the used challenge; the intro staying open shows that it did.
            game->AChallengePick(order[0]);
            EXPECT_TRUE(Active("_RoundIntro"));
        }
        PlayRound(order[round], false);
    }
    EXPECT_TRUE(GameOverShown());
    EXPECT_EQ(overlay->_TXTScore->GetText(), "No score");
}

TEST_F(MusicChallengeTest, TheBonusCountsDownAndARightAnswerScoresIt) {
    Pick(0);
    ListenToTheEnd();
    EXPECT_TRUE(Active("_AnswerContainer"));
    EXPECT_FALSE(Active("_RoundPlay"));
    EXPECT_EQ(game->_BonusPoint, 200);
    Seconds(2.35);
    // After 2.35 s, 17.65 s are left, which gives 176; frame rounding may move this by one. The
    // value is kept because the answer has to freeze it: the score is compared with it after the
    // hearing pause.
    const int bonus = game->_BonusPoint;
    EXPECT_NEAR(bonus, 176, 1);
    EXPECT_EQ(game->txtBonusPoint->GetText(), std::to_string(bonus));
    EXPECT_NEAR(game->_FillBonus->FillAmount(), 17.65f / 20, 0.01f);
    Answer(*game->_OptionsManager, true);
    // The song from its start while the answer shows.
    EXPECT_TRUE(Player(0).IsPlaying());
    EXPECT_FLOAT_EQ(Player(0).Pitch(), 1.0f);
    EXPECT_LT(Player(0).Time(), 0.1);
    Seconds(GameMusicChallenge_Control::kHearAfterAnswer + 0.05);
    EXPECT_FALSE(Player(0).IsPlaying());
    EXPECT_EQ(game->_SCORE, bonus);
    EXPECT_EQ(overlay->_TxtScoreHeader->GetText(), std::to_string(bonus));
    EXPECT_EQ(game->_RoundTxt->GetText(), "ROUND 2");
}

TEST_F(MusicChallengeTest, AnAnswerAfterTheCountdownScoresTheLastBonusShown) {
    Pick(0);
    ListenToTheEnd();
    // One second more than the countdown of 20 s, so it has surely run out.
    Seconds(21);
    EXPECT_FALSE(game->countingDownBonus);
    EXPECT_TRUE(game->_OptionsManager->canClick);  // the question stays open
    // The last value shown can be 0 or 1, depending on where the final frame fell, so the score is
    // compared with what was read and not with a constant.
    const int last = game->_BonusPoint;
    EXPECT_LE(last, 1);
    AnswerAndWait(true);
    EXPECT_EQ(game->_SCORE, last);
}

TEST_F(MusicChallengeTest, ChallengeOneNeverRunsPastTenSecondsOfSong) {
    // The starting point differs between games, so twelve games are tried to cover more of its
    // range.
    for (int game_ = 0; game_ < 12; ++game_) {
        Pick(1);
        EXPECT_GE(listen->_PointOfStartMusic, 0.0f);
        EXPECT_LE(listen->_PointOfStartMusic, 4.0f);
        EXPECT_FLOAT_EQ(Player(0).Pitch(), 3.0f);
        // The bar has 30 units for each second of song: a start at 2 s puts the marker at 60.
        EXPECT_NEAR(listen->C1_ActiveBack->AnchoredPosition().x, listen->_PointOfStartMusic * 30,
                    0.01f);
        double latest = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                // Sampled in every frame while the sound is on, because the furthest position has
                // to be caught before the player stops.
                if (Player(0).IsPlaying()) latest = std::max(latest, Player(0).Time());
                return game->Answering();
            },
            3));
        // Six seconds of song are heard, at triple speed in about two seconds of game time. The
        // latest start, 4, therefore ends at 10.
        EXPECT_NEAR(latest, listen->_PointOfStartMusic + 6, 0.1);
        EXPECT_LE(latest, 10.0);
        // A challenge can be picked once per game, so a new game is needed before picking number 1
        // again.
        game->MakeANewGame();
        Frames(1);
    }
}

TEST_F(MusicChallengeTest, ChallengesZeroToFourPlayTheirWaysWithTheirBars) {
    struct Case {
        int k;
        float length;
        float start0, pitch0, volume0;  // player 0
        bool both;
        float start1, volume1;  // player 1, backwards
    };
    // A start0 of -1 means that the point is not fixed and is read from the listening part after
    // the pick. A pitch of -1 plays backwards, which is why challenge 4 starts at 10.
    for (Case c : {Case{2, 5, 0, 1, 0.4f, true, 10, 0.6f}, Case{3, 5, 5, 1, 0.4f, true, 5, 0.6f},
                   Case{4, 5, 10, -1, 1, false, 0, 0}, Case{0, 1, -1, 1, 1, false, 0, 0}}) {
        Pick(c.k);
        EXPECT_TRUE(Active("C" + std::to_string(c.k) + "_View")) << c.k;
        for (int v = 0; v < 6; ++v) {
            if (v == c.k) continue;
            EXPECT_FALSE(Active("C" + std::to_string(v) + "_View"));
        }
        float start0 = c.start0 < 0 ? listen->_PointOfStartMusic : c.start0;
        if (c.k == 0) {
            // One second is heard, so a start of at most 9 keeps it within the first ten seconds.
            EXPECT_LE(start0, 9.0f);
            EXPECT_NEAR(listen->C0_ActiveBack->AnchoredPosition().x, start0 * 30, 0.01f);
        }
        EXPECT_NEAR(Player(0).Time(), start0, 0.05) << c.k;
        EXPECT_FLOAT_EQ(Player(0).Pitch(), c.pitch0);
        EXPECT_FLOAT_EQ(Player(0).Volume(), c.volume0);
        EXPECT_EQ(Player(1).IsPlaying(), c.both);
        if (c.both) {
            EXPECT_FLOAT_EQ(Player(1).Pitch(), -1.0f);
            EXPECT_FLOAT_EQ(Player(1).Volume(), c.volume1);
            EXPECT_NEAR(Player(1).Time(), c.start1, 0.05);
        }
        Seconds(c.length / 2);
        // Each challenge fills a bar of its own; the one chosen here must be half full at half
        // time and full at the end.
        rt::Image* fill = c.k == 2   ? listen->C2_Forth
                          : c.k == 3 ? listen->C3_Back
                          : c.k == 4 ? listen->C4_Fill
                                     : listen->C0_Fill;
        EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.03f) << c.k;
        if (c.both) {
            // Half way the two players have met (or parted) in the middle of the ten seconds.
            EXPECT_NEAR(Player(0).Time(), start0 + c.length / 2, 0.05);
            // At half time, 2.5 s in, challenge 2 has its players at 2.5 and 7.5, moving towards
            // each other; challenge 3 has them at 7.5 and 2.5, moving apart from 5.
            EXPECT_NEAR(Player(1).Time(), c.start1 - c.length / 2, 0.05);
        }
        ListenToTheEnd();
        EXPECT_FALSE(Player(0).IsPlaying());
        EXPECT_FALSE(Player(1).IsPlaying());
        EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
        // The answer closes the round, without which the next case could not pick its challenge.
        AnswerAndWait(false);
    }
}

TEST_F(MusicChallengeTest, SixSlicesAtSixDifferentWholeSeconds) {
    Pick(5);
    std::vector<int> starts;
    bool wasPlaying = false;
    const double begin = Now();
    ASSERT_TRUE(RunUntil(
        [&] {
            bool on = Player(0).IsPlaying();
            // Only the change from silent to playing starts a new slice. Adding 0.5 before the cut
            // rounds to the nearest second, so a player already at 7.02 or still at 6.98 is noted
            // as 7.
            if (on && !wasPlaying) starts.push_back(int(Player(0).Time() + 0.5));
            wasPlaying = on;
            return game->Answering();
        },
        5));
    EXPECT_NEAR(Now() - begin, Listen::LengthOf(5), 0.05);
    ASSERT_EQ(starts.size(), 6u);
    // The set drops repeats, so six entries left mean six different starts.
    std::set<int> distinct(starts.begin(), starts.end());
    EXPECT_EQ(distinct.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        // The slices must be heard in the order of C5_Array, not merely at the same set of
        // seconds.
        EXPECT_EQ(starts[i], listen->C5_Array[i]);
        EXPECT_GE(starts[i], 0);
        EXPECT_LE(starts[i], 9);
        EXPECT_NEAR(listen->C5_Backs[i]->AnchoredPosition().x, 30.0f * starts[i], 0.01f);
        EXPECT_FLOAT_EQ(listen->C5_Fill[i]->FillAmount(), 1.0f);
    }
}

TEST_F(MusicChallengeTest, AllRightAnswersAtOnceScoreTheMostOf1200) {
    for (int k = 0; k < 6; ++k) {
        Pick(k);
        ListenToTheEnd();
        // Answered in the frame the options open: the whole bonus.
        game->_OptionsManager->UserAnswer(game->_OptionsManager->correctPick);
        Seconds(GameMusicChallenge_Control::kHearAfterAnswer + 0.05);
    }
    // Six rounds at the full bonus of 200 each make 1200, the most a game can give.
    EXPECT_EQ(game->_SCORE, 1200);
    EXPECT_TRUE(GameOverShown());
    EXPECT_EQ(overlay->_TXTScore->GetText(), "Score: 1200");
    // The default of 0 makes this fail as well when no star count was stored.
    EXPECT_EQ(prefs->GetInt("BEST_STAR_1_1", 0), 3);
}

}  // namespace
