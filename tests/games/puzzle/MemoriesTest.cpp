// Memories: the 15-second watch and its skip, the question series that complete the stage or
// send the player back to the photo, the questions of the player's language, the completion.
#include "core/QuizOptions.h"
#include "games/puzzle/memories/GameMemo_Control.h"
#include "runtime/ui/Text.h"
#include "tests/games/puzzle/PuzzleFixture.h"

namespace {

using puzzletest::PuzzleTest;

// Drives a stage from its start card through the timed watch to the questions, then checks the
// panels, lives and progress that follow. StartWatching opens a chosen stage and waits for the
// watch to run; a test then lets the time pass or skips it. Answer needs a question on show, since
// it reads the right pick from the current options.
class MemoriesTest : public PuzzleTest {
  protected:
    GameMemo_Control& Ctrl() { return Find<GameMemo_Control>(); }
    bool StartWatching(int stage) {
        WritePhoto("VYRGame/Memories/MM" + std::to_string(stage) + ".jpg", 900, 675);
        prefs->SetInt("Puzzle_Progress_3", stage);
        OpenGame(3);
        if (!Active("_Pregame")) return false;
        Press("ClickStartGame");
        return RunUntil([&] { return Ctrl().IsWatching(); });
    }
    void Answer(bool right) {
        QuizOptions& o = *Ctrl()._AnswerOptions;
        // The modulo keeps the wrong pick among the four options: a correctPick of 3 gives 0.
        o.UserAnswer(right ? o.correctPick : (o.correctPick + 1) % 4);
        Frames(1);
    }
};

TEST_F(MemoriesTest, ThePhotoShowsFifteenSecondsThenTheQuestionsBegin) {
    ASSERT_TRUE(StartWatching(0));
    EXPECT_TRUE(Active("_Photo"));
    EXPECT_TRUE(Active("_CountdownGroup"));
    Seconds(14.5f);
    EXPECT_TRUE(Ctrl().IsWatching());
    EXPECT_FALSE(Active("_CTNQuiz"));
    // 14.5 + 0.7 = 15.2 seconds, so the checks before and after bracket the 15-second limit.
    Seconds(0.7f);
    EXPECT_FALSE(Ctrl().IsWatching());
    EXPECT_TRUE(Active("_CTNQuiz"));
    EXPECT_FALSE(Active("_CTNWatch"));
    ASSERT_NE(Ctrl().CurrentEntry(), nullptr);
    EXPECT_EQ(Ctrl()._TxtQuestion->GetText(), Ctrl().CurrentEntry()->question);
    EXPECT_EQ(Ctrl().questionCount, 1);
}

TEST_F(MemoriesTest, SkippingStartsTheQuestionsAtOnceInAFreshOrder) {
    ASSERT_TRUE(StartWatching(1));
    Press("ClickSkipWatching");
    EXPECT_TRUE(Active("_CTNQuiz"));
    // The shared shuffle moves every entry away from where it was.
    for (int i = 0; i < 5; ++i) EXPECT_NE(Ctrl().rdQuestionArray[size_t(i)], i);
    // Time running out later changes nothing.
    Seconds(16);
    EXPECT_TRUE(Active("_CTNQuiz"));
    // The 16 seconds outlast the whole watch, so a countdown still running after the skip would
    // have ended by now.
    EXPECT_EQ(Ctrl().questionCount, 1);
}

TEST_F(MemoriesTest, ASeriesEndsOnTheThirdRightAnswerOrOnTheSecondWrongOne) {
    struct Case {
        std::vector<bool> answers;
        bool completes;
        int lives;
    };
    // One wrong answer in three still completes and costs one life (5 - 1 = 4); two wrong ones
    // cost two (5 - 2 = 3) and send the player back.
    const std::vector<Case> cases = {
        {{true, true, true}, true, 5},
        {{false, true, true}, true, 4},
        {{true, false, false}, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers[0] ? "right first" : "wrong first");
        // The cases share one preference store: without this reset the third would start from the
        // 4 lives left by the second and end on 2.
        prefs->SetInt("MyLivesLeftAmount", 5);
        ASSERT_TRUE(StartWatching(2));
        Press("ClickSkipWatching");
        for (bool right : c.answers) Answer(right);
        EXPECT_EQ(Lives(), c.lives);
        if (c.completes) {
            EXPECT_EQ(prefs->GetInt("Puzzle_Progress_3", 0), 3);
            ASSERT_TRUE(RunUntil([&] { return Active("_CTNCompletion"); }));
            // Stage 2 is the one just played, although the saved progress is already 3.
            EXPECT_EQ(Ctrl().txtInfoAboutThePhoto->GetText(),
                      Ctrl().Levels().Stage(2).stage->Info());
        } else {
            // Back to the photo for a new series; nothing saved.
            EXPECT_TRUE(Ctrl().IsWatching());
            EXPECT_TRUE(Active("_CTNWatch"));
            EXPECT_EQ(Ctrl().questionCount, 0);
            EXPECT_EQ(prefs->GetInt("Puzzle_Progress_3", 0), 2);
        }
    }
}

TEST_F(MemoriesTest, TheQuestionsComeInThePlayersLanguage) {
    prefs->SetInt("LanguagePicked", 4);  // Russian
    ASSERT_TRUE(StartWatching(0));
    Press("ClickSkipWatching");
    const std::string text = Ctrl()._TxtQuestion->GetText();
    bool found = false;
    const LevelEntry<MemoStage> stage = Ctrl().Levels().Stage(0);
    ASSERT_TRUE(stage.Ok());
    // The order is shuffled, so the first question may be any entry of the stage.
    for (const MemoEntry& e : stage.stage->entries) found |= e.question == text;
    EXPECT_TRUE(found);
    EXPECT_EQ(Ctrl().Levels().Name(), "levels/memories_Russian.txt");
    // Cyrillic, not the English text.
    EXPECT_NE(static_cast<unsigned char>(text[0]), static_cast<unsigned char>('W'));
}

}  // namespace
