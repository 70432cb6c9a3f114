// The horoscope page: filing feed items under signs, the translation per sign and visit, the
// typed reading shown as plain text, and the failed feed.
#include "app/AppTranslator.h"
#include "app/FeatureScenes.h"
#include "runtime/ui/Text.h"
#include "tests/support/ManualTranslator.h"
#include "tests/viewers/ViewerFixture.h"
#include "viewers/horoscope/DAVU_Zodiac.h"

namespace {

// Checks the horoscope page from the sign named in a title to the reading on screen. Item and Feed
// build the RSS text, the fixture publishes it as a file and puts a hand-driven translator in the
// app's place, and the tests tap signs and read the result. A test stores the language and writes
// the feed before it opens the page. A translation stays pending until the test resolves its
// source, which lets a test look at the page in between.
std::string Item(const std::string& title, const std::string& description) {
    // The text goes in unescaped, so a description with markup must bring its own entities.
    return "<item><title>" + title + "</title><description>" + description +
           "</description></item>";
}

// The channel has a title of its own, outside the items, as a real feed does.
std::string Feed(const std::string& items) {
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Daily</title>" + items +
           "</channel></rss>";
}

class HoroscopeTest : public viewertest::ViewerTest {
  protected:
    void SetUp() override {
        ViewerTest::SetUp();
        AppTranslator::UseForTests(&translator);
    }
    void TearDown() override {
        // The translator is a member of this fixture, while the pointer to it outlives the test;
        // it is withdrawn before the member is destroyed.
        AppTranslator::UseForTests(nullptr);
        ViewerTest::TearDown();
    }
    void WriteFeed(const std::string& items) { WriteBytes("FEEDS/horoscope.xml", Feed(items)); }
    // Opens the page and waits for the picker.
    void Open() {
        // The assertions in here end this helper alone, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        OpenScene(feature_scenes::kHoroscope);
        ASSERT_TRUE(RunUntil([&] { return Page().FeedReady(); }));
        ASSERT_TRUE(Active("_CTNPick"));
        ASSERT_FALSE(Active("_LoadingDialog"));
    }
    DAVU_Zodiac& Page() { return Find<DAVU_Zodiac>(); }
    // The reading once it has typed out.
    std::string Reading() {
        // Waits a little past the typing time. The "(hidden)" marker keeps a panel that is not
        // shown apart from a shown reading that is empty.
        Seconds(DAVU_Zodiac::kTypeSeconds + 0.1f);
        return Active("_CTNResult") ? Page()._ZContent->GetText() : "(hidden)";
    }
    ManualTranslator translator;
};

// The sign's place in the table decides, not its place in the title: "Leo and Aries" gives Aries,
// 0, and "Pisces meets Capricorn" gives 9 rather than 11. No sign gives -1.
TEST(HoroscopeTitles, TheFirstSignInTableOrderNamedInAnyCaseOrNone) {
    struct Case {
        const char* title;
        int sign;
    } cases[] = {
        {"SAGITTARIUS Daily Horoscope", 8},
        {"today for sagittarius", 8},
        {"SaGiTtArIuS", 8},
        {"Leo and Aries, a good match", 0},
        {"Pisces meets Capricorn", 9},
        {"Weekly overview for every sign", -1},
        {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DAVU_Zodiac::IDOfZodiacByTittle(c.title), c.sign) << c.title;
}

TEST_F(HoroscopeTest, ItemsAreFiledUnderTheirSignAndShownAsPlainTextInEnglish) {
    // Language 0 is English, which needs no translation.
    prefs->SetInt("LanguagePicked", 0);
    WriteFeed(Item("Aries Daily", "Aries reading.") + Item("Weekly overview", "Not a sign.") +
              Item("Leo Daily", "First Leo.") + Item("LEO daily, again", "Second Leo.") +
              Item("Virgo Daily", "&lt;b&gt;Bold&lt;/b&gt; &amp; more"));
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Page()._ZItems[8]->Child(0)->Get<rt::Text>()->GetText(), "Sagittarius");

    Page().PickAZodiac(0);
    EXPECT_EQ(Reading(), "Aries reading.");
    Page().PickAZodiac(4);
    // Two items name Leo and the later one wins.
    EXPECT_EQ(Reading(), "Second Leo.");
    EXPECT_EQ(Page()._ZName->GetText(), "Leo");
    EXPECT_EQ(Page()._ZBirth->GetText(), "July 23 - August 22");
    Page().PickAZodiac(5);
    // The XML entities are decoded once, and with rich text off the tags appear as plain
    // characters.
    EXPECT_EQ(Reading(), "<b>Bold</b> & more");
    EXPECT_FALSE(Page()._ZContent->rich);
    Page().PickAZodiac(11);
    // Pisces has no item in this feed: its panel opens with an empty reading.
    EXPECT_EQ(Reading(), "");
    EXPECT_TRUE(translator.requests.empty());
}

TEST_F(HoroscopeTest, TheReadingTypesOutOverThreeSeconds) {
    prefs->SetInt("LanguagePicked", 0);
    WriteFeed(Item("Gemini", "Twenty characters...."));
    ASSERT_NO_FATAL_FAILURE(Open());
    Page().PickAZodiac(2);
    Seconds(1.5f);
    // The text has 21 characters, so about 10 should show halfway through three seconds; the
    // bounds leave room for frame rounding.
    int half = Page()._ZContent->visibleCharacters;
    EXPECT_GT(half, 5);
    EXPECT_LT(half, 15);
    Seconds(1.6f);
    // By now 3.1 seconds have passed. A negative count is accepted as no limit on what is shown.
    int all = Page()._ZContent->visibleCharacters;
    EXPECT_TRUE(all < 0 || all >= 21) << all;
}

TEST_F(HoroscopeTest, FrenchTranslatesOncePerSignAndVisit) {
    prefs->SetInt("LanguagePicked", 3);
    WriteFeed(Item("Taurus", "Good day.") + Item("Cancer", "Calm day."));
    ASSERT_NO_FATAL_FAILURE(Open());
    Page().PickAZodiac(1);
    Frames(2);
    // Language 3 asks for French, with the feed's text sent as English.
    ASSERT_EQ(translator.requests, std::vector<std::string>{"Good day.|en|fr"});
    EXPECT_TRUE(Active("_LoadingDialog"));
    EXPECT_EQ(Page()._LDText->GetText(), T("Dialog/Translating"));
    translator.sources[0].Succeed("Bonne journée.");
    ASSERT_TRUE(RunUntil([&] { return !Active("_LoadingDialog"); }));
    EXPECT_EQ(Reading(), "Bonne journée.");

    Page().PickAZodiac(3);
    Frames(2);
    // Had this tap counted, the page would end on Taurus instead of Cancer.
    Page().PickAZodiac(1);  // ignored: a translation is on its way
    translator.sources[1].Succeed("Journée calme.");
    ASSERT_TRUE(RunUntil([&] { return !Active("_LoadingDialog"); }));
    EXPECT_EQ(Reading(), "Journée calme.");
    EXPECT_EQ(Page()._ZName->GetText(), "Cancer");

    // Taurus was translated earlier in this visit, so its reading comes back without a third
    // request.
    Page().PickAZodiac(1);
    EXPECT_EQ(Reading(), "Bonne journée.");
    EXPECT_EQ(translator.requests.size(), 2u);
}

TEST_F(HoroscopeTest, AFailedTranslationShowsNothingAndTheNextTapTriesAgain) {
    prefs->SetInt("LanguagePicked", 7);
    WriteFeed(Item("Libra", "Balance."));
    ASSERT_NO_FATAL_FAILURE(Open());
    Page().PickAZodiac(6);
    Frames(2);
    translator.sources[0].Fail(rt::TaskKind::ConnectionError, "offline");
    ASSERT_TRUE(RunUntil([&] { return !Active("_LoadingDialog"); }));
    // A failure leaves the result panel closed rather than falling back to the English text.
    EXPECT_FALSE(Active("_CTNResult"));
    Page().PickAZodiac(6);
    Frames(2);
    // A failed translation is not kept, so the second tap sends a new request. Fatal, since the
    // next line reads entry 1.
    ASSERT_EQ(translator.requests.size(), 2u);
    EXPECT_EQ(translator.requests[1], "Balance.|en|vi");
}

// No language is stored here, and the reading appears without a request.
TEST_F(HoroscopeTest, AnAbsentLanguageReadsEnglish) {
    WriteFeed(Item("Scorpio", "Deep day."));
    ASSERT_NO_FATAL_FAILURE(Open());
    Page().PickAZodiac(7);
    EXPECT_EQ(Reading(), "Deep day.");
    EXPECT_TRUE(translator.requests.empty());
}

TEST_F(HoroscopeTest, WithoutATranslationServiceReadingsStayInEnglish) {
    // Takes away the translator that SetUp installed, so a language other than English has no
    // service to ask.
    AppTranslator::UseForTests(nullptr);
    prefs->SetInt("LanguagePicked", 4);
    WriteFeed(Item("Capricorn", "Steady steps."));
    ASSERT_NO_FATAL_FAILURE(Open());
    Page().PickAZodiac(9);
    EXPECT_EQ(Reading(), "Steady steps.");
}

TEST_F(HoroscopeTest, AFailedFeedAsksToRetryOrQuit) {
    // No feed has been written yet, so the download fails. The Open() helper does not fit, as it
    // asserts that the picker appears.
    OpenScene(feature_scenes::kHoroscope);
    ASSERT_TRUE(RunUntil([&] { return alerts->Open() != nullptr; }));
    EXPECT_EQ(alerts->Open()->title, T("Common/ConnectionErrorTitle"));
    EXPECT_EQ(alerts->Open()->buttons,
              (std::vector<std::string>{T("Common/TryAgain"), T("Common/Quit")}));
    EXPECT_FALSE(Active("_CTNPick"));

    WriteFeed(Item("Aquarius", "Fresh air."));
    // Button 0 retries in the same scene, and this time finds the feed.
    alerts->Answer(0);
    ASSERT_TRUE(RunUntil([&] { return Page().FeedReady(); }));
    EXPECT_TRUE(Active("_CTNPick"));

    // A document that is no feed asks again; quitting goes home.
    WriteBytes("FEEDS/horoscope.xml", "<html>not a feed</html>");
    engine->LoadSceneNow(feature_scenes::kHoroscope);
    // The first alert has been answered, so an open one must come from this load.
    ASSERT_TRUE(RunUntil([&] { return alerts->Open() != nullptr; }));
    alerts->Answer(1);
    Frames(2);
    EXPECT_EQ(engine->ActiveSceneName(), "Home");
}

}  // namespace
