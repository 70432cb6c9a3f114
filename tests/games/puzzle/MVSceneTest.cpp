// MV scene: three blocks come off before the video names show, a fourth tap does nothing, wrong
// picks each cost a life and leave the options open (the same one may be picked again), and the
// right pick completes the stage.
#include <algorithm>

#include "core/QuizOptions.h"
#include "games/puzzle/mvscene/GameMVScene.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"
#include "tests/games/puzzle/PuzzleFixture.h"

namespace {

using puzzletest::PuzzleTest;

class MVSceneTest : public PuzzleTest {
  protected:
    GameMVScene& Ctrl() { return Find<GameMVScene>(); }
    bool StartPicking(int stage) {
        char name[32];
        std::snprintf(name, sizeof name, "VYRGame/MVScene_2023/MVS%03d.jpg", stage);
        WritePhoto(name, 960, 540);
        prefs->SetInt("Puzzle_Progress_4", stage);
        OpenGame(4);
        if (!Active("_Pregame")) return false;
        Press("ClickStartGame");
        return RunUntil([&] { return Active("Block0"); });
    }
    rt::Node& Block(int i) { return *Ctrl()._BlockPool[size_t(i)]; }
    int Pick(bool right) {
        QuizOptions& o = *Ctrl()._AnswerOptions;
        const int i = right ? o.correctPick : (o.correctPick + 1) % o.AmountOfOptions();
        Press("Answer" + std::to_string(i));
        return i;
    }
};

TEST_F(MVSceneTest, ThreeBlocksComeOffThenTheNamesShowAndAFourthTapDoesNothing) {
    ASSERT_TRUE(StartPicking(0));
    EXPECT_EQ(Ctrl()._TxtLevelInfo->GetText(), T("Game/Instruction_MVPick"));
    Press("Block0");
    Press("Block5");
    EXPECT_EQ(Ctrl().openCOUNT, 2);
    EXPECT_FALSE(Block(0).ActiveSelf());
    EXPECT_FALSE(Active("_CTNQuiz"));
    Press("Block7");
    EXPECT_EQ(Ctrl().openCOUNT, 3);
    EXPECT_FALSE(Block(1).Get<rt::Button>()->interactable);
    Ctrl().PickABlock(Block(1));
    EXPECT_EQ(Ctrl().openCOUNT, 3);
    EXPECT_TRUE(Block(1).ActiveSelf());
    EXPECT_FALSE(Active("_CTNQuiz"));  // the still rises first
    EXPECT_EQ(Ctrl()._TxtLevelInfo->GetText(), "level 1");
    Seconds(1.1f);
    ASSERT_TRUE(Active("_CTNQuiz"));
    QuizOptions& o = *Ctrl()._AnswerOptions;
    ASSERT_GE(o.correctPick, 0);
    EXPECT_EQ(o._TXTNames[size_t(o.correctPick)]->GetText(), Ctrl().Stage().videoName);
    EXPECT_NEAR(Ctrl().mvContainer->AnchoredPosition().y, Ctrl()._yPOSI[1].y, 1e-3);
}

TEST_F(MVSceneTest, WrongPicksEachCostALifeAndTheRightOneStillCompletes) {
    ASSERT_TRUE(StartPicking(3));
    for (const char* b : {"Block1", "Block2", "Block3"}) Press(b);
    Seconds(1.1f);
    ASSERT_TRUE(Ctrl().IsAnswering());
    const int wrong = Pick(false);
    EXPECT_EQ(Lives(), 4);
    Press("Answer" + std::to_string(wrong));  // the same wrong name again
    EXPECT_EQ(Lives(), 3);
    Pick(true);
    EXPECT_EQ(prefs->GetInt("Puzzle_Progress_4", 0), 4);
    EXPECT_FALSE(Ctrl().IsAnswering());
    ASSERT_TRUE(RunUntil([&] { return Active("_CTNCompletion"); }));
    Frames(2);  // the advert is shown on the frame after it was asked for
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(adverts->shown, 1);
    EXPECT_EQ(Lives(), 3);
}

}  // namespace
