// The song cocktail: the mix and its options, marking, judging, lives and rounds.
#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "games/art/cocktail/GameCocktail_Control.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/games/art/ArtGameFixture.h"

namespace {

using Cocktail = GameCocktail_Control;

// Each test begins in a running first round: SetUp opens the game, starts it and waits until its
// songs are decoded, so options and players can be read at once.
class CocktailTest : public ArtGameTest {
  protected:
    void SetUp() override {
        ArtGameTest::SetUp();
        Open(3);
        game = &Find<Cocktail>();
        Press("ClickStartGame");
        ASSERT_TRUE(WaitForRound());
    }
    // The mix's songs decode on the worker, in real time, behind the loading indicator.
    bool WaitForRound() {
        // Frames advance game time only, so the short sleeps give the worker real time to decode;
        // the bound of 500 tries turns a stuck load into a false result instead of a hang.
        for (int i = 0; i < 500 && !game->_ImPlaying; ++i) {
            Frames(1);
            if (!game->_ImPlaying) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return game->_ImPlaying;
    }
    // IDOfCorrectSong answers -100 for a title outside the mix; any other value counts as a mix
    // song.
    bool InMix(int k) const { return game->IDOfCorrectSong(game->OptionTitle(k)) != -100; }
    std::vector<int> Options(bool inMix) const {
        std::vector<int> out;
        for (int k = 0; k < game->Options(); ++k)
            if (InMix(k) == inMix) out.push_back(k);
        return out;
    }
    // Pressing an option toggles it: a second press takes the mark away.
    void Mark(int k) { Press("Option" + std::to_string(k)); }
    // Submits and waits out the judging.
    void Judge() {
        Press("_BTNSubmit");
        ASSERT_TRUE(RunUntil([&] { return !game->Judging(); }, 30));
    }

    Cocktail* game = nullptr;
};

TEST_F(CocktailTest, ThreeSongsPlayFromTheirBeginningsAmongEightOptions) {
    EXPECT_TRUE(overlay->_BackHomeBTN->ActiveSelf());
    EXPECT_TRUE(overlay->_CTNScoreHeader->ActiveSelf());
    ASSERT_EQ(game->Options(), 8);
    std::set<std::string> titles;
    for (int k = 0; k < 8; ++k) titles.insert(game->OptionTitle(k));
    // Eight entries in a set mean that no title is offered twice.
    EXPECT_EQ(titles.size(), 8u);
    EXPECT_EQ(Options(true).size(), 3u);
    for (const std::string& t : game->_CorrectNames) EXPECT_TRUE(titles.count(t)) << t;
    for (rt::AudioPlayer* p : game->mPlayers) {
        EXPECT_TRUE(p->IsPlaying());
        EXPECT_LT(p->Time(), 0.1);
        EXPECT_FLOAT_EQ(p->Volume(), Cocktail::kPlayerVolume);
        EXPECT_FALSE(p->Loop());
    }
    EXPECT_EQ(game->PlayStatus(), 0);
    EXPECT_TRUE(Active("_BTNPlay"));
}

TEST_F(CocktailTest, AFourthMarkIsRefusedUntilOneOfTheThreeIsRemoved) {
    for (int k : {0, 1, 2}) Mark(k);
    // Status 0 goes with the play button, 1 with the submit button once three are marked, and 2
    // with the judging.
    EXPECT_EQ(game->PlayStatus(), 1);
    EXPECT_TRUE(Active("_BTNSubmit"));
    Mark(3);
    EXPECT_EQ(game->pickedByUser, (std::vector<int>{0, 1, 2}));
    // A refused press must leave no tick either, or the screen would disagree with pickedByUser.
    EXPECT_FALSE(game->_TickDot[3]->node().ActiveSelf());
    Mark(1);  // removing a mark brings the play status back
    EXPECT_EQ(game->PlayStatus(), 0);
    EXPECT_FALSE(game->_TickDot[1]->node().ActiveSelf());
    Mark(3);
    EXPECT_EQ(game->pickedByUser, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(game->PlayStatus(), 1);
}

TEST_F(CocktailTest, TwoMixSongsAndOneOtherScoreFourAndCostALifeAndEveryMixSongIsRevealed) {
    // Sorted by title before any mark is made, so the expected verdicts do not depend on the
    // judging under test.
    const auto mix = Options(true), other = Options(false);
    Mark(mix[0]);
    Mark(mix[1]);
    Mark(other[0]);
    Press("_BTNSubmit");
    EXPECT_EQ(game->PlayStatus(), 2);
    EXPECT_FALSE(game->mPlayers[0]->IsPlaying());
    // The unmarked mix song is coloured and played too.
    ASSERT_TRUE(RunUntil([&] { return game->_TickDot[size_t(mix[2])]->node().ActiveSelf(); }, 12));
    Frames(2);
    EXPECT_TRUE(game->mPlayers[0]->IsPlaying());
    EXPECT_LT(game->mPlayers[0]->Time(), 0.1);
    EXPECT_EQ(game->_DecorCirlce[size_t(mix[2])]->color, game->_backColors[2]);
    // Icon 0 marks a mix song the user missed; further down, icon 1 stands for a found one and
    // icon 2 for a wrong mark.
    EXPECT_EQ(game->_TickGlyph[size_t(mix[2])]->GetText(), game->_iconForTick[0]);
    ASSERT_TRUE(RunUntil([&] { return !game->Judging(); }, 20));
    EXPECT_EQ(game->_TickGlyph[size_t(mix[0])]->GetText(), game->_iconForTick[1]);
    EXPECT_EQ(game->_TickGlyph[size_t(other[0])]->GetText(), game->_iconForTick[2]);
    EXPECT_EQ(game->_DecorLines[size_t(other[1])]->color, game->_backColors[3]);
    EXPECT_EQ(game->roundCorrect, 2);
    // Two found songs bring two points each, and the one wrong mark takes one of five lives: 5 - 1
    // = 4. The missed song costs no life.
    EXPECT_EQ(game->_SCORE, 4);
    EXPECT_EQ(game->myLIVES, 4);
    EXPECT_TRUE(Active("_CTNResult"));
    EXPECT_EQ(game->txtRoundCompletion->GetText(), "round 1 completed");
    EXPECT_EQ(game->txtPerformance->GetText(), "2 / 3 songs found");
    EXPECT_EQ(game->txtBonusPoint->GetText(), "SCORE: +4");
    EXPECT_EQ(overlay->_TxtScoreHeader->GetText(), "4");
}

TEST_F(CocktailTest, RoundsGoOnUntilTheFifthLifeIsLostDuringTheJudging) {
    // Three wrong marks a round: round 1 leaves two lives, round 2 ends the game at its second
    // wrong title.
    for (int round = 1; round <= 2; ++round) {
        // Read again each round, since a new mix changes which options are wrong.
        const auto other = Options(false);
        for (int i = 0; i < 3; ++i) Mark(other[size_t(i)]);
        Press("_BTNSubmit");
        // Only round 1 is judged to its end. Round 2 starts with two lives and loses both, so the
        // wait after the loop looks for the game-over panel instead.
        if (round == 1) {
            ASSERT_TRUE(RunUntil([&] { return !game->Judging(); }, 30));
            EXPECT_EQ(game->myLIVES, 2);
            EXPECT_EQ(game->_SCORE, 0);
            Press("ClickNextRound");
            Frames(2);
            EXPECT_EQ(game->_StageCount, 2);
            ASSERT_TRUE(WaitForRound());
        }
    }
    ASSERT_TRUE(RunUntil([&] { return GameOverShown(); }, 30));
    EXPECT_EQ(game->myLIVES, 0);
    // The game ended in the middle of the judging, so no round result may appear.
    EXPECT_FALSE(Active("_CTNResult"));
    EXPECT_FALSE(game->mPlayers[0]->IsPlaying());
    EXPECT_EQ(overlay->_TXTScore->GetText(), "No score");
}

}  // namespace
