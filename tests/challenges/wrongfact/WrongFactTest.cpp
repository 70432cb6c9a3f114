// The true-or-false challenge: the statements' kinds and members, false facts, truths taken
// from the facts, the clock, double taps, and what a win and a loss leave behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "challenges/wrongfact/WC_Wrong.h"
#include "core/MyConstant.h"
#include "core/TimerControl.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/ui/Text.h"
#include "tests/challenges/ChallengePlayFixture.h"

namespace {

class WrongFactTest : public ChallengePlayFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ChallengePlayFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(OpenChallenge(5));
        game = &Find<WC_Wrong>();
        ASSERT_TRUE(game->Initialised());
    }
    // The button that calls the current statement what it is (or what it is not).
    void Answer(bool right) {
        const bool callItWrong = right ? !game->_ShowTheCorrectInfo : game->_ShowTheCorrectInfo;
        Press(callItWrong ? "ClickAnswerWrong" : "ClickAnswerRight");
    }
    // Answers right and waits for the next statement (or the end).
    void AnswerRightAndWait() {
        const int before = game->pProgress;
        Answer(true);
        ASSERT_EQ(game->pProgress, before + 1);
        ASSERT_TRUE(RunUntil([&] { return game->canClickAnswer || Active("_Completion"); }, 1));
    }
    // Statement p of a fresh attempt, without playing the ones before.
    void StatementAt(int p) {
        game->CallNewGame();
        game->pProgress = p;
        game->CreateNextQuestion();
    }
    std::string Template(const char* key) const { return MyUtilities::TranslatedString(key); }

    WC_Wrong* game = nullptr;
};

TEST_F(WrongFactTest, TwelveRightCallsWinTheDayWithTheStatementsInTheirOrder) {
    EXPECT_TRUE(game->MissingSceneData().empty());
    EXPECT_TRUE(Active("_Pregame"));
    EXPECT_EQ(game->pregame.weekday->GetText(), "Friday");
    Press("ClickStartGame");
    const auto& names = MyConstant::_Members;
    for (int p = 0; p < WC_Wrong::totalQuestion; ++p) {
        SCOPED_TRACE("statement " + std::to_string(p));
        ASSERT_TRUE(game->canClickAnswer);
        const std::string& text = game->_QuestionString;
        if (p < 2 || (p >= 4 && p < 6)) {
            // Birth years of members 0 and 1, blood groups of members 4 and 5, every attempt.
            EXPECT_TRUE(Active("_CTNSingleQuestion"));
            EXPECT_EQ(text.find(names[size_t(p)]), 0u) << text;
            EXPECT_EQ(game->SongPlaying(), -1);
        } else if (p < 4) {
            // A song plays; the statement is a title of the library.
            EXPECT_GE(game->SongPlaying(), 0);
            EXPECT_TRUE(game->Player()->IsPlaying());
            EXPECT_TRUE(Active("_SongBadge"));
            EXPECT_NE(std::find(MyConstant::_LIBofSONG.begin(), MyConstant::_LIBofSONG.end(), text),
                      MyConstant::_LIBofSONG.end());
        } else {
            EXPECT_TRUE(Active("_CTNCompareQuestion"));
            EXPECT_NE(game->randomNumberForQuestion0, game->randomNumberForQuestion1);
        }
        ASSERT_NO_FATAL_FAILURE(AnswerRightAndWait());
    }
    Frames(2);  // the advert's request runs on the next frame
    EXPECT_TRUE(Active("_CPT_Won"));
    EXPECT_FALSE(Active("_CPT_Fail"));
    EXPECT_TRUE(ChallengeDoneToday());
    EXPECT_EQ(Lives(), 5);
    EXPECT_EQ(Interstitials(), 1);
}

TEST_F(WrongFactTest, FalseFactsAreTheYearAfterOrAnotherBloodGroup) {
    const int m0 = 0, m4 = 4;
    const std::string year0 = std::to_string(game->_Data_Birthday[m0] / 10000);
    const std::string nextYear0 = std::to_string(game->_Data_Birthday[m0] / 10000 + 1);
    bool sawTrue = false, sawFalse = false;
    for (int i = 0; i < 40 && !(sawTrue && sawFalse); ++i) {
        StatementAt(0);
        const std::string year = game->_ShowTheCorrectInfo ? year0 : nextYear0;
        EXPECT_EQ(game->_QuestionString,
                  WC_Wrong::FillTemplate(Template("Challenge/Wrong_BirthYear"),
                                         game->_Data_MemNames[m0], "", year));
        (game->_ShowTheCorrectInfo ? sawTrue : sawFalse) = true;

        StatementAt(4);
        const std::string& group = game->_Data_Blood[m4];
        const std::string claimed = game->_QuestionString;
        bool named = false;
        for (const std::string& g : WC_Wrong::_AllBloodType) {
            if (claimed != WC_Wrong::FillTemplate(Template("Challenge/Wrong_BloodType"),
                                                  game->_Data_MemNames[m4], g, ""))
                continue;
            named = true;
            EXPECT_EQ(g == group, game->_ShowTheCorrectInfo) << claimed;
        }
        EXPECT_TRUE(named) << claimed;
    }
    EXPECT_TRUE(sawTrue && sawFalse);
}

TEST_F(WrongFactTest, CompareStatementsTakeTheirTruthFromTheFacts) {
    // Every member alike: nobody is taller or older, and all share a blood group.
    std::fill(game->_Data_Height.begin(), game->_Data_Height.end(), 175);
    std::fill(game->_Data_Birthday.begin(), game->_Data_Birthday.end(), 19990101);
    std::fill(game->_Data_Blood.begin(), game->_Data_Blood.end(), "O");
    struct Case {
        int p;
        bool truth;
    };
    for (const Case c : {Case{6, false}, Case{7, false}, Case{8, false}, Case{9, false},
                         Case{10, true}, Case{11, true}}) {
        for (int i = 0; i < 8; ++i) {
            StatementAt(c.p);
            EXPECT_EQ(game->_ShowTheCorrectInfo, c.truth) << "statement " << c.p;
        }
    }
    // With the table's facts the truth follows the pair drawn.
    game->_Data_Height = {181, 168, 176, 173, 184, 165, 178};
    for (int i = 0; i < 8; ++i) {
        StatementAt(6);
        const int a = game->randomNumberForQuestion0, b = game->randomNumberForQuestion1;
        EXPECT_EQ(game->_ShowTheCorrectInfo, game->_Data_Height[a] > game->_Data_Height[b]);
        EXPECT_EQ(game->_QuestionString,
                  WC_Wrong::FillTemplate(Template("Challenge/Wrong_Taller"),
                                         game->_Data_MemNames[a], game->_Data_MemNames[b], ""));
    }
}

TEST_F(WrongFactTest, TheClockRunningOutOnTheLastStatementLoses) {
    StatementAt(WC_Wrong::totalQuestion - 1);
    Seconds(game->_DurationForAQuestion + 0.2f);
    EXPECT_TRUE(Active("_CPT_Fail"));
    EXPECT_TRUE(Active("iTime"));
    EXPECT_FALSE(Active("iWrong"));
    EXPECT_FALSE(ChallengeDoneToday());
    EXPECT_EQ(Lives(), 4);
    EXPECT_EQ(Interstitials(), 1);  // more than five right calls before it
}

TEST_F(WrongFactTest, ASecondTapDuringJudgingIsIgnored) {
    Press("ClickStartGame");
    const bool callItWrong = !game->_ShowTheCorrectInfo;
    Press(callItWrong ? "ClickAnswerWrong" : "ClickAnswerRight");
    ASSERT_TRUE(game->Judging());
    // The other button, which would have lost, while the right call is judged.
    game->UserAnswered(!callItWrong);
    game->UserAnswered(!callItWrong);
    Seconds(0.6f);
    EXPECT_EQ(game->pProgress, 1);
    EXPECT_TRUE(game->canClickAnswer);
    EXPECT_FALSE(Active("_Completion"));
    EXPECT_EQ(Lives(), 5);
}

TEST_F(WrongFactTest, AnEarlyWrongCallCostsALifeWithoutAnAdvertAndTryAgainStartsOver) {
    Press("ClickStartGame");
    for (int p = 0; p < 5; ++p) ASSERT_NO_FATAL_FAILURE(AnswerRightAndWait());
    Answer(false);
    Seconds(0.5f);
    EXPECT_TRUE(Active("_CPT_Fail"));
    EXPECT_TRUE(Active("iWrong"));
    EXPECT_FALSE(Active("iTime"));
    EXPECT_EQ(Lives(), 4);
    EXPECT_EQ(Interstitials(), 0);  // five right calls are not more than five
    EXPECT_FALSE(game->Player()->IsPlaying());

    Press("ClickReplay");
    EXPECT_TRUE(Active("_Pregame"));
    EXPECT_EQ(game->pProgress, 0);
    EXPECT_EQ(Lives(), 4);
}

TEST_F(WrongFactTest, WithoutALifeLeftNoAttemptStarts) {
    prefs->SetInt("MyLivesLeftAmount", 0);
    MyUtilities::SaveBinaryTime("KeyLastTimeLostLife");
    ASSERT_NO_FATAL_FAILURE(OpenChallenge(5));
    game = &Find<WC_Wrong>();
    EXPECT_FALSE(Active("_Pregame"));
    EXPECT_FALSE(Active("_PlayUI"));
    EXPECT_EQ(Lives(), 0);
    EXPECT_TRUE(Active("_BackHomeBTN"));  // the no-life dialog aside, the way home
}

TEST(WrongFactTemplate, PlaceholdersAreFilledOnceEach) {
    EXPECT_EQ(WC_Wrong::FillTemplate("ABC and XYZ, 2000.", "Kairo", "Seren", "1997"),
              "Kairo and Seren, 1997.");
    // A name that looks like a placeholder stays as it is.
    EXPECT_EQ(WC_Wrong::FillTemplate("ABC is older than XYZ.", "XYZ", "ABC", ""),
              "XYZ is older than ABC.");
}

}  // namespace
