// The MV duel: turns (player 0 first, one block each, blocks shared by both halves), the
// answer deciding the game for either player, the game that ends when no block is left, lazy
// taps that cannot take a turn, and the connection dialog.
#include <vector>

#include "core/QuizOptions.h"
#include "games/multi/mvduel/GameMultiMV_Control.h"
#include "games/multi/mvduel/GameMultiMV_PLayer.h"
#include "runtime/ui/Text.h"
#include "tests/games/multi/MultiPhotoFixture.h"

namespace {

class MultiMVTest : public multitest::MultiPhotoTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MultiPhotoTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(OpenMulti(1));
        game = &Find<GameMultiMV_Control>();
        ASSERT_TRUE(game->Initialised());
    }
    void WriteAllStills() {
        if (written_) return;
        written_ = true;
        std::vector<std::string> names;
        for (const auto& e : game->Levels().Entries())
            if (e.Ok()) names.push_back(e.stage->photo);
        WritePhotos(game->theStorage, names);
    }
    // Both ready, until the still is in and player 0 holds the turn.
    void StartDuel() {
        WriteAllStills();
        BothReady(*game);
        ASSERT_TRUE(RunUntil([&] { return game->TurnHolder() == 0; }));
        Frames(2);  // the grids place the blocks, then stand still
    }
    GameMultiMV_PLayer& P(int pid) { return *game->_PLAYERs[size_t(pid)]; }
    rt::Node& Block(int pid, int i) { return *P(pid)._MyBlocks[size_t(i)]; }
    void Click(rt::Node& n) {
        n.Get<rt::Button>()->Click();
        Frames(1);
    }
    void Click(int pid, const std::string& name) { Click(*P(pid).node().Find(name)); }
    // The turn holder removes block i and passes.
    void RemoveAndPass(int pid, int i) {
        Click(Block(pid, i));
        Click(pid, "ClickSkip");
    }
    void Answer(int pid, bool right) {
        QuizOptions& q = *P(pid)._MyQuizHelper;
        q.UserAnswer(right ? q.correctPick : (q.correctPick + 1) % q.AmountOfOptions());
        Frames(1);
    }

    GameMultiMV_Control* game = nullptr;
    bool written_ = false;
};

TEST_F(MultiMVTest, PlayerZeroStartsAndARemovedBlockVanishesFromBothHalves) {
    EXPECT_TRUE(game->MissingSceneData().empty());
    EXPECT_FLOAT_EQ(P(1).node().Rotation(), 180);
    EXPECT_FALSE(game->_All_MV_Names.empty());
    ASSERT_NO_FATAL_FAILURE(StartDuel());
    EXPECT_TRUE(P(0).itsMyTurn);
    EXPECT_FALSE(P(1).itsMyTurn);
    EXPECT_TRUE(P(0)._TxtIntruction->ActiveSelf());
    EXPECT_TRUE(P(1)._BGROpTurn->ActiveSelf());
    EXPECT_FALSE(P(1)._TxtIntruction->ActiveSelf());
    EXPECT_TRUE(Block(0, 0).Get<rt::Button>()->interactable);
    EXPECT_FALSE(Block(1, 0).Get<rt::Button>()->interactable);
    // Both halves list the same four names with the still's among them.
    EXPECT_EQ(P(0).aList.size(), 4u);
    EXPECT_EQ(P(0).aList, P(1).aList);
    EXPECT_EQ(P(0).aList[0], game->Stage().videoName);

    const rt::Vec2 before = Block(0, 8).AnchoredPosition();
    Click(Block(0, 7));
    EXPECT_FALSE(Block(0, 7).ActiveSelf());
    EXPECT_FALSE(Block(1, 7).ActiveSelf());
    EXPECT_EQ(P(1).BlocksLeft(), 14);
    Frames(2);
    EXPECT_EQ(Block(0, 8).AnchoredPosition(), before) << "the hole stays; nothing closes up";
    // One block a turn, then pass or answer.
    EXPECT_FALSE(Block(0, 1).Get<rt::Button>()->interactable);
    EXPECT_TRUE(P(0)._CTNActionChoice->ActiveSelf());
    Click(Block(0, 1));
    EXPECT_TRUE(Block(0, 1).ActiveSelf());

    Click(0, "ClickSkip");
    EXPECT_EQ(game->TurnHolder(), 1);
    EXPECT_TRUE(P(1).itsMyTurn);
    EXPECT_TRUE(P(1)._TxtIntruction->ActiveSelf());
    EXPECT_TRUE(P(0)._BGROpTurn->ActiveSelf());
    // Passing again after each block goes on for as long as the players like.
    RemoveAndPass(1, 2);
    RemoveAndPass(0, 3);
    EXPECT_EQ(game->TurnHolder(), 1);
    EXPECT_EQ(P(0).BlocksLeft(), 12);
    EXPECT_FALSE(game->Won());
}

TEST_F(MultiMVTest, TheAnswerDecidesTheGameForEitherPlayer) {
    struct Case {
        int answerer;
        bool right;
        int winner;
    };
    for (Case c : {Case{0, true, 0}, Case{0, false, 1}, Case{1, true, 1}, Case{1, false, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << "player " << c.answerer << (c.right ? " right" : " wrong"));
        game->LetStartANewGame();
        ASSERT_NO_FATAL_FAILURE(StartDuel());
        const int shownBefore = adverts->shown;
        if (c.answerer == 1) RemoveAndPass(0, 0);
        Click(Block(c.answerer, 5));
        Click(c.answerer, "ClickAnswer");
        ASSERT_TRUE(P(c.answerer)._CTNQuiz->ActiveSelf());
        EXPECT_FALSE(P(c.answerer)._CTNMV->ActiveSelf()) << "the still gives way to the names";
        Answer(c.answerer, c.right);
        ASSERT_TRUE(game->Won());
        EXPECT_EQ(game->Winner(), c.winner);
        for (int p = 0; p < 2; ++p) {
            EXPECT_EQ(P(p)._CTNWon->ActiveSelf(), p == c.winner);
            EXPECT_EQ(P(p).BlocksLeft(), 0) << "the whole still";
            EXPECT_TRUE(P(p)._CTNMV->ActiveInHierarchy());
            EXPECT_EQ(P(p)._TxtMVName->GetText(), game->Stage().videoName);
        }
        EXPECT_TRUE(game->_BTNPlayAgain->ActiveInHierarchy());
        Frames(2);
        EXPECT_EQ(adverts->shown, shownBefore + 1);
        // The game is over: no further answer counts.
        game->AnAnswer(1 - c.winner, true);
        EXPECT_EQ(game->Winner(), c.winner);
        clock->AdvanceSeconds(31);  // past the adverts' gap
    }
}

TEST_F(MultiMVTest, WithNoBlockLeftThePlayerWhoseTurnItIsMustAnswer) {
    ASSERT_NO_FATAL_FAILURE(StartDuel());
    for (int i = 0; i < GameMultiMV_PLayer::kBlocks; ++i) RemoveAndPass(i % 2, i);
    // The fifteenth block went on player 0's turn; player 1 has nothing to remove.
    ASSERT_EQ(game->TurnHolder(), 1);
    EXPECT_EQ(P(1).BlocksLeft(), 0);
    EXPECT_TRUE(P(1)._TxtMustAnswer->ActiveSelf());
    EXPECT_FALSE(P(1)._TxtIntruction->ActiveSelf());
    EXPECT_FALSE(P(1)._BTNSkip->ActiveSelf()) << "no pass without a block";
    P(1).ClickSkip();
    EXPECT_EQ(game->TurnHolder(), 1);
    Click(1, "ClickAnswer");
    ASSERT_TRUE(P(1).Answering());
    Answer(1, true);
    EXPECT_EQ(game->Winner(), 1);
}

TEST_F(MultiMVTest, LazyTapsTakeNoTurnAndNoAnswer) {
    ASSERT_NO_FATAL_FAILURE(StartDuel());
    // No input: the duel waits, nobody wins.
    Seconds(5);
    EXPECT_FALSE(game->Won());
    EXPECT_EQ(P(0).BlocksLeft(), 15);
    // The answer needs a removed block first; the waiting half takes nothing.
    P(0).ClickAnswer();
    EXPECT_FALSE(P(0).Answering());
    P(1).ABlockPicked(4);
    P(1).ClickAnswer();
    P(1).ClickSkip();
    EXPECT_EQ(P(0).BlocksLeft(), 15);
    EXPECT_EQ(game->TurnHolder(), 0);
    // Tapping blocks on both halves in the same frame: only the turn holder's counts, once.
    TapBoth(Block(0, 6), Block(1, 9));
    EXPECT_FALSE(Block(0, 6).ActiveSelf());
    EXPECT_TRUE(Block(0, 9).ActiveSelf());
    TapBoth(Block(0, 9), Block(1, 9));
    EXPECT_EQ(P(0).BlocksLeft(), 14);
    // One answer per game: the option panel takes the first pick only.
    Click(0, "ClickAnswer");
    Answer(0, false);
    Answer(0, true);
    EXPECT_EQ(game->Winner(), 1);
}

TEST_F(MultiMVTest, AStillThatCannotBeLoadedOffersTryAgainAndQuit) {
    BothReady(*game);  // no still in the content folder yet
    ASSERT_TRUE(RunUntil([&] { return alerts->Open() != nullptr; }));
    EXPECT_EQ(alerts->Open()->title, "Connection error");
    EXPECT_EQ(alerts->Open()->message,
              "This game require internet connection to load photo. Please check then try again");
    EXPECT_EQ(alerts->Open()->buttons, (std::vector<std::string>{"Try again", "Quit"}));
    EXPECT_TRUE(P(0)._LoadingPhoto->ActiveSelf());
    EXPECT_EQ(game->TurnHolder(), -1);
    WriteAllStills();
    alerts->Answer(0);
    ASSERT_TRUE(RunUntil([&] { return game->TurnHolder() == 0; }));
    EXPECT_FALSE(P(0)._LoadingPhoto->ActiveSelf());

    // The same dialog again, answered with Quit: home.
    std::filesystem::remove_all(std::filesystem::path(content) / game->theStorage);
    written_ = false;
    game->LetStartANewGame();
    BothReady(*game);
    ASSERT_TRUE(RunUntil([&] { return alerts->Open() != nullptr; }));
    alerts->Answer(1);
    Frames(2);
    EXPECT_EQ(engine->ActiveSceneName(), "Home");
}

}  // namespace
