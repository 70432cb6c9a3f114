// The member-window race: the round's photo and window on both halves, the race (one press
// takes the round, the first of two in one frame), the point of a right and a wrong name
// after the reveal, a game to five points with no photo twice, a game longer than the list,
// and lazy play.
#include <set>
#include <string>
#include <vector>

#include "games/multi/windowrace/GameMultiENL_Control.h"
#include "games/multi/windowrace/GameMultiENL_Player.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "tests/games/multi/MultiPhotoFixture.h"

namespace {

class MultiWindowTest : public multitest::MultiPhotoTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MultiPhotoTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(OpenMulti(2));
        game = &Find<GameMultiENL_Control>();
        ASSERT_TRUE(game->Initialised());
        std::vector<std::string> names;
        for (const auto& e : game->Levels().Entries())
            if (e.Ok()) names.push_back(e.stage->photo);
        WritePhotos(game->theStorage, names);
    }
    GameMultiENL_Player& P(int pid) { return *game->_PLAYERs[size_t(pid)]; }
    // Until the round's race is open.
    void ToRace() {
        ASSERT_TRUE(RunUntil([&] { return game->RaceOpen(); }));
    }
    void Start() {
        BothReady(*game);
        ToRace();
    }
    // Player pid takes the race and, once the names are live, names the member.
    void Name(int pid, bool right) {
        P(pid).ClickAnswer();
        Seconds(GameMultiENL_Player::kNamesLiveAfter + 0.05f);
        const int member = game->Stage().memberIndex;
        P(pid).UserAnswer(right ? member : (member + 1) % GameMultiENL_Player::kMembers);
        Frames(1);
    }

    GameMultiENL_Control* game = nullptr;
};

TEST_F(MultiWindowTest, BothHalvesShowTheRoundsPhotoThroughTheSameWindow) {
    EXPECT_TRUE(game->MissingSceneData().empty());
    EXPECT_EQ(game->PointsToWin(), 5);
    ASSERT_NO_FATAL_FAILURE(Start());
    const EnlStage& s = game->Stage();
    const float scale = P(0)._PContainerRect->Size().x / 720;
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(P(p)._CorrectAnswerID, s.memberIndex);
        EXPECT_TRUE(P(p)._BTNAnswer->ActiveInHierarchy());
        EXPECT_TRUE(P(p)._WindowRect->ActiveInHierarchy());
        EXPECT_FALSE(P(p)._Photo->node().ActiveSelf()) << "only the window shows the photo";
        EXPECT_FALSE(P(p)._LoadingPhoto->ActiveSelf());
        EXPECT_NEAR(P(p)._WindowRect->AnchoredPosition().x, s.x * scale, 1e-3);
        EXPECT_NEAR(P(p)._WindowRect->AnchoredPosition().y, s.y * scale, 1e-3);
        EXPECT_NEAR(P(p)._WindowRect->Size().x, s.width * scale, 1e-3);
        EXPECT_NEAR(P(p)._WindowRect->LocalRotation(), s.rotation, 1e-3);
    }
    EXPECT_FLOAT_EQ(P(1).node().Rotation(), 180);
}

TEST_F(MultiWindowTest, OnePressTakesTheRoundAndTheFirstOfTwoInOneFrameWins) {
    for (int first : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "player " << first << " pressed first");
        game->LetStartANewGame();
        ASSERT_NO_FATAL_FAILURE(Start());
        // Two fingers on the two race buttons in the same frame, `first` delivered first.
        TapBoth(*P(first)._BTNAnswer, *P(1 - first)._BTNAnswer);
        EXPECT_EQ(game->Answerer(), first);
        EXPECT_TRUE(P(first)._CTNQuiz->ActiveSelf());
        EXPECT_FALSE(P(first)._CTNPhoto->ActiveSelf()) << "the answerer names from memory";
        EXPECT_FALSE(P(1 - first)._BTNAnswer->ActiveSelf());
        EXPECT_FALSE(P(1 - first)._CTNQuiz->ActiveSelf());
        EXPECT_TRUE(P(1 - first)._WindowRect->ActiveInHierarchy());
        // The other one cannot press any more.
        P(1 - first).ClickAnswer();
        EXPECT_EQ(game->Answerer(), first);
    }
}

TEST_F(MultiWindowTest, ARightNameScoresForTheAnswererAWrongOneForTheOtherAfterTheReveal) {
    struct Case {
        int answerer;
        bool right;
        int receiver;
    };
    for (Case c : {Case{0, false, 1}, Case{1, true, 1}, Case{1, false, 0}, Case{0, true, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << "player " << c.answerer << (c.right ? " right" : " wrong"));
        game->LetStartANewGame();
        ASSERT_NO_FATAL_FAILURE(Start());
        Name(c.answerer, c.right);
        // Both see the whole photo for two seconds before the point.
        for (int p = 0; p < 2; ++p) {
            EXPECT_TRUE(P(p)._Photo->node().ActiveInHierarchy());
            EXPECT_FALSE(P(p)._WindowRect->ActiveSelf());
            EXPECT_FALSE(P(p)._CTNQuiz->ActiveSelf());
        }
        EXPECT_EQ(P(c.receiver).mySCORE, 0);
        Seconds(1.9f);
        EXPECT_EQ(P(c.receiver).mySCORE, 0);
        Seconds(0.15f);
        EXPECT_EQ(P(c.receiver).mySCORE, 1);
        EXPECT_EQ(P(1 - c.receiver).mySCORE, 0);
        EXPECT_TRUE(P(c.receiver)._ScoreIndicators[0]->ActiveSelf());
        ToRace();  // the next round
        EXPECT_EQ(game->_RoundCount, 2);
    }
}

TEST_F(MultiWindowTest, FivePointsWinAndNoPhotoComesTwiceInAGame) {
    ASSERT_NO_FATAL_FAILURE(Start());
    std::set<std::string> photos;
    int rounds = 0;
    while (!game->Won() && rounds < 12) {
        ASSERT_TRUE(RunUntil([&] { return game->RaceOpen(); }));
        photos.insert(game->Stage().photo);
        ++rounds;
        // The points alternate as long as they can: four each after eight rounds.
        Name(rounds % 2, true);
        Seconds(GameMultiENL_Control::kRevealSeconds + 0.05f);
    }
    EXPECT_EQ(rounds, 9);
    EXPECT_EQ(photos.size(), 9u);
    ASSERT_TRUE(game->Won());
    EXPECT_EQ(game->Winner(), 1);
    EXPECT_TRUE(P(1)._CTNWon->ActiveInHierarchy());
    EXPECT_TRUE(P(1)._Photo->node().ActiveInHierarchy());
    EXPECT_FALSE(P(0)._CTNWon->ActiveSelf());
    EXPECT_TRUE(game->_BTNPlayAgain->ActiveInHierarchy());
    Frames(2);
    EXPECT_EQ(adverts->shown, 1);
    Seconds(3);
    EXPECT_FALSE(game->RaceOpen()) << "nothing runs after the win";
}

TEST_F(MultiWindowTest, AGameLongerThanTheListGoesOnInANewOrder) {
    const int lines = int(game->_RoundArray.size());
    ASSERT_GT(lines, 1);
    BothReady(*game);
    ToRace();
    // Jump to the list's last line of this game's order, then play past it.
    const std::vector<int> order = game->_RoundArray;
    game->_RoundCount = lines - 1;
    std::vector<std::string> seen;
    for (int r = 0; r < 3; ++r) {
        Name(0, true);
        Seconds(GameMultiENL_Control::kRevealSeconds + 0.05f);
        ToRace();
        seen.push_back(game->Stage().photo);
    }
    EXPECT_EQ(seen[0], game->Levels().Entries()[size_t(order.back())].stage->photo);
    EXPECT_EQ(game->_RoundCount, lines + 2);
    EXPECT_NE(game->_RoundArray, order) << "the list was reshuffled";
    EXPECT_NE(seen[1], seen[0]) << "the new order does not open with the last photo";
}

TEST_F(MultiWindowTest, LazyPlayWinsNothing) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // No input: the round waits and nobody scores.
    Seconds(6);
    EXPECT_TRUE(game->RaceOpen());
    EXPECT_EQ(P(0).mySCORE + P(1).mySCORE, 0);
    // Names count only on the answerer's half, once, and not in the moment of the race press
    // (a double tap on the race button names nobody).
    P(1).UserAnswer(game->Stage().memberIndex);
    P(0).ClickAnswer();
    P(0).UserAnswer(game->Stage().memberIndex);
    EXPECT_EQ(game->Answerer(), 0);
    P(1).UserAnswer(game->Stage().memberIndex);
    Seconds(GameMultiENL_Player::kNamesLiveAfter + 0.05f);
    P(0).UserAnswer((game->Stage().memberIndex + 1) % 7);
    P(0).UserAnswer(game->Stage().memberIndex);
    Seconds(GameMultiENL_Control::kRevealSeconds + 0.1f);
    EXPECT_EQ(P(0).mySCORE, 0);
    EXPECT_EQ(P(1).mySCORE, 1) << "the wrong name counted, the later right one did not";
}

}  // namespace
