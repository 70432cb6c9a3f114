// The webtoon reader: the first pages load at once, the end of a chapter is its first missing
// page (a lost connection is not), the chapter dialog, adverts between chapters and the
// progress kept per title.
#include <filesystem>

#include "app/FeatureScenes.h"
#include "app/ads/AdsNetwork.h"
#include "app/home/HOME.h"
#include "runtime/net/TaskSource.h"
#include "runtime/ui/Dropdown.h"
#include "runtime/ui/ScrollView.h"
#include "tests/viewers/ViewerFixture.h"
#include "viewers/webtoon/DAVU_Webtoon_Control.h"
#include "viewers/webtoon/DAVU_Webtoon_Item.h"

namespace {

// Chapter and page arguments count from zero while the names count from one, so (41, 36) gives
// chap042/image-037. Three digits is a minimum width, not a limit: chapter 1233 becomes chap1234
// and keeps all four digits.
TEST(WebtoonPaths, ChapterAndPageNumbersArePaddedToThreeDigits) {
    EXPECT_EQ(DAVU_Webtoon_Control::PagePath("Toon", 0, 0),
              "VYRGame/Webtoon/Toon/chap001/image-001.jpg");
    EXPECT_EQ(DAVU_Webtoon_Control::PagePath("Toon", 41, 36),
              "VYRGame/Webtoon/Toon/chap042/image-037.jpg");
    EXPECT_EQ(DAVU_Webtoon_Control::PagePath("Toon", 1233, 119),
              "VYRGame/Webtoon/Toon/chap1234/image-120.jpg");
}

// The kind of failure alone cannot decide: a missing local file and a timed-out connection both
// arrive as ConnectionError with status 0, and a 404 and a 503 both as HttpStatus. Taking a 503 or
// a time-out for a missing page would cut the chapter short.
TEST(WebtoonPaths, OnlyAMissingPageEndsAChapter) {
    // Builds a task that has already failed, so the rule is tested without any request being made.
    auto failed = [](rt::TaskKind kind, const std::string& error, int status) {
        rt::TaskSource<std::string> source(rt::RequestContext::Begin({}));
        source.Fail(kind, error, status);
        return source.GetTask();
    };
    EXPECT_TRUE(DAVU_Webtoon_Control::IsMissingPage(
        failed(rt::TaskKind::ConnectionError, "File not found: a/b.jpg", 0)));
    EXPECT_TRUE(DAVU_Webtoon_Control::IsMissingPage(
        failed(rt::TaskKind::HttpStatus, "File not found: a/b.jpg", 404)));
    EXPECT_FALSE(DAVU_Webtoon_Control::IsMissingPage(
        failed(rt::TaskKind::ConnectionError, "Connection timed out", 0)));
    EXPECT_FALSE(
        DAVU_Webtoon_Control::IsMissingPage(failed(rt::TaskKind::HttpStatus, "HTTP 503", 503)));
}

class WebtoonTest : public viewertest::ViewerTest {
  protected:
    void SetUp() override {
        ViewerTest::SetUp();
        titles = DAVU_Webtoon_Control::LoadTitles(App().tablesDir);
    }
    // The title ID is static and outlives the scene, so it is put back to 0 here; otherwise the
    // next test would start with this one's title.
    void TearDown() override {
        HOME::_ReadingWebToonID = 0;
        ViewerTest::TearDown();
    }
    // Writes the pages of a chapter (small pictures: only their aspect matters).
    void WriteChapter(int title, int chapter, int pages) {
        // Pages are written without gaps from index 0, so the first missing page has index
        // `pages`.
        for (int p = 0; p < pages; ++p)
            WritePhoto(DAVU_Webtoon_Control::PagePath(titles[size_t(title)].folder, chapter, p), 60,
                       90);
    }
    // The ID has to be set before the scene loads, because the reader picks its title from it. The
    // result is false when the reader does not become ready in time, so callers assert it.
    bool Open(int title) {
        HOME::_ReadingWebToonID = title;
        OpenScene(feature_scenes::kWebtoon);
        return RunUntil([&] { return Ctl().Ready(); });
    }
    // Looked up again on each call: every Open loads the scene anew, and a reference taken before
    // that belongs to the earlier scene.
    DAVU_Webtoon_Control& Ctl() { return Find<DAVU_Webtoon_Control>(); }
    DAVU_Webtoon_Item& Page(int i) { return *Ctl()._PoolImages[size_t(i)]; }
    // The range is half open: Loaded(0, 5) checks pages 0 to 4.
    bool Loaded(int from, int to) {
        for (int i = from; i < to; ++i)
            if (!Page(i).loaded) return false;
        return true;
    }
    std::array<DAVU_Webtoon_Control::Title, DAVU_Webtoon_Control::kTitleCount> titles;
};

TEST_F(WebtoonTest, AFirstVisitOpensChapterOneAndLoadsItsFirstFivePagesAtOnce) {
    WriteChapter(0, 0, 12);
    ASSERT_TRUE(Open(0));
    DAVU_Webtoon_Control& c = Ctl();
    EXPECT_EQ(c._CurrentChap, 0);
    EXPECT_EQ(c._DL_Dropdown->items.size(), 42u);
    EXPECT_EQ(c._DL_Dropdown->items[41].text, "chap 42");
    EXPECT_EQ(Page(0).iLINK, "VYRGame/Webtoon/" + titles[0].folder + "/chap001/image-001.jpg");
    ASSERT_TRUE(RunUntil([&] { return Loaded(0, 5); }));
    // A page is as high as its picture at the reader's width.
    EXPECT_FLOAT_EQ(Page(0).node().Size().y, c._SCRWidth * 90 / 60);
    // Only twelve pages exist, yet the whole pool still counts as shown, since no missing page has
    // been met so far.
    EXPECT_EQ(c.ShownPages(), DAVU_Webtoon_Control::kPoolSize);
}

TEST_F(WebtoonTest, PagesLoadAsTheyScrollInAndAThirtySevenPageChapterEndsAtPageThirtySeven) {
    WriteChapter(0, 0, 37);
    ASSERT_TRUE(Open(0));
    DAVU_Webtoon_Control& c = Ctl();
    ASSERT_TRUE(RunUntil([&] { return Loaded(0, 5); }));
    // Scrolling down brings the pages into the trigger zone one after another.
    for (int step = 0; step < 400 && c.ShownPages() == DAVU_Webtoon_Control::kPoolSize; ++step) {
        // The loop stops as soon as the count of shown pages drops, which is when the end has been
        // found. The limit of 400 steps lets a reader that never finds it fail at the assertion
        // below instead of hanging. min(step, 36) keeps the awaited page within the 37 that were
        // written.
        c._Scroll->ScrollBy({0, 400});
        Frames(2);
        RunUntil([&] { return !Page(std::min(step, 36)).Loading(); }, 0.5f);
    }
    ASSERT_TRUE(RunUntil([&] { return c.ShownPages() == 37; }));
    EXPECT_TRUE(Loaded(0, 37));
    EXPECT_TRUE(Page(36).node().ActiveSelf());
    for (int i : {37, 38, 119}) EXPECT_FALSE(Page(i).node().ActiveSelf()) << i;
    EXPECT_TRUE(Active("_CTNChapterEnd"));
}

TEST_F(WebtoonTest, APageThatCannotBeReadShowsItsErrorAndKeepsTheChapterGoing) {
    WriteChapter(1, 0, 8);
    // The file exists but holds no picture, which must count as a page error and not as the end of
    // the chapter.
    WriteBytes(DAVU_Webtoon_Control::PagePath(titles[1].folder, 0, 2), "<html>gateway</html>");
    ASSERT_TRUE(Open(1));
    ASSERT_TRUE(RunUntil([&] { return Page(2).myErrorCTN->ActiveSelf(); }));
    EXPECT_EQ(Ctl().ShownPages(), DAVU_Webtoon_Control::kPoolSize);
    // The good picture goes to the same path, so the retry succeeds only if the file is really
    // read again.
    WritePhoto(DAVU_Webtoon_Control::PagePath(titles[1].folder, 0, 2), 60, 90);
    Page(2).ClickRetry();
    ASSERT_TRUE(RunUntil([&] { return Page(2).loaded; }));
    EXPECT_FALSE(Page(2).myErrorCTN->ActiveSelf());
}

TEST_F(WebtoonTest, TheDialogStepsBetweenChaptersWithAnAdvertAfterTheFirstAndKeepsProgress) {
    ASSERT_TRUE(Open(1));
    DAVU_Webtoon_Control& c = Ctl();
    c.ShowTheDialogChapter();
    EXPECT_TRUE(Active("_DiagloChapterPick"));
    EXPECT_FALSE(Active("_DL_BPrev"));
    EXPECT_TRUE(Active("_DL_BNext"));
    EXPECT_EQ(c._DL_BNext->AnchoredPosition().x, 0);  // a lone button sits in the middle
    Press("_DL_BNext");
    EXPECT_EQ(c._CurrentChap, 1);
    EXPECT_FALSE(Active("_DiagloChapterPick"));
    Frames(2);
    EXPECT_EQ(AdsNetwork::Instance()->InterstitialsShown(), 0);  // leaving the first chapter
    EXPECT_EQ(Page(0).iLINK, "VYRGame/Webtoon/" + titles[1].folder + "/chap002/image-001.jpg");
    // Progress is stored as the zero-based chapter under a key ending in the title ID, so the
    // second chapter is saved as 1.
    EXPECT_EQ(prefs->GetInt("Webtoon_Progress_1", -1), 1);
    c.ShowTheDialogChapter();  // both buttons, side by side
    EXPECT_LT(c._DL_BPrev->AnchoredPosition().x, -100);
    EXPECT_GT(c._DL_BNext->AnchoredPosition().x, 100);
    c.CloseTheDialogChapter();

    // The dropdown value is the chapter index. 14 is this title's last chapter, which is why only
    // the Prev button remains afterwards, and the chapter being left is no longer the first, so an
    // advert is due.
    c._DL_Dropdown->SetValue(14);  // a pick in the list
    EXPECT_EQ(c._CurrentChap, 14);
    Frames(2);
    EXPECT_EQ(AdsNetwork::Instance()->InterstitialsShown(), 1);
    c.ShowTheDialogChapter();
    EXPECT_TRUE(Active("_DL_BPrev"));
    EXPECT_FALSE(Active("_DL_BNext"));
    EXPECT_EQ(c._DL_BPrev->AnchoredPosition().x, 0);
    c.OnClickChangeChap(1);  // beyond the last: nothing
    EXPECT_EQ(c._CurrentChap, 14);

    // Each title keeps its own progress; reopening returns to the chapter last picked.
    ASSERT_TRUE(Open(2));
    EXPECT_EQ(Ctl()._CurrentChap, 0);
    ASSERT_TRUE(Open(1));
    EXPECT_EQ(Ctl()._CurrentChap, 14);
}

// Title 2 has thirty chapters: a stored 99 opens index 29 and a stored -4 opens index 0. Each
// value is written before Open, as progress is read when the scene starts.
TEST_F(WebtoonTest, AStoredChapterOutOfRangeIsClamped) {
    prefs->SetInt("Webtoon_Progress_2", 99);
    ASSERT_TRUE(Open(2));
    EXPECT_EQ(Ctl()._CurrentChap, 29);
    prefs->SetInt("Webtoon_Progress_2", -4);
    ASSERT_TRUE(Open(2));
    EXPECT_EQ(Ctl()._CurrentChap, 0);
}

}  // namespace
