// The home menu: the pop-up cadence over many openings, and what each game card shows.
#include <climits>

#include <chrono>
#include <thread>

#include "app/fanzone/FanPageControl.h"
#include "app/home/HOME.h"
#include "app/home/HomeGameItem.h"
#include "app/overlay/GlobaCanvas.h"
#include "app/ui/AppLook.h"
#include "app/ui/AppWidgets.h"
#include "core/GameInfo.h"
#include "core/MyConstant.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/render/Graphic.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/app/AppFixture.h"

namespace {

class HomeTest : public AppTest {
  protected:
    void OpenHome() {
        engine->LoadSceneNow("Home");
        Frames(4);
    }
    HOME& Home() { return *engine->FindNode("Canvas")->Get<HOME>(); }
    // A card, after its tab has been shown (a tab's cards are built when it is first shown).
    HomeGameItem& Item(const std::string& name) {
        rt::Node* n = engine->FindNode(name);
        if (!n) {
            ADD_FAILURE() << "no card " << name;
            static HomeGameItem none;
            return none;
        }
        return *n->Get<HomeGameItem>();
    }
    void ShowAllGameTabs() {
        for (int type = 0; type < 4; ++type) Home().ShowTheFeatureMenu(HOME::kFirstGamesTab + type);
    }
};

TEST_F(HomeTest, ATabIsBuiltWhenFirstShownAndOnlyTheSpinnerShowsBeforeTheMenuIsReady) {
    engine->LoadSceneNow("Home");
    // Built, not yet updated (a frame drawn now, as a screenshot right after the load is):
    // the spinner alone, not every tab on top of the others.
    EXPECT_TRUE(Active("_Loading"));
    EXPECT_FALSE(Active("_CTNMainMenu"));
    for (int tab = 0; tab < 6; ++tab) EXPECT_FALSE(Active("_CTNFeatures" + std::to_string(tab)));
    Frames(4);
    EXPECT_TRUE(Active("_CTNMainMenu"));
    EXPECT_FALSE(Active("_Loading"));
    // Only the tab it opened on has content; the others are built when first shown.
    EXPECT_EQ(engine->FindNode("_GI_Art0"), nullptr);
    EXPECT_EQ(engine->FindNode("PickAWebtoon0"), nullptr);
    Home().ShowTheFeatureMenu(HOME::kFirstGamesTab + 1);
    EXPECT_TRUE(Active("_GI_Art0"));
    EXPECT_EQ(engine->FindNode("PickAWebtoon0"), nullptr);
    const size_t cards = Home()._GI_Art.size();
    EXPECT_EQ(cards, game_catalogue::OfType(GameType::Art).size());
    // Shown again later: the same cards, not a second set.
    Home().ShowTheFeatureMenu(5);
    EXPECT_TRUE(Active("PickAWebtoon0"));
    EXPECT_FALSE(Active("_GI_Art0"));
    Home().ShowTheFeatureMenu(HOME::kFirstGamesTab + 1);
    EXPECT_EQ(Home()._GI_Art.size(), cards);
}

TEST_F(HomeTest, PopUpsComeOnTheirOpeningsOnly) {
    OpenHome();
    ASSERT_NE(GlobaCanvas::Instance(), nullptr);
    HOME& home = *engine->FindNode("Canvas")->Get<HOME>();
    // The first opening above found no count and stored 1; play the next 89.
    std::string seen;
    for (int opening = 2; opening <= 90; ++opening) {
        GlobaCanvas::Instance()->ClickClosePopUp();
        home.CheckShowPopUp();
        if (Active("_PopUp_Ads")) seen += " ads@" + std::to_string(opening);
        if (Active("_PopUp_Share")) seen += " share@" + std::to_string(opening);
    }
    EXPECT_EQ(seen, " ads@4 share@11 share@26 ads@31 share@51 ads@81");
    EXPECT_EQ(FlushedInt("OPEN_HOME_COUNT", 0), 90);
}

TEST_F(HomeTest, CardsShowStarsForActionAndArtPercentForPuzzleNothingForMulti) {
    prefs->SetInt("BEST_STAR_0_1", 2);
    prefs->SetInt("BEST_STAR_1_6", 3);
    prefs->SetInt("Puzzle_Progress_6", 63);
    OpenHome();
    ShowAllGameTabs();
    auto starColours = [](HomeGameItem& item) {
        std::string s;
        for (rt::Graphic* g : item._GStars) s += g->color == item._CLForStars[1] ? '*' : '.';
        return s;
    };
    EXPECT_EQ(starColours(Item("_GI_ACtion0")), "...");
    EXPECT_EQ(starColours(Item("_GI_ACtion1")), "**.");
    EXPECT_EQ(starColours(Item("_GI_Art6")), "***");
    EXPECT_TRUE(Item("_GI_Art6")._CTNStars->ActiveSelf());

    HomeGameItem& jigsaw = Item("_GI_Puzzle6");
    EXPECT_FALSE(jigsaw._CTNStars->ActiveSelf());
    EXPECT_EQ(jigsaw._TxtPuzzleProgress->GetText(), "50%");
    EXPECT_EQ(Item("_GI_Puzzle0")._TxtPuzzleProgress->GetText(), "0%");

    HomeGameItem& multi = Item("_GI_Multi2");
    EXPECT_FALSE(multi._CTNStars->ActiveSelf());
    EXPECT_FALSE(multi._TxtPuzzleProgress->node().ActiveSelf());
}

TEST_F(HomeTest, StoredValuesOutOfRangeShowWithinTheirRange) {
    // An edited or damaged store: far too much progress, negative progress, a star count out
    // of range, an opening count at the int maximum.
    prefs->SetInt("Puzzle_Progress_6", 30'000'000);
    prefs->SetInt("Puzzle_Progress_0", -7);
    prefs->SetInt("BEST_STAR_0_1", -4);
    prefs->SetInt("BEST_STAR_1_6", 1'000'000);
    prefs->SetInt("OPEN_HOME_COUNT", INT_MAX);
    OpenHome();
    ShowAllGameTabs();
    EXPECT_EQ(Item("_GI_Puzzle6")._TxtPuzzleProgress->GetText(), "100%");
    EXPECT_EQ(Item("_GI_Puzzle0")._TxtPuzzleProgress->GetText(), "0%");
    auto stars = [](HomeGameItem& item) {
        int n = 0;
        for (rt::Graphic* g : item._GStars) n += g->color == item._CLForStars[1];
        return n;
    };
    EXPECT_EQ(stars(Item("_GI_ACtion1")), 0);
    EXPECT_EQ(stars(Item("_GI_Art6")), 3);
    int count = FlushedInt("OPEN_HOME_COUNT", 0);
    EXPECT_GT(count, 0);
    EXPECT_FALSE(Active("_PopUp_Ads") || Active("_PopUp_Share"));
}

TEST_F(HomeTest, AGameCardOpensItsSceneAndItsHomeControlLeadsBack) {
    OpenHome();
    ShowAllGameTabs();
    Item("_GI_Multi1").PickMe();
    Frames(2);
    EXPECT_EQ(engine->ActiveSceneName(), "GAME_3_1");
    EXPECT_EQ(MyVari::_PlayingGameType, 3);
    EXPECT_EQ(MyVari::_PlayingGameID, 1);
    // A two-player game keeps the overlay's buttons hidden and has its own way home.
    EXPECT_FALSE(Active("_BackHomeBTN"));
    rt::Node* home = engine->FindActiveNode("BtnHome");
    ASSERT_NE(home, nullptr);
    home->Get<rt::Button>()->Click();
    Frames(1);
    // Home is built at the end of that frame: before its first update only the spinner shows.
    EXPECT_EQ(engine->ActiveSceneName(), "Home");
    EXPECT_TRUE(Active("_Loading"));
    EXPECT_FALSE(Active("_CTNMainMenu"));
    Frames(3);
    EXPECT_TRUE(Active("_CTNMainMenu"));
}

TEST_F(HomeTest, ChoosingTheStoredLanguageDoesNothing) {
    OpenHome();
    HOME& home = *engine->FindNode("Canvas")->Get<HOME>();
    home.ChangeLanguage(0);  // no key: English counts as stored
    Frames(2);
    EXPECT_EQ(engine->ActiveSceneName(), "Home");
    EXPECT_FALSE(prefs->HasKey("LanguagePicked"));
    home.ChangeLanguage(7);
    Frames(2);
    EXPECT_EQ(engine->ActiveSceneName(), "_INIT");
    EXPECT_EQ(FlushedInt("LanguagePicked", -1), 7);
}

}  // namespace

TEST_F(AppTest, PlaceholdersFillOnlyScenesNobodyRegistered) {
    bool real = false;
    engine->RegisterScene("GAME_0_0", [&real](rt::Node&) { real = true; });
    RegisterPlaceholderScenes(*engine);
    engine->LoadSceneNow("GAME_0_0");
    EXPECT_TRUE(real);
    for (const char* name : {"GAME_3_2", "WeeklyChallenge_6", "Unlock-Era", "DAVU_Webtoon",
                             "VotingTournament", "DAVU_Gallery", "DAVU_Horoscope"})
        EXPECT_TRUE(engine->HasScene(name)) << name;
}

TEST_F(HomeTest, TheSongPagePlaysAPickedSongAndStopsItOnASecondTap) {
    ASSERT_TRUE(MyConstant::LoadTables(App().tablesDir));
    engine->LoadSceneNow("FanSongs");
    Frames(2);
    auto& page = Find<FanPageControl>();
    ASSERT_EQ(page._SongRows.size(), size_t(MyConstant::kSongCount));
    Press("ClickSong3");
    EXPECT_EQ(page.PlayingSong(), 3);
    // The song decodes on the worker, in real time.
    for (int i = 0; i < 500 && !page._Player->IsPlaying(); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(page._Player->IsPlaying());
    EXPECT_EQ(page._SongRows[3]->color, look::kAccent);
    Press("ClickSong5");  // another song replaces it
    EXPECT_EQ(page.PlayingSong(), 5);
    EXPECT_EQ(page._SongRows[3]->color, look::kCard);
    Press("ClickSong5");
    EXPECT_EQ(page.PlayingSong(), -1);
    EXPECT_FALSE(page._Player->IsPlaying());
}

namespace {

class HomeDrawnTest : public HomeTest {
  protected:
    bool Rasterize() const override { return true; }
};

// With the content root on a web address (here one where nothing answers), the icons and the
// games' art come from the content the app ships with, not from the network.
TEST_F(HomeDrawnTest, UnderAWebContentRootTheAppsOwnArtComesFromItsShippedContent) {
    const std::string shipped = App().contentRoot;
    App().contentRoot = "http://127.0.0.1:9";
    const std::string icon = game_catalogue::OfType(GameType::Action).front()->icon;
    ASSERT_FALSE(icon.empty());

    App().shippedContent = shipped;
    EXPECT_EQ(ArtPath(icon), shipped + "/" + icon);
    EXPECT_TRUE(ContentSprite(icon).Valid());
    EXPECT_TRUE(ContentSprite(icon, {120, 120}).Valid());
    EXPECT_TRUE(gamekit::ContentSprite("ACTION/Fly/Turret.png").Valid());
    // A picture the shipped content lacks is not there: the widgets fetch it instead.
    EXPECT_EQ(ArtPath("PICTURES/NoSuchPicture.png"), "");
    // The mission cards' icons (drawn with ContentSprite, never fetched).
    EXPECT_TRUE(HOME::GameIcon(int(GameType::Action), 0, {90, 90}).Valid());

    App().shippedContent.clear();
    EXPECT_EQ(ArtPath(icon), "");
    EXPECT_FALSE(ContentSprite(icon).Valid());
    App().contentRoot = shipped;
    EXPECT_EQ(ArtPath(icon), shipped + "/" + icon);
}

}  // namespace
