// The two-player frame and the multi song game: ready toggles, the first pick deciding the
// round, the length of a game, the win, and taps on both halves at once.
#include <gtest/gtest.h>

#include "app/ads/AdsNetwork.h"
#include "games/multi/MultiSong_Control.h"
#include "games/multi/MultiSong_Player.h"
#include "runtime/core/Engine.h"
#include "runtime/input/Input.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/support/GameSceneFixture.h"

namespace {

// Plays the two-player song game through its controller, with the same scene holding both halves.
// A test makes both players ready, lets the countdown run until canAnswer turns true, then presses
// option buttons and reads scores and panels. The controller must be initialised before a test
// starts, and a round takes picks only while canAnswer is true.
class MultiSongTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SetUpGames({.seed = 5, .content = true, .overlay = true}));
        // The advert node hangs on the persistent root and is added before the scene opens, so it
        // is already there when a win asks for an interstitial and it outlives a scene change.
        rt::Node& adsNode = engine->PersistentRoot().AddChild("ADS_MANAGER");
        ads = &adsNode.Add<AdsNetwork>();
        ASSERT_NO_FATAL_FAILURE(Open(GameType::Multi, 0));
        game = &Find<MultiSong_Control>();
        ASSERT_TRUE(game->Initialised());
    }

    MultiSong_Player& P(int pid) { return *game->_PLAYERs[size_t(pid)]; }
    // ClickPreReady is a toggle, so this starts a game only when neither player is ready yet;
    // after a single earlier press it would withdraw that player instead.
    void BothReady() {
        game->ClickPreReady(0);
        game->ClickPreReady(1);
    }
    // Runs the countdown until the question is open.
    void ToQuestion() {
        // A fatal assertion in a void helper leaves just the helper. The calling test runs on, so
        // a countdown that never ends is reported here first and then by the checks that follow.
        ASSERT_TRUE(RunUntil([&] { return game->canAnswer; }, 5));
    }
    // The search starts at the player's own quiz container, because both halves use the same
    // option names.
    rt::Node& Option(int pid, int index) {
        return *P(pid)._CTNQuiz->Find("Answer" + std::to_string(index));
    }
    // Gives an index that differs from the right one: 0 becomes 1, and 1, 2 or 3 becomes 0.
    int WrongIndex(int pid) { return P(pid)._CorrectCHOICE == 0 ? 1 : 0; }
    // Presses the button directly instead of through the pointer queue, so the press reaches an
    // option even when a cover lies over the panel. A late pick thus tests the game's own refusal.
    void Pick(int pid, bool right) {
        Option(pid, right ? P(pid)._CorrectCHOICE : WrongIndex(pid)).Get<rt::Button>()->Click();
        Frames(1);
    }
    // The midpoint of two opposite corners stays the same when the half is turned by 180 degrees,
    // so one formula serves both players.
    static rt::Vec2 Center(const rt::Node& n) {
        rt::Vec2 c[4];
        n.WorldCorners(c);
        return (c[0] + c[2]) * 0.5f;
    }

    MultiSong_Control* game = nullptr;
    AdsNetwork* ads = nullptr;
};

TEST_F(MultiSongTest, OpensAtOnceOnThePregamePanelWithTheUpperHalfTurned) {
    EXPECT_TRUE(game->MissingSceneData().empty());
    EXPECT_TRUE(game->_Pregame->ActiveInHierarchy());
    EXPECT_FALSE(game->_PlayUI->ActiveSelf());
    EXPECT_EQ(game->thePointOfWinning, 5);
    EXPECT_FLOAT_EQ(P(1).node().Rotation(), 180);
    EXPECT_FLOAT_EQ(P(0).node().Rotation(), 0);
    // The two panels are painted in their own colours.
    EXPECT_NE(P(0)._AllMyColoredImage.front()->color.r, P(1)._AllMyColoredImage.front()->color.r);
}

TEST_F(MultiSongTest, EitherPlayerMayWithdrawBeforeTheOtherIsReady) {
    game->ClickPreReady(0);
    EXPECT_TRUE(game->_PReady[0]->ActiveSelf());
    EXPECT_FALSE(game->_PNot[0]->ActiveSelf());
    game->ClickPreReady(0);  // withdrawn
    EXPECT_FALSE(game->uReady[0]);
    EXPECT_TRUE(game->_PNot[0]->ActiveSelf());
    game->ClickPreReady(1);
    EXPECT_FALSE(game->Playing()) << "only player 1 is ready";
    game->ClickPreReady(1);
    game->ClickPreReady(0);
    EXPECT_FALSE(game->Playing());
    // Player 1 was ready, then withdrew, while player 0 has been ready since the line before. This
    // press completes the pair and starts the game at once, with no frame in between.
    game->ClickPreReady(1);
    EXPECT_TRUE(game->Playing());
    EXPECT_FALSE(game->_Pregame->ActiveSelf());
    EXPECT_TRUE(game->_PlayUI->ActiveSelf());
}

TEST_F(MultiSongTest, TheCountdownShowsThreeTwoOneThenBothPanelsListTheSameTitles) {
    BothReady();
    std::vector<std::string> shown;
    // The limit of 400 readings ends the loop if the countdown never finishes. A text is stored
    // only when it differs from the last one, so many frames of "3" leave a single entry.
    while (!game->canAnswer && shown.size() < 400) {
        const std::string n = P(1)._CDText->GetText();
        if (shown.empty() || shown.back() != n) shown.push_back(n);
        Frames(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    for (int p = 0; p < 2; ++p) {
        EXPECT_TRUE(P(p)._CTNQuiz->ActiveInHierarchy());
        EXPECT_FALSE(P(p)._CTNPreparing->ActiveSelf());
        EXPECT_EQ(P(p).Titles()[size_t(P(p)._CorrectCHOICE)], game->CurrentTitle());
    }
    auto a = P(0).Titles(), b = P(1).Titles();
    // The halves may list the titles in different orders, so both copies are sorted and compared
    // by content alone.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
}

TEST_F(MultiSongTest, TheFirstPickDecidesAndAWrongPickScoresForTheOther) {
    struct Case {
        int picker;
        bool right;
        int receiver;
    };
    for (Case c : {Case{0, false, 1}, Case{1, true, 1}, Case{1, false, 0}, Case{0, true, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << "player " << c.picker << (c.right ? " right" : " wrong"));
        // Each case needs scores of zero, since the checks below expect exactly one point in
        // total.
        game->LetStartANewGame();
        BothReady();
        ToQuestion();
        Pick(c.picker, c.right);
        EXPECT_FALSE(game->canAnswer);
        EXPECT_TRUE(P(1 - c.picker)._AnswerableLock->ActiveSelf()) << "the other panel is covered";
        // The late pick is a right one on purpose: if it were accepted, its player would gain a
        // point and one of the two score checks would fail.
        Pick(1 - c.picker, true);  // too late: ignored
        EXPECT_EQ(game->_PScores[size_t(c.receiver)], 1);
        EXPECT_EQ(game->_PScores[size_t(1 - c.receiver)], 0);
        EXPECT_EQ(P(c.receiver).ShownPoints(), 1);
        // The point shows for a second, then the next countdown starts.
        Seconds(1.05f);
        EXPECT_TRUE(game->countingToNextQuestion);
        EXPECT_EQ(game->_RoundCount, 1);
    }
}

TEST_F(MultiSongTest, FivePointsWinWithinNineQuestionsWithApplauseAndAnInterstitial) {
    BothReady();
    // The points alternate as long as possible: 4 each after eight questions, the ninth wins.
    for (int q = 0; q < 9; ++q) {
        ToQuestion();
        // Player 0 takes questions 0, 2, 4, 6 and 8, player 1 takes 1, 3, 5 and 7. The score is 4
        // to 4 before the last question, which gives player 0 the fifth point.
        Pick(q % 2, true);
        Seconds(1.05f);
    }
    EXPECT_EQ(game->QuestionsAsked(), 9);
    EXPECT_TRUE(game->Won());
    EXPECT_EQ(game->Winner(), 0);
    EXPECT_EQ(game->_PScores[0], 5);
    EXPECT_TRUE(P(0)._CTNWon->ActiveInHierarchy());
    EXPECT_FALSE(P(0)._CTNQuiz->ActiveSelf());
    EXPECT_FALSE(P(1).node().ActiveSelf()) << "the loser's panel is hidden";
    EXPECT_EQ(ads->InterstitialsShown(), 1);
    EXPECT_TRUE(game->_BTNPlayAgain->ActiveInHierarchy());
    Seconds(3);
    EXPECT_EQ(game->QuestionsAsked(), 9) << "nothing runs after the win";

    // A new game: both not ready on the pre-game panel, scores cleared.
    Press("_BTNPlayAgain");
    EXPECT_TRUE(game->_Pregame->ActiveInHierarchy());
    EXPECT_FALSE(game->uReady[0] || game->uReady[1]);
    EXPECT_EQ(P(0).ShownPoints(), 0);
    EXPECT_EQ(game->_PScores[0], 0);
}

TEST_F(MultiSongTest, TapsOnBothHalvesInOneFrameAreBothDelivered) {
    // The ready toggles, tapped at once through the input queue, the upper one turned.
    auto tapBoth = [&](rt::Node& a, rt::Node& b) {
        rt::Input& in = engine->GetInput();
        for (auto phase : {rt::PointerPhase::Down, rt::PointerPhase::Up}) {
            // Each finger has its own pointer id, and both events are queued before the frame
            // runs. The queue takes pixels, hence the conversion from canvas units.
            in.Push(1, phase, engine->CanvasToPixel(Center(a)));
            in.Push(2, phase, engine->CanvasToPixel(Center(b)));
            Frames(1);
        }
    };
    tapBoth(Named("ClickPreReady0"), Named("ClickPreReady1"));
    EXPECT_TRUE(game->Playing());

    ToQuestion();
    const int right1 = P(1)._CorrectCHOICE;
    // Player 0's wrong pick and player 1's right pick would each give player 1 a point. A total of
    // 1 instead of 2 therefore shows that one pick decided the round, whichever came first.
    tapBoth(Option(0, WrongIndex(0)), Option(1, right1));
    // Both picks are marked; the first one delivered decided the round.
    EXPECT_TRUE(P(0)._OWrong[size_t(WrongIndex(0))]->ActiveSelf());
    EXPECT_TRUE(P(1)._OCrorrect[size_t(right1)]->ActiveSelf());
    EXPECT_EQ(game->_PScores[0] + game->_PScores[1], 1);
    EXPECT_EQ(game->_PScores[1], 1) << "player 0's wrong pick and player 1's right one agree";
}

}  // namespace
