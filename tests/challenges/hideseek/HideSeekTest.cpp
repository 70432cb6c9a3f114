#include <set>

#include <gtest/gtest.h>

#include "challenges/hideseek/WC_HideControl.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "tests/challenges/ChallengePlayFixture.h"

class HideSeekTest : public ChallengePlayFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ChallengePlayFixture::SetUp());
        OpenChallenge(3);
        game = &Find<WC_HideControl>();
        ASSERT_TRUE(game->Initialised());
        ASSERT_TRUE(game->MissingSceneData().empty());
    }
    // From the pre-game panel or a round's start: until the question is asked.
    void PlayToQuestion() {
        ASSERT_TRUE(RunUntil([&] { return game->AnswersOpen(); }, 20));
    }
    int WrongSlot() const { return (game->_CORRECT_CHOICE + 1) % game->Slots(); }
    // A tap on the slot where it is now, as a finger would make it (the circle has turned).
    void Answer(int slot) {
        rt::Node& n = Named("Slot" + std::to_string(slot));
        Tap(n.WorldMatrix().Apply(n.LocalRect().Center()));
    }
    // Plays right answers until `rights` are in, then (with wrongLast) one wrong answer.
    void Play(int rights, bool wrongLast) {
        Press("ClickStartGame");
        for (int r = 0; r < rights; ++r) {
            ASSERT_NO_FATAL_FAILURE(PlayToQuestion());
            Answer(game->_CORRECT_CHOICE);
        }
        if (wrongLast) {
            ASSERT_NO_FATAL_FAILURE(PlayToQuestion());
            Answer(WrongSlot());
        }
        ASSERT_TRUE(RunUntil([&] { return Active("_Completion"); }, 5));
        Frames(2);  // the end panel's advert request runs
    }
    WC_HideControl* game = nullptr;
};

TEST_F(HideSeekTest, TheSpinAlwaysTurnsMoreThanOnceAndTheFacesGrowEachRound) {
    std::set<int> angles;
    for (int i = 0; i < 400; ++i) {
        const WC_HideControl::Spin s = WC_HideControl::DrawSpin();
        EXPECT_GE(s.degrees, 390);
        EXPECT_LE(s.degrees, 479);
        EXPECT_GE(s.duration, 1.5f);
        EXPECT_LE(s.duration, 2.5f);
        angles.insert(int(s.degrees));
    }
    EXPECT_TRUE(angles.count(390) && angles.count(479));  // both ends are drawn
    struct Case {
        int progress, slots, faces;
    };
    for (Case c : {Case{0, 8, 2}, Case{4, 8, 6}, Case{4, 5, 5}, Case{2, 3, 3}})
        EXPECT_EQ(WC_HideControl::FacesForRound(c.progress, c.slots), c.faces)
            << c.progress << " " << c.slots;
}

// The circle really spins, the buttons wait for the question, and the faces on the circle are
// the round's number of distinct members with the asked one among them.
TEST_F(HideSeekTest, ARoundShowsItsFacesCoversThemSpinsAndOnlyThenTakesAnAnswer) {
    Press("ClickStartGame");
    ASSERT_TRUE(RunUntil([&] { return Active("_CTNWatching"); }, 5));
    int shown = 0;
    for (rt::Image* face : game->_OBJAvatars) shown += face->node().ActiveSelf();
    EXPECT_EQ(shown, 2);
    EXPECT_GE(game->_CORRECT_CHOICE, 0);
    EXPECT_TRUE(game->_OBJAvatars[size_t(game->_CORRECT_CHOICE)]->node().ActiveSelf());
    for (rt::Button* b : game->_OBJMCircle) EXPECT_FALSE(b->interactable);
    Answer(game->_CORRECT_CHOICE);  // too early: nothing happens
    EXPECT_EQ(game->pProgress, 0);

    ASSERT_NO_FATAL_FAILURE(PlayToQuestion());
    const float turned = game->_FullCircle->LocalRotation();
    EXPECT_GE(turned, 390);
    EXPECT_LE(turned, 479);
    for (rt::Node* cover : game->_OBJCovers) EXPECT_TRUE(cover->ActiveSelf());
    EXPECT_TRUE(Active("_TxtTheOrder"));
    for (rt::Button* b : game->_OBJMCircle) EXPECT_TRUE(b->interactable);
}

// A second tap in the second after the first answer counts for nothing: a right answer cannot
// be followed by a wrong one that fails the run, nor a wrong one by a right one that saves it.
TEST_F(HideSeekTest, OnlyTheFirstAnswerOfAQuestionCounts) {
    Press("ClickStartGame");
    ASSERT_NO_FATAL_FAILURE(PlayToQuestion());
    const int right = game->_CORRECT_CHOICE;
    Answer(right);
    Answer(WrongSlot());
    Answer(right);
    for (rt::Button* b : game->_OBJMCircle) EXPECT_FALSE(b->interactable);
    ASSERT_NO_FATAL_FAILURE(PlayToQuestion());
    EXPECT_EQ(game->pProgress, 1);
    EXPECT_EQ(Lives(), 5);

    Answer(WrongSlot());
    Answer(game->_CORRECT_CHOICE);
    ASSERT_TRUE(RunUntil([&] { return Active("_Completion"); }, 5));
    EXPECT_TRUE(Active("_CPT_Fail"));
    EXPECT_EQ(game->pProgress, 1);
    EXPECT_EQ(Lives(), 4);
}

TEST_F(HideSeekTest, FiveRightInARowWinTheDayWithoutCostingALife) {
    ASSERT_NO_FATAL_FAILURE(Play(5, false));
    EXPECT_TRUE(Active("_CPT_Won"));
    EXPECT_FALSE(Active("_CPT_Fail"));
    EXPECT_TRUE(ChallengeDoneToday());
    EXPECT_EQ(Lives(), 5);
    EXPECT_EQ(Interstitials(), 1);
}

// A loss costs one life; an advert follows only a run of more than two right answers.
TEST_F(HideSeekTest, ALossCostsALifeAndShowsAnAdvertOnlyAfterMoreThanTwoRightAnswers) {
    for (int rights : {0, 2, 3, 4}) {
        SCOPED_TRACE(rights);
        prefs->SetInt("MyLivesLeftAmount", 5);
        OpenChallenge(3);
        game = &Find<WC_HideControl>();
        const int adsBefore = Interstitials();
        ASSERT_NO_FATAL_FAILURE(Play(rights, true));
        EXPECT_TRUE(Active("_CPT_Fail"));
        EXPECT_EQ(Lives(), 4);
        EXPECT_EQ(Interstitials() - adsBefore, rights > 2 ? 1 : 0);
        EXPECT_EQ(prefs->GetString(ChallengeGame::kDoneKey, ""), "");
        // A day later for the next run, past the adverts' gap.
        FixClock(MyDateTime::FromLocal(2026, 12, 26 + rights, 10, 0, 0, 0));
    }
}

// With no life left the challenge does not start, and a replay needs a life too.
TEST_F(HideSeekTest, WithoutALifeNoRunStarts) {
    ASSERT_NO_FATAL_FAILURE(Play(0, true));
    prefs->SetInt("MyLivesLeftAmount", 0);
    Press("ClickReplay");
    Frames(2);
    EXPECT_FALSE(Active("_Pregame"));
    OpenChallenge(3);
    EXPECT_FALSE(Active("_Pregame"));
    EXPECT_FALSE(Find<WC_HideControl>().AnswersOpen());
}

// Waiting wins nothing: the question waits for a tap for as long as it takes.
TEST_F(HideSeekTest, NoInputNeverWins) {
    Press("ClickStartGame");
    Seconds(120);
    EXPECT_TRUE(game->AnswersOpen());
    EXPECT_EQ(game->pProgress, 0);
    EXPECT_EQ(prefs->GetString(ChallengeGame::kDoneKey, ""), "");
}
