// Flip music: dealing the board, picks and pairs, the clock and the score.
#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "games/art/flipmusic/GameFlipMusic_Control.h"
#include "games/art/flipmusic/GameFlipMusic_Item.h"
#include "runtime/audio/AudioClipCache.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/games/art/ArtGameFixture.h"

namespace {

using Flip = GameFlipMusic_Control;

TEST(FlipMusicRules, TwelveTilesHoldTheFirstSixSongsOfTheOrderTwiceEach) {
    const std::vector<int> order = {40, 7, 93, 12, 5, 61, 88, 3};
    const std::vector<int> tiles = Flip::DealSongs(order, 12);
    ASSERT_EQ(tiles.size(), 12u);
    std::map<int, int> count;
    for (int s : tiles) count[s] += 1;
    EXPECT_EQ(count, (std::map<int, int>{{40, 2}, {7, 2}, {93, 2}, {12, 2}, {5, 2}, {61, 2}}));
    // The arrangement is shuffled: the dealing order (i and T-1-i paired) does not survive.
    EXPECT_FALSE(tiles[0] == tiles[11] && tiles[1] == tiles[10] && tiles[2] == tiles[9]);
}

TEST(FlipMusicRules, ScoreIsFourHundredPlusTheWholeSecondsLeftOfTenMinutes) {
    struct Case {
        double elapsed;
        int score;
    };
    for (Case c : {Case{95.5, 904}, {0.4, 999}, {599.2, 400}, {600, 400}, {754, 400}})
        EXPECT_EQ(Flip::ScoreFor(c.elapsed), c.score) << c.elapsed;
    EXPECT_EQ(Flip::ClockText(0), "00:00");
    EXPECT_EQ(Flip::ClockText(67.9), "01:07");
    EXPECT_EQ(Flip::ClockText(605), "10:05");
}

class FlipMusicTest : public ArtGameTest {
  protected:
    void SetUp() override {
        ArtGameTest::SetUp();
        Open(4);
        flip = &Find<Flip>();
        Press("ClickStartGame");
        ASSERT_TRUE(flip->canClick);
    }
    // A tap, then one frame. A picked song decodes on the worker in real time; the game's
    // time stands still until it is done, so that a listen takes its game seconds only.
    void Tap(int tile) {
        flip->_MItems[size_t(tile)]->Get<rt::Button>()->Click();
        WaitForDecode();
        Frames(1);
    }
    void WaitForDecode() {
        for (int i = 0; i < 2000 && flip->WaitingForSong(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_FALSE(flip->WaitingForSong());
    }
    // Waits out a pick: one second of listening, and the judging pause after a second pick.
    void Listen() {
        ASSERT_TRUE(RunUntil([&] { return flip->canClick || GameOverShown(); }, 3));
    }
    int SongOf(int tile) const { return flip->_MScripts[size_t(tile)]->mySongID; }
    int PartnerOf(int tile) const {
        for (int j = 0; j < int(flip->_MScripts.size()); ++j)
            if (j != tile && SongOf(j) == SongOf(tile)) return j;
        return -1;
    }
    int OtherSong(int tile) const {
        for (int j = 0; j < int(flip->_MScripts.size()); ++j)
            if (SongOf(j) != SongOf(tile) && flip->_MItems[size_t(j)]->ActiveSelf()) return j;
        return -1;
    }
    std::set<int> BoardSongs() const {
        std::set<int> songs;
        for (auto* item : flip->_MScripts) songs.insert(item->mySongID);
        return songs;
    }

    Flip* flip = nullptr;
};

TEST_F(FlipMusicTest, EverySongOfTheBoardSitsOnTwoTilesAndTheBoardChangesOnReplay) {
    ASSERT_EQ(flip->_MScripts.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_GE(PartnerOf(i), 0) << "tile " << i;
    const std::set<int> first = BoardSongs();
    EXPECT_EQ(first.size(), 10u);
    EXPECT_TRUE(overlay->_BackHomeBTN->ActiveSelf());
    EXPECT_FALSE(overlay->_PauseGameBTN->ActiveSelf());
    flip->MakeANewGame();
    Frames(1);
    EXPECT_NE(BoardSongs(), first);
}

TEST_F(FlipMusicTest, APickPlaysOneSecondAndIgnoresTapsMeanwhileAndOnTheFirstTile) {
    Tap(0);
    EXPECT_TRUE(flip->_MScripts[0]->_PedGroup->ActiveSelf());
    EXPECT_TRUE(flip->mPlayer->IsPlaying());
    const int wrong = OtherSong(0);
    Tap(wrong);  // during the playback: nothing
    EXPECT_FALSE(flip->_MScripts[size_t(wrong)]->_PedGroup->ActiveSelf());
    Seconds(0.5);
    EXPECT_NEAR(flip->_MScripts[0]->_MProgress->FillAmount(), 0.5f, 0.05f);
    Listen();
    EXPECT_FALSE(flip->mPlayer->IsPlaying());
    EXPECT_EQ(flip->_PickedItems[0], 0);
    Tap(0);  // the first-picked tile: nothing
    EXPECT_TRUE(flip->canClick);
    EXPECT_FALSE(flip->mPlayer->IsPlaying());

    // A second tile of another song: both picks clear after the judging pause, tiles stay.
    Tap(wrong);
    EXPECT_FALSE(flip->canClick);
    Seconds(1.1);
    EXPECT_FALSE(flip->canClick);  // the 0.3 s before judging
    Listen();
    EXPECT_EQ(flip->_PickedItems[0], -1);
    EXPECT_FALSE(flip->_MScripts[0]->_PedGroup->ActiveSelf());
    EXPECT_TRUE(flip->_MItems[0]->ActiveSelf());
    EXPECT_TRUE(flip->_MItems[size_t(wrong)]->ActiveSelf());
    EXPECT_EQ(flip->_ClearCount, 0);
}

TEST_F(FlipMusicTest, APickWaitsForItsSongThenPlaysItAndFillsTheRingForAWholeSecond) {
    rt::AudioClipCache::Global().UnloadUnused();  // nothing cached: the song must decode
    const int wrong = OtherSong(0);
    flip->_MItems[0]->Get<rt::Button>()->Click();
    // While the song decodes: the tile shows picked, no sound, the ring waits, taps go unheard.
    for (int i = 0; i < 2000 && flip->WaitingForSong(); ++i) {
        EXPECT_TRUE(flip->_MScripts[0]->_PedGroup->ActiveSelf());
        EXPECT_FALSE(flip->mPlayer->IsPlaying());
        EXPECT_EQ(flip->_MScripts[0]->_MProgress->FillAmount(), 0.0f);
        flip->_MItems[size_t(wrong)]->Get<rt::Button>()->Click();
        EXPECT_FALSE(flip->_MScripts[size_t(wrong)]->_PedGroup->ActiveSelf());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1);
    }
    ASSERT_FALSE(flip->WaitingForSong());
    Frames(1);
    ASSERT_TRUE(flip->mPlayer->IsPlaying());
    ASSERT_NE(flip->mPlayer->Clip(), nullptr);
    const double started = Now();
    ASSERT_TRUE(RunUntil([&] { return !flip->mPlayer->IsPlaying(); }, 3));
    EXPECT_NEAR(Now() - started, flip->lstDuration, 2 * kStep);
    EXPECT_NEAR(flip->_MScripts[0]->_MProgress->FillAmount(), 1.0f, 0.02f);
    Listen();
    EXPECT_EQ(flip->_PickedItems[0], 0);
}

TEST_F(FlipMusicTest, ClearingEveryPairEndsTheGameWithTheClockScore) {
    Seconds(2);
    EXPECT_EQ(flip->_TxtTime->GetText(), "00:02");
    std::vector<double> starts;
    for (int i = 0; i < 20; ++i) {
        if (!flip->_MItems[size_t(i)]->ActiveSelf()) continue;
        const int partner = PartnerOf(i);
        Tap(i);
        starts.push_back(flip->mPlayer->Time());
        Listen();
        Tap(partner);
        starts.push_back(flip->mPlayer->Time());
        Listen();
        if (GameOverShown()) break;
        EXPECT_FALSE(flip->_MItems[size_t(i)]->ActiveSelf());
        EXPECT_FALSE(flip->_MItems[size_t(partner)]->ActiveSelf());
    }
    EXPECT_EQ(flip->_ClearCount, 10);
    EXPECT_FALSE(flip->countingTime);
    EXPECT_TRUE(GameOverShown());
    EXPECT_FALSE(Active("_PlayUI"));
    // Ten pairs of two listens of about 1.3 s each, after the two seconds of waiting.
    EXPECT_NEAR(flip->_TElapsed, 2 + 10 * (2 + 0.3 + 3 * kStep), 0.2);
    EXPECT_EQ(overlay->_TXTScore->GetText(), "Score: " + std::to_string(flip->FinalScore()));
    EXPECT_EQ(flip->FinalScore(), Flip::ScoreFor(flip->_TElapsed));
    // Each listen starts somewhere new, also on the two tiles of one song.
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(std::unique(starts.begin(), starts.end()), starts.end());
}

}  // namespace
