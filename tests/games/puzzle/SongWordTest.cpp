// Song word and its letter board: tile counts and line breaks, decoys that never hold a letter
// of the title, letters placed and taken back, a wrong spelling that costs a life, the two
// helps, and the song played at the completion.
#include <SDL_keycode.h>

#include <filesystem>

#include "core/LetterBoard.h"
#include "games/puzzle/songword/GameSongWord_Control.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/input/Input.h"
#include "runtime/ui/Text.h"
#include "tests/games/puzzle/PuzzleFixture.h"

namespace {

using puzzletest::PuzzleTest;

TEST(LetterBoardRules, TileCountsAndLineBreaks) {
    struct Count {
        int letters, tiles;
    };
    // Three decoys, four where three would leave one tile alone on the last row of eight.
    for (Count c : {Count{5, 8}, Count{6, 10}, Count{14, 18}, Count{12, 15}, Count{30, 32}})
        EXPECT_EQ(LetterBoard::TileCount(c.letters, 8, 32), c.tiles) << c.letters;
    EXPECT_EQ(LetterBoard::LineCorrection("MARATHON HEARTS", 11), "MARATHON\nHEARTS");
    EXPECT_EQ(LetterBoard::LineCorrection("A BC DEF GH", 11), "A BC DEF GH");
    EXPECT_EQ(LetterBoard::LineCorrection("ABCDEFGHIJKLM X", 11), "ABCDEFGHIJKLM\nX");
    EXPECT_EQ(LetterBoard::LineCorrection("ONE TWO THREE", 7), "ONE TWO\nTHREE");
}

class SongWordTest : public PuzzleTest {
  protected:
    GameSongWord_Control& Ctrl() { return Find<GameSongWord_Control>(); }
    LetterBoard& Board() { return *Ctrl()._Board; }
    bool Start(int stage) {
        const int song = GameSongWord_Control::_LIB_Stage[size_t(stage)];
        const std::string file = "SONGS/m" + std::to_string(song) + ".ogg";
        std::filesystem::create_directories(std::filesystem::path(content) / "SONGS");
        std::filesystem::copy_file(std::filesystem::path(VYR_TEST_BINARY_DIR) / "content" / file,
                                   std::filesystem::path(content) / file,
                                   std::filesystem::copy_options::overwrite_existing);
        prefs->SetInt("Puzzle_Progress_2", stage);
        OpenGame(2);
        if (!Active("_Pregame")) return false;
        Press("ClickStartGame");
        return Ctrl().IsPlaying();
    }
    // Taps the first shown tile with that letter; false when there is none.
    bool TapTile(char c) {
        for (LetterBoardItem* tile : Board()._ITEMS_Letter)
            if (tile->node().ActiveSelf() && tile->Text() == std::string(1, c)) {
                tile->ClickOnMe();
                return true;
            }
        return false;
    }
    void Spell(const std::string& letters) {
        for (char c : letters) ASSERT_TRUE(TapTile(c)) << c;
    }
    int Shown(const std::string& letter) {
        int n = 0;
        for (LetterBoardItem* tile : Board()._ITEMS_Letter)
            n += tile->node().ActiveSelf() && tile->Text() == letter;
        return n;
    }
};

TEST_F(SongWordTest, TheBoardOffersEveryLetterOfTheTitleAndDecoysThatAreNotInIt) {
    ASSERT_TRUE(Start(0));
    const std::string word = Board()._No_SPACE_NAME;
    EXPECT_EQ(Board()._SONG_NAME, "MARATHON HEARTS");
    EXPECT_EQ(int(Board()._ITEMS_Letter.size()), LetterBoard::TileCount(int(word.size()), 8, 32));
    // MARATHON / HEARTS: the space between the two lines takes no slot.
    EXPECT_EQ(Board()._ITEMS_Name.size(), word.size());
    for (const std::string& d : Board()._WongLetters) EXPECT_EQ(word.find(d), std::string::npos);
    for (char c = 'A'; c <= 'Z'; ++c) {
        const std::string s(1, c);
        const int inTitle = int(std::count(word.begin(), word.end(), c));
        if (inTitle) {
            EXPECT_EQ(Shown(s), inTitle) << c;  // "A" three times, "H" twice
        }
    }
}

TEST_F(SongWordTest, AWrongSpellingCostsALifeAndLettersGoBackIntoTheGap) {
    ASSERT_TRUE(Start(0));
    const std::string word = Board()._No_SPACE_NAME;  // MARATHONHEARTS
    std::string swapped = word;
    std::swap(swapped[0], swapped[1]);  // AMRATHON...
    Spell(swapped.substr(0, swapped.size() - 1));
    EXPECT_EQ(Lives(), 5);  // not judged before the last slot
    Spell(swapped.substr(swapped.size() - 1));
    EXPECT_EQ(Lives(), 4);
    EXPECT_TRUE(Ctrl().IsPlaying());  // the letters stay to be corrected

    // Take back the first two; the next tiles tapped fill the gaps in order.
    Board()._ITEMS_Name[0]->ClickOnMe();
    Board()._ITEMS_Name[1]->ClickOnMe();
    EXPECT_EQ(Board()._ITEMS_Name[0]->Text(), "");
    EXPECT_EQ(Board()._ITEMS_Name[2]->Text(), "R");
    Spell("MA");
    EXPECT_EQ(Board().Spelled(), word);
    EXPECT_FALSE(Ctrl().IsPlaying());
    EXPECT_EQ(prefs->GetInt("Puzzle_Progress_2", 0), 1);
    EXPECT_EQ(Lives(), 4);
}

TEST_F(SongWordTest, RemovingTheDecoysWorksOncePerStage) {
    ASSERT_TRUE(Start(1));
    // FADED FILM / SUMMER: the space inside the first line is a blank slot that takes no letter.
    ASSERT_TRUE(Board()._ITEMS_Name[5]->imBlank);
    prefs->SetInt("CashSave", 100);
    ASSERT_FALSE(Board()._WongLetters.empty());
    Ctrl().ClickHelpRemove();
    EXPECT_EQ(Coins(), 80);
    for (const std::string& d : Board()._WongLetters) EXPECT_EQ(Shown(d), 0) << d;
    EXPECT_EQ(Shown("F"), 2);  // FADED FILM SUMMER keeps its own letters
    Ctrl().ClickHelpRemove();
    EXPECT_EQ(Coins(), 80);
}

TEST_F(SongWordTest, TheSongPlaysThreeSecondsAtTheEndUnlessItWasBought) {
    ASSERT_TRUE(Start(2));
    Spell(Board()._No_SPACE_NAME);
    ASSERT_NE(Ctrl().mPlayer->Clip(), nullptr);
    EXPECT_TRUE(Ctrl().mPlayer->IsPlaying());
    Seconds(2.5f);
    EXPECT_FALSE(Active("_CTNCompletion"));
    Seconds(0.7f);
    EXPECT_FALSE(Ctrl().mPlayer->IsPlaying());
    ASSERT_TRUE(RunUntil([&] { return Active("_CTNCompletion"); }));
    EXPECT_EQ(Coins(), 5);

    // Bought: the song plays at once and the completion comes after the applause.
    prefs->SetInt("CashSave", 100);
    ASSERT_TRUE(Start(3));
    Ctrl().ClickHelpPlaySong();
    EXPECT_EQ(Coins(), 60);
    EXPECT_TRUE(Ctrl().boutSong);
    EXPECT_TRUE(Ctrl().mPlayer->IsPlaying());
    Spell(Board()._No_SPACE_NAME);
    EXPECT_FALSE(Ctrl().mPlayer->IsPlaying());
    Seconds(0.6f);
    ASSERT_TRUE(RunUntil([&] { return Active("_CTNCompletion"); }, 1));
    EXPECT_EQ(Coins(), 65);
}

TEST_F(SongWordTest, TheTestStageIsTypedAndOpenedOnlyInDevelopmentBuilds) {
    auto type = [&](std::initializer_list<int> keys) {
        for (int key : keys) {
            engine->GetInput().PushKey(key);
            Frames(1);
        }
    };
    ASSERT_TRUE(Start(0));
    EXPECT_FALSE(Active("_CTNTestMap"));
    type({SDLK_3});
    Ctrl().OnLoadTestMap();
    EXPECT_EQ(Ctrl()._STAGE, 0);

    App().dev = true;
    ASSERT_TRUE(Start(0));
    ASSERT_TRUE(Active("_CTNTestMap"));
    type({SDLK_BACKSPACE, SDLK_1, SDLK_2, SDLK_BACKSPACE});  // nothing to take back at first
    EXPECT_EQ(Ctrl().eipNumber->GetText(), "1");
    Press("OnLoadTestMap");
    EXPECT_EQ(Ctrl()._STAGE, 1);
    EXPECT_TRUE(Ctrl().IsPlaying());
    EXPECT_EQ(prefs->GetInt("Puzzle_Progress_2", 0), 0);  // the progress is left alone

    type({SDLK_BACKSPACE, SDLK_8, SDLK_0});  // stage 80 is beyond the 80 of the table
    Press("OnLoadTestMap");
    Frames(1);
    EXPECT_TRUE(Active("_NoMoreLevel"));
}

}  // namespace
