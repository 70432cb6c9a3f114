// The promotion banner: which banner each game over shows, the stored poster index, and the
// feed text helpers.
#include <map>
#include <vector>

#include "app/overlay/GlobaCanvas.h"
#include "app/overlay/GlobaCanvasLayout.h"
#include "app/promotion/PromotionBanner.h"
#include "runtime/net/Feeds.h"
#include "runtime/render/Texture.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/app/AppFixture.h"

namespace {

using Items = std::vector<std::map<std::string, std::string>>;

// Checks which banner follows each game over, how pictures are cropped to their frames, and how
// feed titles, thumbnails and addresses are treated. Posters and Articles make numbered entries,
// so a shown title or link tells which entry was picked. The fixture builds the overlay and takes
// its banner; a test stores the poster index first, hands over the lists, then calls Next, which
// triggers one showing and sums it up as a short string. The text tests call static helpers and
// need no fixture.
Items Posters(int n) {
    Items items;
    for (int i = 0; i < n; ++i) {
        std::string k = std::to_string(i);
        items.push_back({{"AdCode", "APP" + k},
                         {"ImageLink", ""},
                         {"Android", "https://store.example/android/" + k},
                         {"iOS", "https://store.example/ios/" + k}});
    }
    return items;
}

std::vector<rt::RssItem> Articles(int n) {
    std::vector<rt::RssItem> items;
    for (int i = 0; i < n; ++i)
        items.push_back({"Article " + std::to_string(i),
                         "https://news.example/a" + std::to_string(i) + ".html", "", ""});
    return items;
}

class PromotionTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        BuildGlobalCanvas(engine->SceneRoot());
        banner = GlobaCanvas::Instance()->_Promotion;
        Frames(1);
    }
    // What the banner shows after one more game over.
    std::string Next() {
        banner->ShowMyPromotion();
        // News is looked at first, so a poster is reported only when the news banner is hidden.
        if (banner->_BannerNews->ActiveSelf()) return "news " + banner->_NewsTitls->GetText();
        if (banner->_BannerGame->ActiveSelf()) return "poster " + banner->myURL;
        return "empty";
    }
    PromotionBanner* banner = nullptr;
};

TEST_F(PromotionTest, EveryThirdBannerAfterTheFirstIsAPosterFromTheStoredIndex) {
    // Index 2 is the last of three posters, so the second poster shown already has to wrap round
    // to index 0.
    prefs->SetInt("CrossPromotionShowCount", 2);
    ASSERT_TRUE(banner->SetNewsList(Articles(4)));
    ASSERT_TRUE(banner->SetCrossList(Posters(3)));
    std::vector<std::string> shown;
    // Seven showings reach both poster turns, the fourth and the seventh. The five news turns
    // between them run through four articles and start again at Article 0.
    for (int i = 0; i < 7; ++i) shown.push_back(Next());
    EXPECT_EQ(shown,
              (std::vector<std::string>{"news Article 0", "news Article 1", "news Article 2",
                                        "poster https://store.example/ios/2", "news Article 3",
                                        "news Article 0", "poster https://store.example/ios/0"}));
    // Posters 2 and 0 have been shown, so the index kept for the next run is 1.
    EXPECT_EQ(FlushedInt("CrossPromotionShowCount", -1), 1);
    EXPECT_TRUE(GlobaCanvas::Instance()->_CTNPromotion->ActiveSelf());
}

TEST_F(PromotionTest, AStoredIndexBeyondTheListStartsOver) {
    // Three posters allow the indexes 0 to 2: 3 is the first one past the end, 7 lies further out
    // and -2 is below the start.
    for (int stored : {3, 7, -2}) {
        prefs->SetInt("CrossPromotionShowCount", stored);
        ASSERT_TRUE(banner->SetCrossList(Posters(3)));
        EXPECT_EQ(banner->_ShowCRCount, 0) << stored;
    }
}

TEST_F(PromotionTest, AnIncompleteListIsNotUsedAndLeavesTheBannerEmpty) {
    Items items = Posters(3);
    // One entry without a link is enough to reject the whole list, although the other two are
    // complete.
    items[1].erase("iOS");
    EXPECT_FALSE(banner->SetCrossList(items));
    EXPECT_FALSE(banner->_initedCross);
    EXPECT_FALSE(banner->SetNewsList({}));
    // Four showings include the fourth, where a poster would be due, so both the news turns and
    // the poster turn are seen to stay empty.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Next(), "empty");
    EXPECT_FALSE(banner->iHaveLink);
}

TEST_F(PromotionTest, PicturesOfAnyShapeFillTheirFrameFromTheirMiddle) {
    // A 2:1 poster in the wide banner and a square thumbnail in the news frame: each shows
    // its centred part with the frame's shape, with no band beside it.
    struct Case {
        int w, h;
        bool poster;
    };
    for (Case c : {Case{640, 320, true}, Case{300, 300, false}}) {
        SCOPED_TRACE(c.w);
        auto photo = std::make_shared<rt::Texture>(nullptr, c.w, c.h);
        rt::Image* image = c.poster ? banner->_PROMO_GamePoster : banner->_NewsThumb;
        if (c.poster)
            banner->ShowTheCross(photo, "https://store.example/x");
        else
            banner->ShowTheNews(photo, "Title", "https://news.example/x");
        rt::Vec2 box = image->node().Size();
        // The part of the picture that is drawn, in the picture's own pixels.
        const rt::Rect& px = image->sprite.pixels;
        // Equal proportions mean the part fills the frame without being stretched.
        EXPECT_NEAR(px.w / px.h, box.x / box.y, 0.01f);
        EXPECT_TRUE(px.w == float(c.w) || px.h == float(c.h));  // as much as fits
        // Margins are equal when twice the offset plus the width gives the full width: a part 500
        // wide out of 640 would start at 70, and 70 * 2 + 500 = 640.
        EXPECT_NEAR(px.x * 2 + px.w, float(c.w), 0.01f);        // centred
        EXPECT_NEAR(px.y * 2 + px.h, float(c.h), 0.01f);
        EXPECT_FALSE(image->preserveAspect);
    }
}

TEST(PromotionText, TitlesLoseThePublisherAndAreCutPastEightyCharacters) {
    std::string eighty(80, 'a'), eightyOne(81, 'b');
    EXPECT_EQ(PromotionBanner::CleanNewsTitle(eighty), eighty);
    // The three dots count towards the limit: 77 characters and 3 dots make 80.
    EXPECT_EQ(PromotionBanner::CleanNewsTitle(eightyOne), std::string(77, 'b') + "...");
    EXPECT_EQ(PromotionBanner::CleanNewsTitle("Tour dates - Tonvale"), "Tour dates");
    // Characters, not bytes: 81 Cyrillic letters are cut between letters.
    std::string cyr;
    for (int i = 0; i < 81; ++i) cyr += "ж";
    std::string cut = PromotionBanner::CleanNewsTitle(cyr);
    // The letter takes two bytes in UTF-8, so 77 letters and three dots are 157 bytes.
    EXPECT_EQ(cut.size(), 77 * 2 + 3);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
}

// In the case that opens with a paragraph tag, a class= comes before the src=, so the closing
// marker has to be searched for after the address begins.
TEST(PromotionText, ThumbnailNeedsBothMarkers) {
    struct Case {
        const char* description;
        const char* thumb;
    };
    for (Case c : {
             Case{R"(<img src="https://x.example/p.jpg" class="t">)", "https://x.example/p.jpg"},
             Case{R"(<img data="https://x.example/p.jpg" class="t">)", ""},  // no src=
             Case{R"(<img src="https://x.example/p.jpg">)", ""},             // no class=
             Case{R"(<p class="a"><img src="https://x.example/p.jpg" class="t">)",
                  "https://x.example/p.jpg"},
             Case{R"(<img src="a.jpg" class="t">)", ""},  // too short to be an address
             Case{"", ""},
         })
        EXPECT_EQ(PromotionBanner::ExtractThumbnail(c.description), c.thumb) << c.description;
}

TEST(PromotionText, OnlyWebAddressesAreOpenedAndTheOwnSiteIsMatchedWhole) {
    EXPECT_TRUE(PromotionBanner::IsWebAddress("https://news.example/a.html"));
    // The scheme is matched without regard to case.
    EXPECT_TRUE(PromotionBanner::IsWebAddress("HTTP://news.example/"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x.example/f",
                            "https://", "news.example/a.html", ""})
        EXPECT_FALSE(PromotionBanner::IsWebAddress(bad)) << bad;
    const std::string site = "https://lumo.vyr-fan.example";
    EXPECT_TRUE(PromotionBanner::IsOnOwnSite(site + "/news/1.html", site));
    // This address starts with the site's whole text, but its host name goes on, so comparing the
    // beginning alone would not be enough.
    EXPECT_FALSE(PromotionBanner::IsOnOwnSite("https://lumo.vyr-fan.example.evil/x", site));
    EXPECT_FALSE(PromotionBanner::IsOnOwnSite("https://other.example/x", site));
}

}  // namespace
