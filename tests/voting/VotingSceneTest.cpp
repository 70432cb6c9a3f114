// The voting scene driven as a player would: the app's overlay, network and embedded database
// on a content root of the test's own (the whole-app fixture of the puzzle tests).
#include <set>
#include <string>
#include <vector>

#include "core/AutoLoadPhoto.h"
#include "core/MyConstant.h"
#include "runtime/net/RestTreeDatabase.h"
#include "runtime/net/SqliteTreeDatabase.h"
#include "runtime/net/TreeDatabase.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Text.h"
#include "tests/games/puzzle/PuzzleFixture.h"
#include "tests/runtime/net/NetTestSupport.h"
#include "voting/VTChartItem.h"
#include "voting/VTControl.h"

using nlohmann::json;

class VotingSceneTest : public puzzletest::PuzzleTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PuzzleTest::SetUp());
        ASSERT_TRUE(MyConstant::LoadTables(App().tablesDir));
    }
    // The engine again, with an offscreen renderer, for tests whose photos are decoded into
    // textures (it draws every frame, so only those tests pay for it).
    void UseRenderer() {
        net.reset();
        engine.reset();
        MakeEngine(true);
        AttachToEngine();
        net = std::make_unique<AppNet>(*engine, content);
        RegisterAppScenes(*engine, -1);
    }
    void OpenVoting() {
        engine->LoadSceneNow("Home");
        Frames(4);
        engine->LoadSceneNow("VotingTournament");
        Frames(4);
        ASSERT_TRUE(Active("_MainMenu"));
    }
    VTControl& Ctrl() { return Find<VTControl>(); }
    rt::TreeDatabase& Db() { return net->Database(); }
    void Seed(const std::string& path, json children) {
        auto t = Db().UpdateChildren(path, std::move(children));
        ASSERT_TRUE(RunUntil([&] { return t.IsCompleted(); }, 10));
        ASSERT_TRUE(t.IsSucceeded()) << t.Error();
    }
    json Read(const std::string& path) {
        auto t = Db().ReadOnce(path);
        EXPECT_TRUE(RunUntil([&] { return t.IsCompleted(); }, 10));
        return t.Result().value_or(json());
    }
    // Starts a tournament from the open dialog and waits out the first round's banner.
    void Start() {
        ASSERT_NO_FATAL_FAILURE(Press("CallTheVoting"));
        Seconds(1.1f);
        ASSERT_FALSE(Active("_VTIntroText"));
    }
    // Picks side 0 (or 1 when alternate and the match number is odd) until the result shows.
    // Frames of `step` seconds: a test that draws every frame takes longer ones.
    void PlayToTheEnd(bool alternate = false, float step = kStep) {
        for (int guard = 0; guard < 400 && !Active("_CTNResult"); ++guard) {
            if (Ctrl().canClickVote) {
                Ctrl().UserPickAnParticipant(alternate ? int(Ctrl()._Record.size() % 2) : 0);
                Frames(int(0.7f / step + 0.5f), step);
            } else {
                Frames(2, step);
            }
        }
        ASSERT_TRUE(Active("_CTNResult"));
    }
    // Publishes member m's list of n photos at version 1, announced in the database.
    void PublishPhotos(int m, int n) {
        std::string list;
        for (int i = 0; i < n; ++i) {
            std::string rel = "VYRGame/VotingTournament/Photos/M" + std::to_string(m) + "_" +
                              std::to_string(i) + ".jpg";
            WritePhoto(rel, 60, 90);
            list += rel + "\n";
        }
        WriteBytes("VYRGame/VotingTournament/Voting_Mem" + std::to_string(m) + "_1.txt", list);
        Seed("VYR_Voting", {{"PhotoListFile" + std::to_string(m), 1}});
    }
};

TEST_F(VotingSceneTest, ASongTournamentFromDrawToUpload) {
    ASSERT_NO_FATAL_FAILURE(OpenVoting());
    ASSERT_NO_FATAL_FAILURE(Press("PickedDiscography_0"));
    ASSERT_TRUE(Active("_DialogPick"));
    ASSERT_NO_FATAL_FAILURE(Press("CallTheVoting"));
    Frames(20);
    EXPECT_TRUE(Active("_VTIntroText"));
    EXPECT_EQ(Named("TxtIntro").Get<rt::Text>()->GetText(), "FIRST ROUND");
    Seconds(1.0f);
    EXPECT_FALSE(Active("_VTIntroText"));

    VTControl& c = Ctrl();
    std::set<int> ids;
    for (const auto& e : c._AllParti) ids.insert(e->myVotingID);
    EXPECT_EQ(ids.size(), 16u);

    // A song match takes a pick at once; a second tap during the animation does nothing.
    ASSERT_TRUE(c.canClickVote);
    c.UserPickAnParticipant(0);
    c.UserPickAnParticipant(1);
    Seconds(0.7f);
    EXPECT_EQ(c._Record.size(), 1u);
    for (int i = 0; i < 2; ++i) {
        c.UserPickAnParticipant(1);
        Seconds(0.7f);
    }
    EXPECT_FLOAT_EQ(c._VTProgress->Value(), 0.375f);

    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(true));
    ASSERT_EQ(c._Record.size(), 15u);
    EXPECT_FALSE(c._VTProgress->node().ActiveInHierarchy());
    // Rounds of 8, 4, 2, 1: the winners of matches 0 and 1 meet in match 0 of the next round.
    auto winner = [&](size_t k) { return c._Record[k][size_t(c._Record[k][2])]; };
    EXPECT_EQ(c._Record[8][0], winner(0));
    EXPECT_EQ(c._Record[8][1], winner(1));
    EXPECT_EQ(c._Record[12][0], winner(8));
    EXPECT_EQ(c._Record[14][1], winner(13));
    // The bracket: the final on top, the first round at the bottom.
    rt::Node& bracket = Named("_ResContentContainer");
    ASSERT_EQ(bracket.ChildCount(), 4u);
    EXPECT_EQ(bracket.Child(0)->Name(), "Final");
    EXPECT_EQ(bracket.Child(3)->Name(), "First Round");

    ASSERT_TRUE(RunUntil([&] { return !c.IsUploading(); }, 10));
    json node = Read("VYR_Voting/Best_Song_202503");
    ASSERT_EQ(node.size(), 16u);
    for (int id : ids) {
        ASSERT_TRUE(node.contains(std::to_string(id))) << id;
        EXPECT_TRUE(node[std::to_string(id)].is_number_integer());
    }
    Frames(2);  // the advert follows the upload by a frame
    EXPECT_GE(adverts->shown, 1);

    // A new tournament starts again from an empty record and a fresh draw.
    ASSERT_NO_FATAL_FAILURE(Press("ClickNewTournament"));
    Seconds(1.1f);
    EXPECT_TRUE(c._Record.empty());
    EXPECT_EQ(c.currentRound, 1);
}

TEST_F(VotingSceneTest, AFailedUploadOffersTryAgainOrSkip) {
    ASSERT_NO_FATAL_FAILURE(OpenVoting());
    net->UseDatabase(std::make_unique<rt::RestTreeDatabase>(
        net->Http(), rt::RestTreeDatabase::Settings{
                         .root = "http://127.0.0.1:" + std::to_string(nettest::UnusedPort())}));
    ASSERT_NO_FATAL_FAILURE(Press("PickedDiscography_0"));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
    ASSERT_TRUE(RunUntil([&] { return alerts->Open() != nullptr; }, 10));
    EXPECT_EQ(alerts->Open()->title, "Connection Error");
    EXPECT_EQ(alerts->Open()->buttons, (std::vector<std::string>{"Try again", "Skip"}));
    EXPECT_FALSE(Active("_UploadingVotes"));
    EXPECT_TRUE(Active("_CTNResult"));
    // The record waits for its upload: no new draw meanwhile.
    Ctrl().CallTheVoting(true);
    EXPECT_EQ(Ctrl()._Record.size(), 15u);

    // The network is back: "Try again" sends the same tournament.
    net->UseDatabase(std::make_unique<rt::SqliteTreeDatabase>(dir / "tree.sqlite"));
    alerts->Answer(0);
    ASSERT_TRUE(RunUntil([&] { return !Ctrl().IsUploading(); }, 10));
    EXPECT_EQ(Read("VYR_Voting/Best_Song_202503").size(), 16u);
    EXPECT_EQ(alerts->Open(), nullptr);
}

TEST_F(VotingSceneTest, TheChartShowsTheTopTwentyHighestFirst) {
    ASSERT_NO_FATAL_FAILURE(OpenVoting());
    ASSERT_NO_FATAL_FAILURE(Press("PickedDiscography_0"));
    // No votes this month: "EMPTY" and the menu.
    ASSERT_NO_FATAL_FAILURE(Press("ClickViewChart"));
    ASSERT_TRUE(RunUntil([&] { return alerts->Open() != nullptr; }, 10));
    EXPECT_EQ(alerts->Open()->title, "EMPTY");
    EXPECT_EQ(alerts->Open()->message, T("Voting/NoVote"));
    alerts->Answer(0);
    EXPECT_TRUE(Active("_MainMenu"));

    Seed("VYR_Voting/Best_Song_202503", {{"4", 1480},
                                         {"9", 1530},
                                         {"2", 1510},
                                         {"0", 1495},
                                         {"7", 1500},
                                         {"junk", 1900},
                                         {"500", 1800}});
    ASSERT_NO_FATAL_FAILURE(Press("PickedDiscography_0"));
    ASSERT_NO_FATAL_FAILURE(Press("ClickViewChart"));
    ASSERT_TRUE(RunUntil([&] { return !Active("_Loading"); }, 10));
    ASSERT_TRUE(Active("_CTNChart"));
    const int order[] = {9, 2, 7, 0, 4};
    for (int p = 0; p < 5; ++p) {
        rt::Node& item = Named("POSITION " + std::to_string(p));
        ASSERT_TRUE(item.ActiveInHierarchy()) << p;
        auto* ci = item.Get<VTChartItem>();
        EXPECT_EQ(item.SiblingIndex(), p);
        EXPECT_EQ(ci->_PosiMusic->GetText(), std::to_string(p + 1));
        EXPECT_EQ(ci->_TxtSongName->GetText(), MyConstant::_LIBofSONG[size_t(order[p])]);
    }
    EXPECT_FALSE(Active("POSITION 5"));

    json many = json::object();
    for (int id = 10; id < 40; ++id) many[std::to_string(id)] = 1600 + id;
    Seed("VYR_Voting/Best_Song_202503", many);
    ASSERT_NO_FATAL_FAILURE(Press("ShowTheMainMenu"));
    ASSERT_NO_FATAL_FAILURE(Press("PickedDiscography_0"));
    ASSERT_NO_FATAL_FAILURE(Press("ClickViewChart"));
    ASSERT_TRUE(RunUntil([&] { return !Active("_Loading"); }, 10));
    EXPECT_TRUE(Active("POSITION 19"));
    EXPECT_EQ(Named("POSITION 0").Get<VTChartItem>()->_TxtSongName->GetText(),
              MyConstant::_LIBofSONG[39]);
    EXPECT_EQ(Named("POSITION 19").Get<VTChartItem>()->_TxtSongName->GetText(),
              MyConstant::_LIBofSONG[20]);
}

TEST_F(VotingSceneTest, AMemberListTooShortForADrawCannotStart) {
    ASSERT_NO_FATAL_FAILURE(OpenVoting());
    ASSERT_NO_FATAL_FAILURE(PublishPhotos(2, 10));
    ASSERT_NO_FATAL_FAILURE(Press("PickedBestPhoto_2"));
    ASSERT_TRUE(RunUntil([&] { return Active("_DialogPick"); }, 10));
    EXPECT_EQ(prefs->GetString("Voting_VersionDownloadedList_2", ""), "1");
    rt::Node& start = Named("CallTheVoting");
    EXPECT_FALSE(start.Get<rt::Button>()->IsInteractable());
    EXPECT_EQ(start.Find("Text")->Get<rt::Text>()->GetText(), T("Voting/TooFewEntries"));
    Ctrl().CallTheVoting(true);
    Frames(5);
    EXPECT_FALSE(Active("_CTNTournament"));
}

TEST_F(VotingSceneTest, PhotoMatchesWaitForBothPicturesAndAChartPhotoSavesForFiveCoins) {
    prefs->SetInt("CashSave", 12);
    UseRenderer();
    ASSERT_NO_FATAL_FAILURE(OpenVoting());
    ASSERT_NO_FATAL_FAILURE(PublishPhotos(0, 20));
    ASSERT_NO_FATAL_FAILURE(Press("PickedBestPhoto_0"));
    ASSERT_TRUE(RunUntil([&] { return Active("_DialogPick"); }, 10));
    ASSERT_NO_FATAL_FAILURE(Press("CallTheVoting"));
    ASSERT_TRUE(RunFramesUntil([&] { return Active("_VTPhoto"); }, 200));
    VTControl& c = Ctrl();
    // Before both pictures are on screen a tap does nothing.
    c.UserPickAnParticipant(0);
    EXPECT_TRUE(c._Record.empty());
    ASSERT_TRUE(RunUntil([&] { return c.canClickVote; }, 10));
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(false, 0.1f));
    ASSERT_TRUE(RunUntil([&] { return !c.IsUploading(); }, 10));
    EXPECT_EQ(Read("VYR_Voting/Best_Photo_0_202503").size(), 16u);

    ASSERT_NO_FATAL_FAILURE(Press("ClickViewChart"));
    ASSERT_TRUE(RunUntil([&] { return !Active("_Loading"); }, 10));
    auto* thumb = Named("POSITION 0").Get<VTChartItem>()->_PhotoThumb;
    ASSERT_TRUE(RunUntil([&] { return thumb->theTexture2D != nullptr; }, 10));
    ASSERT_NO_FATAL_FAILURE(Press("ViewFullPhoto"));
    ASSERT_TRUE(Active("_CTNFullPhoto"));

    ASSERT_NO_FATAL_FAILURE(Press("ClickSaveThePhoto"));
    EXPECT_EQ(Coins(), 7);
    ASSERT_EQ(gallery->names.size(), 1u);
    EXPECT_EQ(gallery->names[0], "VYR" + MyConstant::_Members[0]);
    EXPECT_EQ(alerts->Open()->title, T("Common/Successful"));
    alerts->Answer(0);

    // A save that fails gives the coins back.
    gallery->error = "disk full";
    ASSERT_NO_FATAL_FAILURE(Press("ClickSaveThePhoto"));
    EXPECT_EQ(Coins(), 7);
    EXPECT_EQ(alerts->Open()->title, T("Common/Error"));
    alerts->Answer(0);
    ASSERT_NO_FATAL_FAILURE(Press("ClickCloseFullPhoto"));
    EXPECT_FALSE(Active("_CTNFullPhoto"));
}
