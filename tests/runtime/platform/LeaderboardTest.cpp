/*
 * Checks that local leaderboards keep the highest score per board in a file, survive a damaged
 * file and list their scores on a screen. Persistence is tested by opening a second object on the
 * same temporary folder, so what it reports can only have come from disk. The screen test hands
 * its boards to the platform and drives the panel through the script driver.
 */
#include <fstream>

#include "PlatformFixture.h"
#include "runtime/platform/LocalLeaderboards.h"

using namespace rt;
namespace fs = std::filesystem;

class LeaderboardTest : public PlatformTest {
  protected:
    TempDir dir;
};

TEST_F(LeaderboardTest, KeepsTheBestPerBoardAcrossRuns) {
    {
        LocalLeaderboards boards(dir.Path());
        EXPECT_FALSE(boards.Best("Leaderboard_0_0"));
        boards.ReportScore("Leaderboard_0_0", 120);
        boards.ReportScore("Leaderboard_0_0", 80);  // lower: kept out
        boards.ReportScore("Leaderboard_0_0", 120);
        // A negative first score must not stop a later, higher one from being kept.
        boards.ReportScore("Leaderboard_1_6", -5);
        boards.ReportScore("Leaderboard_1_6", 7);
        EXPECT_EQ(boards.Best("Leaderboard_0_0"), 120);
        EXPECT_EQ(boards.Best("Leaderboard_1_6"), 7);
    }
    LocalLeaderboards again(dir.Path());
    EXPECT_EQ(again.Best("Leaderboard_0_0"), 120);
    EXPECT_EQ(again.Best("Leaderboard_1_6"), 7);
    again.ReportScore("Leaderboard_0_0", 121);
    // The temporary object reads the file while `again` is still alive, so the score must be
    // written when it is reported, not when the object is destroyed.
    EXPECT_EQ(LocalLeaderboards(dir.Path()).Best("Leaderboard_0_0"), 121);
    EXPECT_FALSE(fs::exists(again.FilePath() + ".tmp"));
}

TEST_F(LeaderboardTest, UnreadableFileIsMovedAsideNotOverwritten) {
    fs::path file = fs::path(dir.Path()) / LocalLeaderboards::kFileName;
    // Broken JSON, valid JSON that is not an object, and an object whose score is not a number are
    // all treated as unreadable.
    for (const char* content : {"{not json", "[1,2]", "{\"Leaderboard_0_0\": \"lots\"}"}) {
        // The folder is emptied on each round so that the count of files moved aside starts at
        // zero.
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        std::ofstream(file) << content;
        LocalLeaderboards boards(dir.Path());
        EXPECT_TRUE(boards.Scores().empty()) << content;
        EXPECT_FALSE(fs::exists(file)) << content;
        int aside = 0;
        for (auto& e : fs::directory_iterator(dir.Path()))
            aside += e.path().filename().string().rfind("leaderboards.json.corrupt-", 0) == 0;
        EXPECT_EQ(aside, 1) << content;
        // After the damaged file has been moved away, a new score must still reach a fresh file
        // under the usual name.
        boards.ReportScore("Leaderboard_0_1", 3);
        EXPECT_EQ(LocalLeaderboards(dir.Path()).Best("Leaderboard_0_1"), 3);
    }
}

TEST_F(LeaderboardTest, ScreenListsTheBestScoresAndCloses) {
    auto boards = std::make_unique<LocalLeaderboards>(dir.Path());
    boards->ReportScore("Leaderboard_0_0", 42);
    boards->ReportScore("Leaderboard_1_2", 9000);
    // Taken before the move below, because the platform then owns the object and the local pointer
    // is null. The reference holds until the platform's leaderboards are replaced, which TearDown
    // does before the temporary folder goes.
    LocalLeaderboards& b = *boards;
    Platform::Get().SetLeaderboards(std::move(boards));

    bool signedIn = false;
    b.SignIn([&](bool ok) { signedIn = ok; });
    // Sign-in answers in a later frame, not inside the call.
    EXPECT_FALSE(signedIn);
    Frames(1);
    EXPECT_TRUE(signedIn);
    EXPECT_TRUE(b.IsSignedIn());

    int closed = 0;
    Platform::Get().Leaderboards().ShowLeaderboard("Leaderboard_1_2", [&] { ++closed; });
    Frames(1);
    EXPECT_TRUE(Active("_Leaderboard"));
    Do("expect-text Leaderboard_0_0");
    Do("expect-text 9000");
    Do("expect-text 42");
    Node* first = engine->FindActiveNode("TxtBoardId");  // the requested board comes first
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Get<Text>()->GetText(), "Leaderboard_1_2");
    Do("press LeaderboardCloseBTN");
    EXPECT_FALSE(Active("_Leaderboard"));
    EXPECT_EQ(closed, 1);
}
