// Member window: the window placed from the list, wrong picks that cost a life and grey the
// member out, the right pick that opens the window and completes, the two helps and what they
// refuse for free, a line naming no member, and a failed photo that leaves the stage playable.
#include <filesystem>
#include <fstream>

#include "core/MyConstant.h"
#include "games/puzzle/memberwindow/GameENL.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/FadeGroup.h"
#include "runtime/ui/Text.h"
#include "tests/games/puzzle/PuzzleFixture.h"

namespace {

using puzzletest::PuzzleTest;

class MemberWindowTest : public PuzzleTest {
  protected:
    GameENL& Ctrl() { return Find<GameENL>(); }
    // Opens the game at the progress and starts the stage; the photo of the stage is written
    // first unless told not to.
    void Start(int stage, bool withPhoto = true) {
        if (withPhoto) {
            std::string error;
            auto text = LevelListText::ReadTable(EnlLevelList::kFile, &error);
            ASSERT_TRUE(text) << error;
            auto list = EnlLevelList::Read(*text, MyConstant::_Members);
            auto entry = list.Stage(stage);
            ASSERT_TRUE(entry.Ok()) << entry.error;
            WritePhoto("VYRGame/Puzzles/" + entry.stage->PhotoFile(), 720, 760);
        }
        prefs->SetInt("Puzzle_Progress_1", stage);
        OpenGame(1);
        ASSERT_TRUE(Active("_Pregame"));
        Press("ClickStartGame");
    }
    bool StartArmed(int stage) {
        Start(stage);
        return RunUntil([&] { return Ctrl().canAnswer; });
    }
    rt::Node& Window() { return *Ctrl()._WindowRect; }
    bool On(int i) { return Ctrl().IsAnswerOn(i); }
    float Alpha(int i) { return Ctrl()._AnswerOptions[size_t(i)]->Get<rt::FadeGroup>()->alpha; }
    int AWrongOne() { return (Ctrl()._CorrectChoice + 1) % GameENL::kMembers; }
};

TEST_F(PuzzleTest, TheStartCardsOfTheGamesThatAskForAMemberShowTheLineUp) {
    // Member window and name tag ask for members; spot the difference does not.
    for (auto [id, shown] : {std::pair{1, true}, {5, true}, {0, false}}) {
        SCOPED_TRACE(id);
        OpenGame(id);
        ASSERT_TRUE(Active("_Pregame"));
        EXPECT_EQ(Active("CTNLineUp"), shown);
        if (!shown) continue;
        ASSERT_EQ(MyConstant::_Members.size(), 7u);
        for (int m = 0; m < 7; ++m) {
            rt::Node& member = Named("CTNLineUpMember" + std::to_string(m));
            EXPECT_TRUE(member.ActiveInHierarchy());
            EXPECT_EQ(member.Find("TxtName")->Get<rt::Text>()->GetText(),
                      MyConstant::_Members[size_t(m)]);
        }
    }
}

TEST_F(MemberWindowTest, WrongPicksCostALifeTheRightOneOpensTheWindowAndCompletes) {
    ASSERT_TRUE(StartArmed(2));
    const EnlStage line = *Ctrl().Levels().Stage(2).stage;
    const float s = Ctrl()._PContainerRect->Size().x / 720;
    EXPECT_NEAR(Window().AnchoredPosition().x, s * line.x, 1e-3);
    EXPECT_NEAR(Window().AnchoredPosition().y, s * line.y, 1e-3);
    EXPECT_NEAR(Window().Size().x, s * line.width, 1e-3);
    EXPECT_NEAR(Window().Size().y, s * line.height, 1e-3);
    EXPECT_FLOAT_EQ(Window().LocalRotation(), line.rotation);
    EXPECT_TRUE(Active("_CTNQuiz"));
    EXPECT_TRUE(Active("_CTNHelp"));

    const int wrong = AWrongOne();
    Press("_AnswerOptions" + std::to_string(wrong));
    EXPECT_EQ(Lives(), 4);
    EXPECT_FALSE(On(wrong));
    EXPECT_FLOAT_EQ(Alpha(wrong), GameENL::kOffAlpha);
    // A greyed-out member cannot be picked again.
    Ctrl().UserAnswer(wrong);
    EXPECT_EQ(Lives(), 4);

    Press("_AnswerOptions" + std::to_string(Ctrl()._CorrectChoice));
    EXPECT_EQ(prefs->GetInt("Puzzle_Progress_1", 0), 3);
    // Picks while the window opens out are ignored.
    const int other = (Ctrl()._CorrectChoice + 2) % GameENL::kMembers;
    ASSERT_TRUE(On(other));
    Ctrl().UserAnswer(other);
    EXPECT_EQ(Lives(), 4);
    Seconds(1.1f);
    EXPECT_NEAR(Window().Size().x, Ctrl()._PContainerRect->Size().x, 0.5);
    EXPECT_NEAR(Window().Size().y, Ctrl()._PContainerRect->Size().y, 0.5);
    EXPECT_NEAR(Window().LocalRotation(), 0, 1e-3);
    ASSERT_TRUE(RunUntil([&] { return Active("_CTNCompletion"); }));
    EXPECT_FALSE(Active("_CTNQuiz"));
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(adverts->shown, 1);
    EXPECT_EQ(prefs->GetInt("Puzzle_Progress_1", 0), 3);
}

TEST_F(MemberWindowTest, WideningGrowsByHalfEachTimeUntilTheWholePhotoShows) {
    ASSERT_TRUE(StartArmed(0));
    prefs->SetInt("CashSave", 1000);
    const rt::Vec2 start = Window().Size();
    Ctrl().ClickHelpWiden();
    Ctrl().ClickHelpWiden();
    Seconds(1.1f);
    EXPECT_NEAR(Window().Size().x, start.x * 2.25f, 0.05);
    EXPECT_NEAR(Window().Size().y, start.y * 2.25f, 0.05);
    EXPECT_EQ(Coins(), 1000 - 2 * 35);
    // Once nothing is left to uncover, the help is refused before any coin is charged.
    for (int k = 0; k < 8 && !Ctrl().WindowShowsWholePhoto(); ++k) Ctrl().ClickHelpWiden();
    ASSERT_TRUE(Ctrl().WindowShowsWholePhoto());
    const int coins = Coins();
    const rt::Vec2 size = Ctrl().WindowTargetSize();
    Ctrl().ClickHelpWiden();
    Frames(2);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Ctrl().WindowTargetSize().x, size.x);
}

TEST_F(MemberWindowTest, RemovingTurnsOffWrongMembersOnlyAndStopsBeforeTheRightOne) {
    ASSERT_TRUE(StartArmed(1));
    prefs->SetInt("CashSave", 200);
    for (int k = 1; k <= GameENL::kMembers - 1; ++k) {
        Ctrl().ClickHelpRemove();
        int on = 0;
        for (int i = 0; i < GameENL::kMembers; ++i) on += On(i);
        EXPECT_EQ(on, GameENL::kMembers - k);
        EXPECT_TRUE(On(Ctrl()._CorrectChoice));
    }
    EXPECT_EQ(Coins(), 200 - 6 * 15);
    // Only the right member is left: nothing to remove, nothing to pay.
    Ctrl().ClickHelpRemove();
    EXPECT_EQ(Coins(), 200 - 6 * 15);
    EXPECT_TRUE(On(Ctrl()._CorrectChoice));
    EXPECT_EQ(Lives(), 5);
}

TEST_F(MemberWindowTest, AFailedPhotoStillShowsTheWindowAndTheMembers) {
    Start(4, false);
    ASSERT_TRUE(RunUntil([&] { return alerts->Open() != nullptr; }));
    EXPECT_EQ(alerts->Open()->title, T("Common/ConnectionErrorTitle"));
    EXPECT_TRUE(Ctrl().canAnswer);
    EXPECT_TRUE(Active("_WindowRect"));
    EXPECT_TRUE(Active("_CTNQuiz"));
    EXPECT_FALSE(Active("_LoadingBack"));
}

TEST_F(MemberWindowTest, ALineNamingNoMemberIsAContentErrorNotTheAnswerOfTheStageBefore) {
    const std::filesystem::path tables = dir / "tables";
    std::filesystem::create_directories(tables / "levels");
    std::ofstream(tables / "levels/member_window.txt", std::ios::binary)
        << "KAIRO_ENL000_10_20_200_150_5\nNobody_ENL001_10_20_200_150_5\n";
    App().tablesDir = tables.string();
    WritePhoto("VYRGame/Puzzles/ENL000.jpg", 720, 760);
    Start(0, false);
    ASSERT_TRUE(RunUntil([&] { return Ctrl().canAnswer; }));
    EXPECT_EQ(Ctrl()._CorrectChoice, 0);  // any case of a name matches

    prefs->SetInt("Puzzle_Progress_1", 1);
    Ctrl().CheckCurrentStage(true);
    Frames(2);
    EXPECT_TRUE(Ctrl().StageErrorShown());
    ASSERT_NE(alerts->Open(), nullptr);
    EXPECT_NE(alerts->Open()->message.find("Nobody"), std::string::npos);
    EXPECT_FALSE(Ctrl().canAnswer);
    EXPECT_FALSE(Active("_CTNQuiz"));
}

}  // namespace
