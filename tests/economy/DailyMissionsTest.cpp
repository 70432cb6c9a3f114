/*
 * Tests the daily missions tab: three missions a day, the photo rewards, the weekly challenge, and
 * fetching and saving a photo. Much of the state lives in the preferences, with dates stored as
 * year, month and day, so the tests arrange a day by writing keys and moving the clock. A second
 * tab built on the same preferences acts like a later visit. On each tab PrepareTodayMission comes
 * first, since it loads or renews the day's state that showing, clicking and rewarding then use.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <set>

#include "EconomyFixture.h"
#include "app/AppNet.h"
#include "core/AutoLoadPhoto.h"
#include "core/GameInfo.h"
#include "economy/DailyMissions.h"
#include "economy/EconomyLayouts.h"
#include "runtime/core/Random.h"
#include "runtime/platform/BrowserService.h"
#include "runtime/platform/GalleryService.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {

// Saves nothing; answers with the error the test sets.
class FakeGallery : public rt::GalleryService {
  public:
    // Handed to each completion: left empty it reports success, otherwise a failure.
    std::string error;
    std::vector<std::string> names;
    void SaveSurface(const SDL_Surface*, const std::string& name, Completion done) override {
        names.push_back(name);
        // Answers before returning, so a test can look for the alert straight after the click.
        done(error);
    }
    void SaveTexture(const rt::Texture&, const std::string& name, Completion done) override {
        names.push_back(name);
        done(error);
    }
    void SaveEncoded(const std::vector<std::uint8_t>&, const std::string& name,
                     Completion done) override {
        names.push_back(name);
        done(error);
    }
};

class FakeBrowser : public rt::BrowserService {
  public:
    std::vector<std::string> opened;
    rt::BrowserResult Open(const std::string& url) override {
        opened.push_back(url);
        return {true, ""};
    }
    rt::BrowserResult OpenInApp(const std::string& url) override { return Open(url); }
};

class MissionsTest : public EconomyTest {
  protected:
    // Adds a new tab on each call and leaves earlier ones in the scene, so two tabs can share one
    // set of preferences.
    DailyMissions& Tab() {
        rt::Node& tab = Root().AddUIChild("CTNDailyMissions");
        tab.Stretch(0, 150, 0, 170);
        return BuildDailyMissionsTab(tab);
    }
    // The default tells a key that was never written from one that holds an empty text, as cleared
    // reward slots do.
    std::string Pref(const std::string& key) { return prefs->GetString(key, "<absent>"); }
};

TEST_F(MissionsTest, TheSameThreeMissionsAllDay) {
    DailyMissions& first = Tab();
    first.PrepareTodayMission();
    auto morning = DailyMissions::myMissionGameID;
    // A set drops duplicates, so three entries mean three different games.
    std::set<std::string> distinct(morning.begin(), morning.end());
    EXPECT_EQ(distinct.size(), 3u);
    for (const std::string& m : morning) {
        SCOPED_TRACE(m);
        // An ID is the game type, an underscore and the number within the type: 1_4 is game 4 of
        // type 1.
        EXPECT_TRUE(m.rfind("0_", 0) == 0 || m.rfind("1_", 0) == 0);
    }
    EXPECT_EQ(Pref(DailyMissions::kCreatedKey), "20240310");

    SetNow(23, 59, 0);
    rt::Random::Global().Seed(99);  // a different draw would show if the missions were remade
    DailyMissions& evening = Tab();
    evening.PrepareTodayMission();
    EXPECT_EQ(DailyMissions::myMissionGameID, morning);

    // Only 61 s after the last visit but past midnight: the date decides, not the time that has
    // gone by.
    SetNow(0, 0, 1, 11);
    Tab().PrepareTodayMission();
    EXPECT_EQ(Pref(DailyMissions::kCreatedKey), "20240311");
}

TEST_F(MissionsTest, OnlyGamesThatCanBePlayedAreMissions) {
    // Over many days every mission names a game with a scene of its own, and every such game
    // comes up.
    std::set<std::string> named;
    for (int day = 1; day <= 60; ++day) {
        SetNow(9, 0, 0, day % 28 + 1);
        // The days stay within 1 to 28 and therefore repeat after 28 rounds. Clearing the creation
        // date forces a new draw in each round all the same.
        prefs->SetString(DailyMissions::kCreatedKey, "");
        Tab().PrepareTodayMission();
        for (const std::string& m : DailyMissions::myMissionGameID) {
            // Takes one digit for the type and everything after the underscore for the number, so
            // 0_12 would be type 0, game 12.
            const GameInfo* game =
                game_catalogue::Find(std::stoi(m.substr(0, 1)), std::stoi(m.substr(2)));
            ASSERT_NE(game, nullptr) << m;
            EXPECT_NE(game->build, nullptr) << m << " cannot be played yet";
            named.insert(m);
        }
    }
    size_t playable = 0;
    // A game counts only if it is eligible and has a scene builder. With 180 draws each such game
    // should turn up, so equal counts mean that none is left out.
    for (const GameInfo& g : game_catalogue::Rows()) playable += g.missionEligible && g.build;
    EXPECT_EQ(named.size(), playable);
}

TEST_F(MissionsTest, CompletionIsForTodayOnly) {
    DailyMissions& dm = Tab();
    dm.PrepareTodayMission();
    // Completion is stored as a date, not a flag, so yesterday's entry lapses without being
    // deleted. The key must be spelled exactly as the missions read it.
    prefs->SetString("DM_LastDateCompletedMisisonID_0", "20240309");  // yesterday
    prefs->SetString("DM_LastDateCompletedMisisonID_1", "20240310");
    dm.PrepareTodayMission();
    dm.ShowMissionInfo();
    EXPECT_FALSE(dm.Completed(0));
    EXPECT_TRUE(dm.Completed(1));
    EXPECT_FALSE(dm._DM_cplSigns[0]->ActiveSelf());
    EXPECT_TRUE(dm._DM_MIcon[0]->node().ActiveSelf());
    EXPECT_TRUE(dm._DM_cplSigns[1]->ActiveSelf());
    EXPECT_FALSE(dm._DM_MIcon[1]->node().ActiveSelf());
    // Missions 0 and 2 are still open; only 1 carries today's date.
    EXPECT_EQ(dm.RemainMissionNumb(), 2);
    EXPECT_EQ(dm._DM_MName[0]->GetText(), T("App/GameName_" + DailyMissions::myMissionGameID[0]));
    EXPECT_TRUE(dm._CTNInfo->ActiveSelf());
    EXPECT_FALSE(dm._CTNReward->ActiveSelf());
}

TEST_F(MissionsTest, AnOpenMissionOpensItsGame) {
    DailyMissions& dm = Tab();
    // With today's date already stored, preparing keeps the missions instead of drawing new ones,
    // so the chosen game in slot 2 survives.
    prefs->SetString(DailyMissions::kCreatedKey, "20240310");
    prefs->SetString("DM_GameIDOfMission_2", "1_4");
    dm.PrepareTodayMission();
    dm.ClickBTNMission(2);
    // The chosen game is recorded even though its scene cannot be opened yet.
    EXPECT_EQ(MyVari::_PlayingGameType, 1);
    EXPECT_EQ(MyVari::_PlayingGameID, 4);
    EXPECT_EQ(engine->PendingSceneName(), "");  // GAME_1_4 is not registered in this test
    engine->RegisterScene("GAME_1_4", [](rt::Node&) {});
    dm.ClickBTNMission(2);
    EXPECT_EQ(engine->PendingSceneName(), "GAME_1_4");
}

TEST_F(MissionsTest, RewardsAreHandedOutInOrderAndWrapAfterTheLast) {
    DailyMissions& dm = Tab();
    dm.PrepareTodayMission();
    // The progress is the count of photos handed out. As the photos are numbered from 0, a count
    // of 7 makes RW_007 the next one.
    prefs->SetInt(DailyMissions::kProgressKey, 7);
    dm.GetTheReward(0);
    EXPECT_EQ(dm.RewardLink(0), "RW_007.jpg");
    EXPECT_EQ(dm.CurrentAlternativeLink(), "https://fans.example/rewards/rw-007.html");
    dm.GetTheReward(0);  // the same photo again, nothing more handed out
    EXPECT_EQ(dm.RewardLink(0), "RW_007.jpg");
    EXPECT_EQ(prefs->GetInt(DailyMissions::kProgressKey, -1), 8);

    // The photos run from 000 to 266. After 267 of them the next is 000 again, and the count
    // continues at 1 instead of 268.
    prefs->SetInt(DailyMissions::kProgressKey, 267);  // 267 handed out: the 268th
    dm.GetTheReward(3);
    EXPECT_EQ(dm.RewardLink(3), "RW_000.jpg");
    EXPECT_EQ(Pref("DM_RewardLinkForMission_3"), "RW_000.jpg");
    EXPECT_EQ(prefs->GetInt(DailyMissions::kProgressKey, -1), 1);

    // A new day clears the slots; the alternative addresses stay until reassigned.
    SetNow(9, 0, 0, 11);
    dm.PrepareTodayMission();
    EXPECT_EQ(dm.RewardLink(3), "");
    EXPECT_EQ(Pref("DM_RewardLinkForMission_3"), "");
    EXPECT_EQ(Pref("DM_RewardAlternativeLink_3"), "https://fans.example/rewards/rw-000.html");
}

TEST_F(MissionsTest, TheWeeklyOrderIsMadeOnceAndNeverGivesADayItsOwnNumber) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        rt::Random::Global().Seed(seed);
        // With an order still stored, the new seed would have no effect.
        prefs->DeleteKey(DailyMissions::kOrderKey);
        std::vector<int> order = DailyMissions::WeeklyOrder();
        ASSERT_EQ(order.size(), 7u);
        // Weekdays count from Sunday as 0. The position is the weekday and the value its
        // challenge, and the two must differ on each day.
        for (int d = 0; d < 7; ++d) EXPECT_NE(order[d], d) << "seed " << seed;
        EXPECT_NE(DailyMissions::TodayChallengeScene(), "WeeklyChallenge_0");  // a Sunday
    }
    std::string stored = Pref(DailyMissions::kOrderKey);
    // Seven digits and six underscores.
    EXPECT_EQ(stored.size(), 13u);  // "3_6_0_5_1_4_2"
    std::string sunday = DailyMissions::TodayChallengeScene();
    // The same weekday a week later must give the same scene, read from the stored order and not
    // drawn anew.
    SetNow(12, 0, 0, 17);  // next Sunday
    EXPECT_EQ(DailyMissions::TodayChallengeScene(), sunday);
    EXPECT_EQ(Pref(DailyMissions::kOrderKey), stored);

    prefs->SetString(DailyMissions::kOrderKey, "1_2_3");  // damaged: made again, not read past
    EXPECT_EQ(DailyMissions::WeeklyOrder().size(), 7u);
}

TEST_F(MissionsTest, ACompletedChallengeShowsItsRewardInstead) {
    DailyMissions& dm = Tab();
    dm.PrepareTodayMission();
    std::string scene = DailyMissions::TodayChallengeScene();
    // The order is random, so the test asks for today's scene first and registers that name; the
    // click can then open it.
    engine->RegisterScene(scene, [](rt::Node&) {});
    dm.ShowMissionInfo();
    EXPECT_TRUE(dm._CL_WeekDayName->node().ActiveSelf());
    EXPECT_EQ(dm._CL_WeekDayName->GetText(), "Sunday");
    dm.ClickBTNChallenge();
    EXPECT_EQ(engine->PendingSceneName(), scene);
    // Loading another scene clears the pending one, so the empty name checked below tells only
    // about the second click.
    engine->LoadSceneNow("Empty");

    DailyMissions& after = Tab();
    prefs->SetString(DailyMissions::kChallengeDoneKey, "20240310");
    after.PrepareTodayMission();
    after.ShowMissionInfo();
    EXPECT_FALSE(after._CL_WeekDayName->node().ActiveSelf());
    EXPECT_TRUE(after._CL_cplcon->ActiveSelf());
    after.ClickBTNChallenge();
    EXPECT_EQ(engine->PendingSceneName(), "");
    EXPECT_TRUE(after._CTNReward->ActiveSelf());
    // Slots 0 to 2 belong to the missions and slot 3 to the challenge. It is the first reward in
    // this test, hence photo 000.
    EXPECT_EQ(after.RewardLink(3), "RW_000.jpg");
}

TEST_F(MissionsTest, AMissingPhotoShowsTheDownloadErrorDialog) {
    // No picture was put into this directory, so the fetch is bound to fail.
    AppNet net(*engine, dir.Path());
    DailyMissions& dm = Tab();
    dm.PrepareTodayMission();
    dm.GetTheReward(1);
    EXPECT_TRUE(dm._CTNReward->ActiveSelf());
    EXPECT_FALSE(dm._BTNSave->ActiveSelf());
    // The failure arrives in a later frame. The limit of 30 makes a missing alert fail the test
    // instead of hanging it.
    for (int i = 0; i < 30 && !alerts->Open(); ++i) Frames(1);
    ASSERT_NE(alerts->Open(), nullptr);
    EXPECT_EQ(alerts->Open()->title, "Connection error");
    EXPECT_EQ(alerts->Open()->buttons, (std::vector<std::string>{"Try again", "Quit"}));
    // Button 0 leads back to the mission list, where the reward can be asked for again; button 1
    // leaves for Home.
    alerts->Answer(0);
    EXPECT_TRUE(dm._CTNInfo->ActiveSelf());
    EXPECT_FALSE(dm._CTNReward->ActiveSelf());

    dm.GetTheReward(1);
    for (int i = 0; i < 30 && !alerts->Open(); ++i) Frames(1);
    alerts->Answer(1);
    EXPECT_EQ(engine->PendingSceneName(), "Home");
}

TEST_F(MissionsTest, AFetchedPhotoShowsWithItsSaveButton) {
    // The reward is fetched in two steps (its address, then the picture) from the bucket.
    std::filesystem::create_directories(dir / "VYRGame/Reward");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0xFF3366CC);
    // The first reward handed out is RW_000, so the picture needs this name to be found.
    ASSERT_EQ(IMG_SaveJPG(s, (dir / "VYRGame/Reward/RW_000.jpg").c_str(), 90), 0);
    SDL_FreeSurface(s);

    // Destroys the old engine first; assigning the new one directly would create it while the old
    // one was still alive.
    engine.reset();
    rt::EngineConfig cfg;
    cfg.headless = true;
    cfg.width = 720;
    cfg.height = 1280;
    engine = std::make_unique<rt::Engine>(cfg);  // with a renderer: pictures can be decoded
    engine->RegisterScene("Empty", [](rt::Node&) {});
    engine->LoadSceneNow("Empty");
    AppNet net(*engine, dir.Path());
    DailyMissions& dm = Tab();
    dm.PrepareTodayMission();
    dm.GetTheReward(0);
    // Waits at most 500 rounds, about 2.5 s of delay. Without the delay the frames could run out
    // before the worker has read the picture.
    for (int i = 0; i < 500 && !dm._BTNSave->ActiveSelf(); ++i) {
        Frames(1);
        SDL_Delay(5);  // the picture is read on a worker thread
    }
    EXPECT_TRUE(dm._BTNSave->ActiveSelf());
    ASSERT_NE(dm._ATL->theTexture2D, nullptr);
    EXPECT_EQ(dm._ATL->theTexture2D->Width(), 40);
    // Fitted into the 600 x 600 frame: 2:1 becomes 600 x 300.
    rt::Vec2 size = dm._ATL->thePhoto->node().Size();
    EXPECT_FLOAT_EQ(size.x, 600);
    EXPECT_FLOAT_EQ(size.y, 300);
    EXPECT_EQ(alerts->Open(), nullptr);

    // Saving: a success says so; a failure sends the user to the photo's web page instead.
    auto gallery = std::make_unique<FakeGallery>();
    // The raw pointer is taken before ownership moves to the platform, and stays valid only as
    // long as the platform keeps the fake.
    FakeGallery* g = gallery.get();
    rt::Platform::Get().SetGallery(std::move(gallery));
    auto browser = std::make_unique<FakeBrowser>();
    FakeBrowser* b = browser.get();
    rt::Platform::Get().SetBrowser(std::move(browser));
    dm.ClickSaveThePhoto();
    ASSERT_EQ(g->names.size(), 1u);
    // Searching backwards from position 0 can only match a prefix, so the rest of the name is left
    // open.
    EXPECT_EQ(g->names[0].rfind("VYR Mission Reward ", 0), 0u) << g->names[0];
    ASSERT_NE(alerts->Open(), nullptr);
    EXPECT_EQ(alerts->Open()->message, T("Common/SavePhotoSuccess"));
    // The alert has to be closed here, or the check after the failed save would find this one
    // still open.
    alerts->Answer(0);
    g->error = "no space left";
    dm.ClickSaveThePhoto();
    EXPECT_EQ(alerts->Open(), nullptr);
    EXPECT_EQ(b->opened, (std::vector<std::string>{"https://fans.example/rewards/rw-000.html"}));
}

TEST(RewardLinks, OneAddressPerLineWithTheSitePrefix) {
    // An empty line keeps its place, so later links keep their index. The site is put in wherever
    // it is named, twice in the third line, and the last line needs no line end.
    auto links = DailyMissions::ParseRewardLinks("{SITE}/a.html\r\n\r\nx{SITE}y{SITE}\nlast",
                                                 "https://s.example");
    ASSERT_EQ(links.size(), 4u);
    EXPECT_EQ(links[0], "https://s.example/a.html");
    EXPECT_EQ(links[1], "");
    EXPECT_EQ(links[2], "xhttps://s.exampleyhttps://s.example");
    EXPECT_EQ(links[3], "last");
}

}  // namespace
