// The gallery: the library lines, pages of thumbnails newest first, the version check and the
// library download, the full-photo viewer and the paid save.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/FeatureScenes.h"
#include "runtime/net/SqliteTreeDatabase.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Dropdown.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/viewers/ViewerFixture.h"
#include "viewers/gallery/DAVU_GLR_Control.h"
#include "viewers/gallery/DAVU_GLR_Item.h"

namespace {

// Checks the gallery from its text parser up to the paid save. Two plain tests call the parser and
// the controller's static rules directly; the others run the scene itself, with the version number
// in a SQLite tree database and the library and photos as files the test writes. A scene test
// publishes what it needs and stores its preferences, opens the scene, then steps frames until a
// download shows its effect. It judges by the controller's public state, the nodes on show and the
// recorded alerts; answering a failed download's alert with 0 retries and with 1 quits.
TEST(GalleryLibraryLines, AddressesOfAWellFormedLineAndNothingOfAMalformedOne) {
    // The thumbnail starts after the first [img] and ends at a second [img] or a second _SPLIT_.
    // Closing tags are cut out rather than ending it, so "[img]t[/img][/url] tail" gives "t tail".
    // A line whose photo or thumbnail address is empty is skipped like one with a marker missing.
    struct Case {
        const char* line;
        const char* full;  // null: the line is skipped
        const char* thumb;
    } cases[] = {
        {"http://a/f.jpg_SPLIT_[url=x][img]http://a/t.jpg[/img][/url]", "http://a/f.jpg",
         "http://a/t.jpg"},
        {"f_SPLIT_[img]t[/img][/url] tail", "f", "t tail"},
        {"f_SPLIT_[img]t1[img]t2[/img][/url]", "f", "t1"},
        {"f_SPLIT_x[img]t_SPLIT_more", "f", "t"},
        {"no split here [img]t[/img][/url]", nullptr, nullptr},
        {"f_SPLIT_no image tag", nullptr, nullptr},
        {"f_SPLIT_[img][/img][/url]", nullptr, nullptr},
        {"_SPLIT_[img]t", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        auto links = ParseGalleryLine(c.line);
        if (!c.full) {
            EXPECT_FALSE(links) << c.line;
            continue;
        }
        // Fatal, because the next two checks dereference links.
        ASSERT_TRUE(links) << c.line;
        EXPECT_EQ(links->full, c.full);
        EXPECT_EQ(links->thumb, c.thumb);
    }
    // Mixes \r\n, a lone \r, \n and a blank line. The malformed line drops out of both lists
    // together, so links[i] and thumbs[i] still belong to the same photo.
    GalleryLibrary lib =
        ParseGalleryLibrary("a_SPLIT_[img]1\r\nbroken\rb_SPLIT_[img]2\n\nc_SPLIT_[img]3\n");
    EXPECT_EQ(lib.links, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(lib.thumbs, (std::vector<std::string>{"1", "2", "3"}));
}

TEST(GalleryRules, PagesSizesAndTheCheckSchedule) {
    // Pages round up: 448 photos fill 24 pages of 18 and leave 16 for a 25th.
    EXPECT_EQ(DAVU_GLR_Control::PageCount(448, 18), 25);
    EXPECT_EQ(DAVU_GLR_Control::PageCount(18, 18), 1);
    EXPECT_EQ(DAVU_GLR_Control::PageCount(0, 18), 0);
    // Height follows the picture's own proportions: 200 * 600 / 300 = 400.
    EXPECT_EQ(DAVU_GLR_Control::SizeAtWidth(200, 300, 600), (rt::Vec2{200, 400}));
    EXPECT_EQ(DAVU_GLR_Control::SizeAtWidth(200, 600, 300), (rt::Vec2{200, 100}));
    // The dates are yyyymmdd numbers: 20250311 is exactly 10 above the last check and still fresh,
    // 20250312 is 11 above and due. A last check of 0 is due as well.
    EXPECT_FALSE(DAVU_GLR_Control::NeedsVersionCheck(20250311, 20250301));
    EXPECT_TRUE(DAVU_GLR_Control::NeedsVersionCheck(20250312, 20250301));
    EXPECT_TRUE(DAVU_GLR_Control::NeedsVersionCheck(20250101, 0));
    EXPECT_EQ(DAVU_GLR_Control::VersionFromNode("12"), 12);
    for (const char* bad : {"", "1.5", "3; rm", "-2", "x"})
        EXPECT_FALSE(DAVU_GLR_Control::VersionFromNode(bad)) << bad;
}

// Adds a version database, one thumbnail shared by the whole library and a purse of 100 coins to
// the viewer fixture.
class GalleryTest : public viewertest::ViewerTest {
  protected:
    void SetUp() override {
        ViewerTest::SetUp();
        auto db = std::make_unique<rt::SqliteTreeDatabase>(dir / "tree.sqlite");
        // Borrowed before ownership moves to net; a test that installs another database must not
        // use this pointer afterwards.
        database = db.get();
        net->UseDatabase(std::move(db));
        WritePhoto("thumbs/tall.jpg", 300, 600);
        prefs->SetInt("CashSave", 100);
    }
    // Steps frames until the write has completed, so that a scene opened next reads the new
    // version.
    void SetVersion(const nlohmann::json& v) {
        auto t = database->UpdateChildren("VYR21", {{"GalleryVersion", v}});
        ASSERT_TRUE(RunUntil([&] { return t.IsCompleted(); }));
    }
    // A library of n photos in the bucket under that version; photo i's full photo is
    // photos/<i>.jpg (written only for the ids asked), every thumbnail the same tall one.
    void PublishLibrary(int version, int n) {
        std::string text;
        // Line i becomes photo id i, so the newest photo is the last line, id n - 1. The [url=x]
        // tag before [img] is there for the parser to pass over.
        for (int i = 0; i < n; ++i)
            text += Url("photos/" + std::to_string(i) + ".jpg") + "_SPLIT_[url=x][img]" +
                    Url("thumbs/tall.jpg") + "[/img][/url]\n";
        WriteBytes("VYRGame/GalleryFile/GalleryLIB_" + std::to_string(version) + ".txt", text);
    }
    // Lies under the root that OpenStores gives the data folder. A test that plants a copy before
    // the first visit creates the folder itself.
    std::string LocalLibrary() const { return dir / "data/GalleryLIB.txt"; }
    // Looked up at each call, so it finds the current controller after the scene has been opened
    // again.
    DAVU_GLR_Control& Ctl() { return Find<DAVU_GLR_Control>(); }
    // Also true when an alert stopped the page, so a test must still check which of the two it
    // got.
    bool Open() {
        OpenScene(feature_scenes::kGallery);
        return RunUntil([&] { return Active("_CTNGallery") || alerts->Open(); });
    }
    bool Interactable(const std::string& name) {
        return Named(name).Get<rt::Button>()->IsInteractable();
    }
    rt::SqliteTreeDatabase* database = nullptr;
};

// With 448 photos, page 1 holds ids 447 down to 430 in its 18 cells.
TEST_F(GalleryTest, AFirstVisitDownloadsTheLibraryAndShowsPagesNewestFirst) {
    SetVersion(2);
    PublishLibrary(2, 448);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Active("_CTNGallery"));
    EXPECT_EQ(prefs->GetInt("GALLERY_DOWNLOADED_VERSION", 0), 2);
    // Today's date by the test clock, stored as yyyymmdd for the next visit's check.
    EXPECT_EQ(prefs->GetString("GALLERY_LAST_TIME_CHECK_UPDATE", ""), "20250314");
    DAVU_GLR_Control& g = Ctl();
    ASSERT_EQ(g._PageDropdown->items.size(), 25u);
    EXPECT_EQ(g._PageDropdown->items.front().text, "Page 1");
    EXPECT_EQ(g._PageDropdown->items.back().text, "Page 25");
    EXPECT_EQ(g.pIDOfCurrentPage.front(), 447);
    EXPECT_EQ(g.pIDOfCurrentPage.back(), 430);
    EXPECT_FALSE(Interactable("_PagePrev"));

    // Thumbnails arrive sized to the cell's width.
    ASSERT_TRUE(RunUntil([&] { return !g._GITems[0]->myLoadingSign->ActiveSelf(); }));
    EXPECT_EQ(g._GITems[0]->_PhotoThumbnail->node().Size(),
              DAVU_GLR_Control::SizeAtWidth(g.cellWidth, 300, 600));

    // Steps stay within the pages.
    g.OnClickChangePageDropDown(-1);
    EXPECT_EQ(g.SelectedPage(), 0);
    // From page 0 a step of 40 is held at index 24, the last of 25 pages.
    g.OnClickChangePageDropDown(40);
    EXPECT_EQ(g.SelectedPage(), 24);
    // The last page has 448 - 24 * 18 = 16 photos: ids 15 to 0 in cells 0 to 15, with the two
    // spare cells hidden.
    EXPECT_EQ(g.pIDOfCurrentPage[0], 15);
    EXPECT_EQ(g.pIDOfCurrentPage[15], 0);
    EXPECT_TRUE(g._GITems[15]->node().ActiveSelf());
    EXPECT_FALSE(g._GITems[16]->node().ActiveSelf());
    EXPECT_FALSE(g._GITems[17]->node().ActiveSelf());
    EXPECT_FALSE(Interactable("_PageNext"));
}

TEST_F(GalleryTest, TheVersionIsCheckedOnlyMoreThanTenDateUnitsAfterTheLastCheck) {
    SetVersion(2);
    PublishLibrary(2, 20);
    PublishLibrary(3, 30);
    std::filesystem::create_directories(dir / "data");
    std::filesystem::copy_file(content + "/VYRGame/GalleryFile/GalleryLIB_2.txt", LocalLibrary());
    prefs->SetInt("GALLERY_DOWNLOADED_VERSION", 2);
    // The server now offers 30 photos against 20 in the local copy, so the count tells which
    // library was used.
    SetVersion(3);
    // Today is the 14th: a check on the 4th is still fresh, one on the 3rd is not.
    prefs->SetString("GALLERY_LAST_TIME_CHECK_UPDATE", "20250304");
    ASSERT_TRUE(Open());
    EXPECT_EQ(Ctl().totalPhotoOnline, 20);
    // 20250314 - 20250303 = 11, one past the limit; the 4th gave exactly 10.
    prefs->SetString("GALLERY_LAST_TIME_CHECK_UPDATE", "20250303");
    ASSERT_TRUE(Open());
    EXPECT_EQ(Ctl().totalPhotoOnline, 30);
    EXPECT_EQ(prefs->GetInt("GALLERY_DOWNLOADED_VERSION", 0), 3);
    // The same version again: nothing is downloaded.
    std::filesystem::remove(content + "/VYRGame/GalleryFile/GalleryLIB_3.txt");
    // Old enough for a check (13 units), which finds version 3 on both sides. With the file gone,
    // a needless download would fail and raise an alert.
    prefs->SetString("GALLERY_LAST_TIME_CHECK_UPDATE", "20250301");
    ASSERT_TRUE(Open());
    EXPECT_EQ(Ctl().totalPhotoOnline, 30);
    EXPECT_TRUE(alerts->shown.empty());
}

TEST_F(GalleryTest, AnUnreachableVersionFallsBackToTheLocalCopyOrAsksWhenThereIsNone) {
    // The folder of this database does not exist, so reading the version fails while the library
    // file itself is in place.
    net->UseDatabase(std::make_unique<rt::SqliteTreeDatabase>(dir / "no/such/db"));
    PublishLibrary(2, 20);
    ASSERT_TRUE(Open());
    ASSERT_NE(alerts->Open(), nullptr);
    EXPECT_EQ(alerts->Open()->buttons,
              (std::vector<std::string>{T("Common/TryAgain"), T("Common/Quit")}));
    EXPECT_FALSE(std::filesystem::exists(LocalLibrary()));
    alerts->Answer(1);
    Frames(2);
    EXPECT_EQ(engine->ActiveSceneName(), "Home");

    std::filesystem::create_directories(dir / "data");
    std::filesystem::copy_file(content + "/VYRGame/GalleryFile/GalleryLIB_2.txt", LocalLibrary());
    // The test stores no downloaded version; the file on its own is enough to open the page
    // without asking.
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Active("_CTNGallery"));
    EXPECT_EQ(Ctl().totalPhotoOnline, 20);
    EXPECT_EQ(alerts->Open(), nullptr);
}

TEST_F(GalleryTest, ABrokenNewLibraryNeverReplacesTheGoodOne) {
    PublishLibrary(2, 20);
    std::filesystem::create_directories(dir / "data");
    std::filesystem::copy_file(content + "/VYRGame/GalleryFile/GalleryLIB_2.txt", LocalLibrary());
    prefs->SetInt("GALLERY_DOWNLOADED_VERSION", 2);
    SetVersion(3);
    // The download succeeds but holds no well-formed line, so it parses to an empty library.
    WriteBytes("VYRGame/GalleryFile/GalleryLIB_3.txt", "<html>502 Bad Gateway</html>\n");
    ASSERT_TRUE(Open());
    ASSERT_NE(alerts->Open(), nullptr);
    // Version and file must stay together. If the number moved to 3 over the old file, the next
    // check would find nothing new and keep the old library.
    EXPECT_EQ(prefs->GetInt("GALLERY_DOWNLOADED_VERSION", 0), 2);
    EXPECT_EQ(ParseGalleryLibrary(ReadText(LocalLibrary())).Count(), 20);

    // Published properly, a retry takes it.
    PublishLibrary(3, 25);
    // The retry runs within the scene already open, so the test waits for the page instead of
    // calling Open() again.
    alerts->Answer(0);
    ASSERT_TRUE(RunUntil([&] { return Active("_CTNGallery"); }));
    EXPECT_EQ(Ctl().totalPhotoOnline, 25);
}

TEST_F(GalleryTest, TheViewerStaysWithinThePageAndDownloadsAPhotoOnce) {
    SetVersion(1);
    PublishLibrary(1, 20);  // page 1 holds ids 19..2, page 2 ids 1 and 0
    // Photo 0 is there too: a failed one would put the viewer away under its alert.
    for (int id : {19, 18, 1, 0}) WritePhoto("photos/" + std::to_string(id) + ".jpg", 400, 300);
    ASSERT_TRUE(Open());
    DAVU_GLR_Control& g = Ctl();
    // Takes a cell index, not a photo id: cell 0 of page 1 is id 19.
    g.AnItemClicked(0);
    Frames(1);
    EXPECT_TRUE(Active("_CTNPhoto"));
    // Saving stays off until the full photo has arrived.
    EXPECT_FALSE(Interactable("ClickBuySave"));
    EXPECT_FALSE(Active("_PT_Prev"));
    EXPECT_TRUE(Active("_PT_Next"));
    ASSERT_TRUE(RunUntil([&] { return g.PhotoReady(); }));
    EXPECT_EQ(g._IDOfDisplayingFullPhoto, 19);
    EXPECT_TRUE(Interactable("ClickBuySave"));
    EXPECT_EQ(g._FullPhoto->node().Size(),
              DAVU_GLR_Control::SizeAtWidth(g.wForFullPhoto, 400, 300));

    // True steps to the next cell, an older photo (19 to 18); false steps back.
    g.ClickJumpToOtherPhoto(true);
    ASSERT_TRUE(RunUntil([&] { return g.PhotoReady(); }));
    EXPECT_EQ(g._IDOfDisplayingFullPhoto, 18);
    EXPECT_TRUE(Active("_PT_Prev"));
    // Shown again from memory, though its file is gone.
    std::filesystem::remove(content + "/photos/19.jpg");
    g.ClickJumpToOtherPhoto(false);
    Frames(1);
    EXPECT_TRUE(g.PhotoReady());
    // A second download of photo 19 would have failed on the missing file and raised an alert.
    EXPECT_EQ(alerts->Open(), nullptr);

    g.ClickCloseFullPhoto();
    EXPECT_FALSE(Active("_CTNPhoto"));
    g.OnClickChangePageDropDown(1);
    g.AnItemClicked(1);  // id 0: the last shown cell of the page
    Frames(1);
    EXPECT_TRUE(Active("_PT_Prev"));
    EXPECT_FALSE(Active("_PT_Next"));
}

TEST_F(GalleryTest, ARetryOfAFailedPhotoReloadsOnlyThatPhoto) {
    SetVersion(1);
    PublishLibrary(1, 20);
    ASSERT_TRUE(Open());
    DAVU_GLR_Control& g = Ctl();
    g.OnClickChangePageDropDown(1);
    // The thumbnail must be in memory before the failure, or the check after the retry could not
    // show that it was kept.
    ASSERT_TRUE(RunUntil([&] { return g.CachedThumb(1) != nullptr; }));
    g.AnItemClicked(0);  // id 1, not there yet
    ASSERT_TRUE(RunUntil([&] { return alerts->Open() != nullptr; }));
    EXPECT_EQ(alerts->Open()->title, T("Common/ConnectionErrorTitle"));
    // Put in place between the failure and the answer, so the retry is the request that finds it.
    WritePhoto("photos/1.jpg", 300, 400);
    alerts->Answer(0);
    ASSERT_TRUE(RunUntil([&] { return g.PhotoReady(); }));
    EXPECT_EQ(g._IDOfDisplayingFullPhoto, 1);
    // A retry that reloaded the whole gallery would have lost the chosen page.
    EXPECT_EQ(g.SelectedPage(), 1);
    EXPECT_NE(g.CachedThumb(1), nullptr);
    EXPECT_TRUE(Active("_CTNPhoto"));
}

TEST_F(GalleryTest, ASaveCostsFifteenCoinsAndAFailedOneGivesThemBack) {
    SetVersion(1);
    PublishLibrary(1, 3);
    WritePhoto("photos/2.jpg", 300, 400);
    ASSERT_TRUE(Open());
    DAVU_GLR_Control& g = Ctl();
    g.AnItemClicked(0);
    // Press asserts that the button is interactable and clicks at once, so the photo must be ready
    // first.
    ASSERT_TRUE(RunUntil([&] { return g.PhotoReady() && g.Idle(); }));
    Press("ClickBuySave");
    ASSERT_TRUE(RunUntil([&] { return alerts->Open() != nullptr; }));
    // The saved name ends in the photo's id: cell 0 of three photos is id 2.
    EXPECT_EQ(gallery->names, std::vector<std::string>{"VYR Gallery2"});
    // The bytes reach the gallery as published, not encoded again.
    EXPECT_EQ(gallery->saved, ReadBytes("photos/2.jpg"));
    EXPECT_EQ(alerts->Open()->title, T("Common/Successful"));
    EXPECT_EQ(alerts->Open()->message, T("Common/SuccesSavePhoto"));
    EXPECT_EQ(Coins(), 85);
    // Closes the success alert; left open, it would satisfy the next wait at once and hide the
    // failure alert.
    alerts->Answer(0);

    gallery->error = "no space left";
    Press("ClickBuySave");
    ASSERT_TRUE(RunUntil([&] { return alerts->Open() != nullptr; }));
    EXPECT_EQ(alerts->Open()->title, T("Common/Error"));
    EXPECT_EQ(alerts->Open()->message, T("Common/FailSavePhoto"));
    // Still 85: the 15 coins of the failed save are back, where a kept charge would leave 70.
    EXPECT_EQ(Coins(), 85);
}

}  // namespace
