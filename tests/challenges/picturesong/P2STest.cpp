/*
 * Plays the picture-and-song challenge through its letter board, from the saved position to the
 * win, the lost life or the alert. Each test first writes the position and the media it wants,
 * then opens the challenge, starts the stage and taps out a title. The order matters, since the
 * scene reads the saved position when it opens and the picture when the stage starts. The song is
 * needed only once the title is right.
 */
#include <gtest/gtest.h>

#include <string>

#include "challenges/ChallengeGame.h"
#include "challenges/picturesong/WC_P2S.h"
#include "core/LetterBoard.h"
#include "core/MyVari.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Node.h"
#include "tests/challenges/ChallengeMedia.h"
#include "tests/games/puzzle/PuzzleFixture.h"

namespace {

class P2STest : public puzzletest::PuzzleTest {
  protected:
    void Picture(int song) {
        WritePhoto("VYRGame/Pic2Song/ps" + std::to_string(song) + ".jpg", 72, 54);
    }
    void Song(int song) {
        WriteBytes("SONGS/m" + std::to_string(song) + ".wav", challengetest::ToneBytes(1));
    }
    // Home first (it makes the overlay), then the challenge as the missions tab opens it.
    void OpenChallenge() {
        engine->LoadSceneNow("Home");
        Frames(4);
        MyVari::_PlayingGameType = int(GameType::Challenge);
        MyVari::_PlayingGameID = 2;
        engine->LoadSceneNow("WeeklyChallenge_2");
        Frames(4);
        // The component belongs to the scene just loaded, so the pointer is unset until this has
        // run and must be fetched again after another load.
        game = &Find<WC_P2S>();
    }
    void StartStage() {
        Press("LetLoadNextStage");
        // The board does not open in the same frame as the press, so the stage counts as started
        // once the game says it is playing.
        ASSERT_TRUE(RunUntil([&] { return game->IsPlaying(); }));
    }
    // Taps the tiles of these letters in order, as a player would.
    void Spell(const std::string& letters) {
        for (const char ch : letters) {
            // Spaces have no tile: "SATELLITE PICNIC" takes 15 taps.
            if (ch == ' ') continue;
            LetterBoardItem* tile = nullptr;
            // Hidden tiles are passed over. Where several active tiles carry the letter, as with
            // the T in SATELLITE, the last one in the list is taken.
            for (LetterBoardItem* t : game->_Board->_ITEMS_Letter)
                if (t->node().ActiveSelf() && t->Text() == std::string(1, ch)) tile = t;
            ASSERT_NE(tile, nullptr) << "no tile " << ch;
            tile->ClickOnMe();
            Frames(1);
        }
    }
    WC_P2S* game = nullptr;
};

TEST_F(P2STest, ASavedPositionOf28PlaysStageZeroAndCompletingItSavesOne) {
    prefs->SetInt("WC_P2S_Progress", 28);
    Picture(12);
    Song(12);
    OpenChallenge();
    EXPECT_TRUE(Active("_Pregame"));
    EXPECT_EQ(game->_PROGRESS_Stage, 0);
    EXPECT_EQ(WC_P2S::PictureOf(28), "ps12.jpg");
    ASSERT_NO_FATAL_FAILURE(StartStage());
    EXPECT_EQ(game->_Board->_SONG_NAME, "SATELLITE PICNIC");
    EXPECT_FALSE(game->mPlayer->IsPlaying());  // the song is the reward, not a hint
    ASSERT_NO_FATAL_FAILURE(Spell("SATELLITE PICNIC"));
    EXPECT_TRUE(game->Completed());
    // The position saved follows the stage played, not the old number: 28 played stage 0, so 1 is
    // stored and not 29.
    EXPECT_EQ(prefs->GetInt("WC_P2S_Progress", -1), 1);
    EXPECT_EQ(prefs->GetString(ChallengeGame::kDoneKey, ""), "20250314");
    EXPECT_TRUE(game->mPlayer->IsPlaying());
    EXPECT_TRUE(Active("_Completion"));
    EXPECT_EQ(Lives(), 5);
}

TEST_F(P2STest, AWrongTitleCostsALifeAndTheBoardStaysOpen) {
    // No song is written for this stage: the board opens with the picture alone.
    prefs->SetInt("WC_P2S_Progress", 11);  // song 4, "Sugar Static"
    Picture(4);
    OpenChallenge();
    ASSERT_NO_FATAL_FAILURE(StartStage());
    ASSERT_EQ(game->_Board->_SONG_NAME, "SUGAR STATIC");
    // The right eleven letters with the last two swapped, so there is a tile for each tap and the
    // full board is wrong only in its order.
    ASSERT_NO_FATAL_FAILURE(Spell("SUGARSTATCI"));
    EXPECT_EQ(Lives(), 4);
    EXPECT_TRUE(game->IsPlaying());
    EXPECT_FALSE(game->Completed());
    EXPECT_EQ(prefs->GetInt("WC_P2S_Progress", -1), 11);
    EXPECT_EQ(prefs->GetString(ChallengeGame::kDoneKey, ""), "");
}

TEST_F(P2STest, AMissingPictureAsksToTryAgainAndBuildsNoBoardUntilItArrives) {
    OpenChallenge();
    Press("LetLoadNextStage");
    ASSERT_TRUE(RunUntil([&] { return alerts->Open() != nullptr; }));
    EXPECT_EQ(alerts->Open()->title, T("Common/ConnectionErrorTitle"));
    EXPECT_FALSE(Active("_CTNPlayArea"));
    EXPECT_FALSE(game->IsPlaying());
    EXPECT_EQ(Lives(), 5);
    // The picture has to be in the bucket before the alert is answered, because answer 0 tries the
    // download again.
    Picture(12);
    alerts->Answer(0);
    ASSERT_TRUE(RunUntil([&] { return game->IsPlaying(); }));
    EXPECT_TRUE(Active("_CTNPlayArea"));
}

}  // namespace
