/*
 * Plays the unlock quiz through its real scene, then tests its question bank and the upper-casing
 * of text separately. The scene tests seed the stored progress, open the scene, wait until an
 * answer is accepted and press buttons by label, then compare the widgets and preferences with the
 * same stage table the app loads. Progress is the index of the next stage to pass, so it runs from
 * 0 to 4 over the four stages.
 */
#include "EconomyFixture.h"
#include "core/MyConstant.h"
#include "economy/EconomyScenes.h"
#include "economy/UnlockGame.h"
#include "economy/UnlockQuizBank.h"
#include "economy/UpperText.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"
#include "tests/runtime/storage/TempDir.h"
#include "tools/driver/ScriptDriver.h"

#include <filesystem>
#include <fstream>

namespace {

class UnlockTest : public EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        stages = UnlockQuizBank::Load(App().tablesDir);
        engine->RegisterScene("Unlock-Era", BuildUnlockScene);
    }
    // Loading the scene again stands in for a restart: progress comes back from the preferences.
    // Tests take the new reference after each call rather than going on with the old one.
    UnlockGame& Open() {
        engine->LoadSceneNow("Unlock-Era");
        Frames(1);
        return *engine->SceneRoot().Find("Canvas")->Get<UnlockGame>();
    }
    // Opening title (3.1 s) and the stage introduction (2 s).
    void WaitForQuestion(UnlockGame& game) {
        // Allows up to 720 frames, 8 s at the fixed step, against the 5.1 s expected, so a quiz
        // that never becomes ready fails instead of hanging.
        for (int i = 0; i < 90 * 8 && !game.CanPickAnswer(); ++i) Frames(1);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(game.CanPickAnswer());
    }
    void Press(const std::string& label) {
        rt::Button* b = rt::ScriptDriver::FindButton(*engine, label);
        ASSERT_NE(b, nullptr) << label;
        b->Click();
    }
    const UnlockStage& Stage(int s) { return stages[s]; }

    std::vector<UnlockStage> stages;
};

TEST_F(UnlockTest, ThePassedStagesAreKeptAndTheLastOneOpensHome) {
    UnlockGame& game = Open();
    EXPECT_EQ(game.Progress(), 0);
    EXPECT_TRUE(game._CTNButtonStart->ActiveSelf());
    WaitForQuestion(game);
    EXPECT_EQ(game._IT_Title->GetText(), Stage(0).title);
    EXPECT_TRUE(game._QContainers[0]->ActiveInHierarchy());

    Press(Stage(0).right);
    // Half a second of frames, for the result to be stored and its panel shown.
    Frames(45);
    EXPECT_EQ(prefs->GetInt(UnlockGame::_PKey, -1), 1);
    EXPECT_TRUE(game._Completions[0]->ActiveSelf());
    Press("ClickNextQuestion");
    WaitForQuestion(game);
    EXPECT_EQ(game._IT_Title->GetText(), Stage(1).title);
    EXPECT_EQ(game._IT_Year->GetText(), Stage(1).period);

    // A restart resumes at the stage reached.
    UnlockGame& again = Open();
    EXPECT_EQ(again.Progress(), 1);
    WaitForQuestion(again);
    EXPECT_TRUE(again._QContainers[1]->ActiveInHierarchy());

    // Index 3 is the last stage. Passing it stores 4, sets the unlock flag and writes the
    // fixture's date as 20240310.
    prefs->SetInt(UnlockGame::_PKey, 3);
    UnlockGame& last = Open();
    WaitForQuestion(last);
    Press(Stage(3).right);
    bool panelShown = false;
    // Looks at the panels before every step, so one shown for a single frame is still caught. The
    // scene name is checked first, so the panels are not read once Home has replaced them.
    for (int i = 0; i < 90 && engine->ActiveSceneName() == "Unlock-Era"; ++i) {
        for (rt::Node* panel : last._Completions) panelShown |= panel->ActiveSelf();
        Frames(1);
    }
    EXPECT_FALSE(panelShown);
    EXPECT_EQ(prefs->GetInt(UnlockGame::_PKey, -1), 4);
    EXPECT_EQ(prefs->GetInt(MyConstant::_AllFeaturesUnlock, 0), 1);
    EXPECT_EQ(prefs->GetString(MyConstant::_DateUnlockedAllGame, ""), "20240310");
    EXPECT_EQ(engine->ActiveSceneName(), "Home");
}

// Stored progress of 4 counts as finished only together with the unlock flag, which is not set
// here.
TEST_F(UnlockTest, AFourStoredWithoutThePassStartsOver) {
    prefs->SetInt(UnlockGame::_PKey, 4);
    UnlockGame& game = Open();
    EXPECT_EQ(game.Progress(), 0);
    WaitForQuestion(game);
    EXPECT_EQ(game._IT_Title->GetText(), Stage(0).title);
}

TEST_F(UnlockTest, ADoubleTapCountsOnlyTheFirstAnswer) {
    UnlockGame& game = Open();
    WaitForQuestion(game);
    // Three answers arrive with no frame between them. Counting the second would give progress 2,
    // and counting the third would show the fail panel.
    game.UserAnswer(true);
    game.UserAnswer(true);
    game.UserAnswer(false);
    Frames(45);
    EXPECT_EQ(game.Progress(), 1);
    EXPECT_EQ(prefs->GetInt(UnlockGame::_PKey, -1), 1);
    EXPECT_FALSE(game._CTNFail->ActiveSelf());
    Press("ClickNextQuestion");
    game.ClickNextQuestion();  // the second tap finds the panel gone
    WaitForQuestion(game);
    // Over three more seconds, time for a wrongly accepted second tap to skip ahead or restart the
    // introduction.
    Frames(300);
    EXPECT_TRUE(game._QContainers[1]->ActiveInHierarchy());
}

TEST_F(UnlockTest, AWrongAnswerCanBeRetriedAndCostsNothing) {
    prefs->SetInt(UnlockGame::_PKey, 2);
    UnlockGame& game = Open();
    for (int attempt = 0; attempt < 3; ++attempt) {
        WaitForQuestion(game);
        // Each attempt picks a different one of the stage's three wrong answers, and the stored
        // progress stays at 2 throughout.
        Press(Stage(2).wrong[attempt]);
        Frames(45);
        EXPECT_TRUE(game._CTNFail->ActiveSelf());
        EXPECT_EQ(prefs->GetInt(UnlockGame::_PKey, -1), 2);
        Press("ClickReplay");
        EXPECT_FALSE(game._CTNFail->ActiveSelf());
    }
    WaitForQuestion(game);
    EXPECT_EQ(game._IT_Title->GetText(), Stage(2).title);
}

TEST(UnlockQuizBank, ReadsTheBuiltInStagesAndReportsBrokenOnes) {
    std::string error;
    auto stages = UnlockQuizBank::Parse(
        "# comment\n[stage]\ntitle: A\nperiod: 2016 - 2017\nquestion: Q?\nright: R\n"
        "wrong: W1\nwrong: W2\nwrong: W3\n[stage]\ntitle: B\nright: R\n",
        &error);
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0].period, "2016 - 2017");
    EXPECT_EQ(stages[0].wrong[2], "W3");
    EXPECT_NE(error.find("line 10"), std::string::npos) << error;

    auto shipped = UnlockQuizBank::Load(VYR_TEST_SOURCE_DIR "/content");
    ASSERT_EQ(shipped.size(), 4u);
    for (const UnlockStage& s : shipped) {
        EXPECT_EQ(s.wrong.size(), 3u);
        EXPECT_EQ(s.period.size(), 11u) << s.period;  // "yyyy - yyyy"
    }
}

TEST(UnlockQuizBank, ReadsTheLanguagesTableAndFillsGapsFromEnglish) {
    auto russian = UnlockQuizBank::Load(VYR_TEST_SOURCE_DIR "/content", "Russian");
    auto english = UnlockQuizBank::Load(VYR_TEST_SOURCE_DIR "/content", "English");
    ASSERT_EQ(russian.size(), 4u);
    EXPECT_NE(russian[0].question, english[0].question);
    // The question is translated but the right answer reads the same in both languages.
    EXPECT_EQ(russian[0].right, english[0].right);

    // A language with one stage of its own takes the other three from English.
    TempDir temp("unlock-quiz");
    const std::filesystem::path dir = temp.Path();
    std::filesystem::create_directories(dir / "unlock_quiz");
    // The fallback reads from the same folder, so the English table has to be there too.
    std::filesystem::copy_file(VYR_TEST_SOURCE_DIR "/content/unlock_quiz/English.txt",
                               dir / "unlock_quiz" / "English.txt");
    // The unnamed stream closes at the end of the statement, so the file is complete before Load
    // reads it.
    std::ofstream(dir / "unlock_quiz" / "French.txt")
        << "[stage]\ntitle: Un\nperiod: 2016 - 2017\nquestion: Q ?\nright: R\n"
           "wrong: A\nwrong: B\nwrong: C\n";
    auto partial = UnlockQuizBank::Load(dir.string(), "French");
    ASSERT_EQ(partial.size(), 4u);
    EXPECT_EQ(partial[0].title, "Un");
    // Gaps are filled by position: French supplies stage 0, and stages 1 to 3 are the English
    // ones.
    EXPECT_EQ(partial[1].title, english[1].title);
    EXPECT_EQ(partial[3].question, english[3].question);
}

// The accented and Cyrillic letters take several bytes in UTF-8, so changing case byte by byte
// would miss them.
TEST(UpperText, CapitalisesTheAppsLanguages) {
    EXPECT_EQ(UpperText("Yes"), "YES");
    EXPECT_EQ(UpperText("Sí"), "SÍ");
    EXPECT_EQ(UpperText("Não"), "NÃO");
    EXPECT_EQ(UpperText("Да"), "ДА");
    EXPECT_EQ(UpperText("Có"), "CÓ");
    EXPECT_EQ(UpperText("không"), "KHÔNG");
    EXPECT_EQ(UpperText("đồng ý"), "ĐỒNG Ý");
    // ё lies 80 code points above its capital, where а to я lie 32 above theirs, so it needs its
    // own case.
    EXPECT_EQ(UpperText("ёж"), "ЁЖ");
}

}  // namespace
