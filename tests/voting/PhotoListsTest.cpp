/*
 * Checks how a member's photo list is kept up to date: when its version is read again, which
 * versions and bytes are accepted, and what an update leaves on disk. The update tests run
 * CheckUpdatePhoto as a routine against a database holding the announced version and a bucket
 * holding the list under a name with that version. Each one sets up the local copy and its saved
 * version first, then looks at both afterwards, because they have to change together or not at
 * all. The last test turns lines of a list into picture addresses.
 */
#include <filesystem>
#include <memory>
#include <string>

#include "NetTestSupport.h"
#include "VotingFixture.h"
#include "core/AppServices.h"
#include "core/MyUtilities.h"
#include "runtime/net/CloudStorage.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/SqliteTreeDatabase.h"
#include "voting/VTControl.h"
#include "voting/VTPhotoLists.h"

using namespace vt_photos;
namespace fs = std::filesystem;

// Dates are subtracted as plain yyyymmdd numbers, not as calendar days. 20250314 - 20250308 is 6
// and keeps the copy, while 20250314 - 20250307 is 7 and checks. 20250102 - 20241231 is 8871, so
// it checks although only two days have passed.
TEST(VotingPhotoLists, WhenTheVersionIsReadAgain) {
    struct Case {
        const char* stored;
        int today;
        bool file, check;
    } cases[] = {
        {"20250309", 20250314, true, false},  // 5 days: the local copy as it is
        {"20250308", 20250314, true, false},  // 6
        {"20250307", 20250314, true, true},   // 7
        {"20241231", 20250102, true, true},   // across a year: the numbers are far apart
        {"20250314", 20250314, false, true},  // no local copy
        {"", 20250314, true, true},           // never checked
        {"soon", 20250314, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NeedsVersionCheck(c.stored, c.today, c.file), c.check)
            << c.stored << " " << c.today << " " << c.file;
}

// The version becomes part of a file name, so a string has to be a number from end to end:
// "12/../x" is refused, not read as 12, and 1.5 is not rounded. The local name carries no version,
// so a newer list takes the place of the older one.
TEST(VotingPhotoLists, VersionsAndNames) {
    EXPECT_EQ(ParseVersion(nlohmann::json(12)), 12);
    EXPECT_EQ(ParseVersion(nlohmann::json("12")), 12);
    for (auto bad : {nlohmann::json("12/../x"), nlohmann::json("-1"), nlohmann::json(1.5),
                     nlohmann::json::object(), nlohmann::json("")})
        EXPECT_FALSE(ParseVersion(bad)) << bad;
    EXPECT_EQ(PublishedFileName(3, 12), "Voting_Mem3_12.txt");
    EXPECT_EQ(LocalFileName(3), "Voting_Mem3.txt");
    EXPECT_EQ(VersionNode(3), "VYR_Voting/PhotoListFile3");
}

// A list must be well-formed UTF-8 with no control characters other than tab, carriage return and
// line feed. This turns away pictures and other binary data; the empty string passes.
TEST(VotingPhotoLists, OnlyTextCanBeAList) {
    struct Case {
        std::string bytes;
        bool text;
    };
    // The explicit length 11 (5 + 1 + 5) keeps the zero byte inside the string; built from the
    // literal alone, it would end at "a.jpg" and pass as text.
    const Case cases[] = {
        {"a/1.jpg\r\n\r\nhttps://x.example/\xC3\xA1nh.jpg\n\tb.jpg", true},
        {"\xE1\xBA\xA1 \xF0\x9F\x8E\xB5", true},  // three and four byte forms
        {"", true},
        {std::string("a.jpg\0b.jpg", 11), false},
        {"a\x1B[0m", false},
        {"a\x7F", false},
        {"\xC3", false},              // cut short
        {"\xE1\xBA", false},          // cut short
        {"\xC0\xAF", false},          // overlong
        {"\xE0\x80\xAF", false},      // overlong
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // past the last code point
        {"\xC3(", false},
        {"\xFF\xD8\xFF\xE0", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsListText(c.bytes), c.text) << c.bytes;
}

class VotingPhotoUpdate : public VotingFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(VotingFixture::SetUp());
        fs::create_directories(bucket / kBucketFolder);
        local = dir / "Voting_Mem3.txt";
    }
    void Publish(const std::string& name, const std::string& text) {
        nettest::WriteFile(bucket / kBucketFolder / name, text);
    }
    // Takes any JSON value, since the version may be stored as a number or as a string, and the
    // tests use both.
    void SetServerVersion(nlohmann::json v) {
        auto t = db.UpdateChildren("VYR_Voting", {{"PhotoListFile3", v}});
        ASSERT_TRUE(nettest::WaitFor(t));
    }
    // The storage is a parameter so that a test can put a server in place of the bucket folder.
    // The outcome is shared between the routine that fills it and the loop that polls it. A
    // function that returns a value cannot use ASSERT, hence the EXPECT.
    std::shared_ptr<CheckOutcome> Check(rt::CloudStorage& storage) {
        auto out = std::make_shared<CheckOutcome>();
        EXPECT_TRUE(RunToEnd(CheckUpdatePhoto(db, storage, http, 3, local, out), out));
        return out;
    }

    // Members are built in the order they are declared, so bucket and http have to stand before
    // storage, which is made from both.
    fs::path bucket = fs::path(dir.Path()) / "bucket";
    std::string local;
    rt::HttpClient http;
    rt::SqliteTreeDatabase db{dir / "tree.sqlite"};
    rt::CloudStorage storage{http, bucket.string()};
};

TEST_F(VotingPhotoUpdate, ANewerVersionReplacesTheLocalCopy) {
    Publish("Voting_Mem3_12.txt", "a.jpg\nb.jpg\n");
    SetServerVersion(12);
    nettest::WriteFile(local, "old.jpg\n");
    MyUtilities::UpdateSaveString("Voting_VersionDownloadedList_3", "9");

    auto out = Check(storage);
    ASSERT_TRUE(out->succeeded) << out->error;
    EXPECT_TRUE(out->downloaded);
    EXPECT_EQ(nettest::ReadFile(local), "a.jpg\nb.jpg\n");
    EXPECT_EQ(MyUtilities::GetSaveString("Voting_VersionDownloadedList_3", ""), "12");
    EXPECT_EQ(MyUtilities::GetSaveString("Voting_LastCheckUpdate3", ""), "20250314");
}

// The published text differs from the local one on purpose: a needless download would show up in
// the file.
TEST_F(VotingPhotoUpdate, AnEqualVersionKeepsTheLocalCopy) {
    Publish("Voting_Mem3_12.txt", "new.jpg\n");
    SetServerVersion("12");
    nettest::WriteFile(local, "kept.jpg\n");
    MyUtilities::UpdateSaveString("Voting_VersionDownloadedList_3", "12");

    auto out = Check(storage);
    ASSERT_TRUE(out->succeeded) << out->error;
    EXPECT_FALSE(out->downloaded);
    EXPECT_EQ(nettest::ReadFile(local), "kept.jpg\n");
}

TEST_F(VotingPhotoUpdate, AFailedFetchKeepsTheOldCopyAndItsVersion) {
    SetServerVersion(13);  // announced, but not published
    nettest::WriteFile(local, "old.jpg\n");
    MyUtilities::UpdateSaveString("Voting_VersionDownloadedList_3", "9");

    auto out = Check(storage);
    EXPECT_FALSE(out->succeeded);
    EXPECT_EQ(nettest::ReadFile(local), "old.jpg\n");
    // With 9 still saved, the announced 13 remains newer than the local copy.
    EXPECT_EQ(MyUtilities::GetSaveString("Voting_VersionDownloadedList_3", ""), "9");
}

// The 500 reply has a body that would pass as text, so it is the status that must stop it. No
// partly written file may be left behind either.
TEST_F(VotingPhotoUpdate, AnErrorPageIsNeverStoredAsTheList) {
    nettest::LoopbackServer server;
    server.Http().Get(".*", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("<html>Internal error</html>", "text/html");
    });
    server.Start();
    rt::CloudStorage remote(http, server.Url());
    SetServerVersion(12);
    nettest::WriteFile(local, "old.jpg\n");
    MyUtilities::UpdateSaveString("Voting_VersionDownloadedList_3", "9");

    auto out = Check(remote);
    EXPECT_FALSE(out->succeeded);
    EXPECT_EQ(nettest::ReadFile(local), "old.jpg\n");
    EXPECT_EQ(nettest::CountPartFiles(dir.Path()), 0);
}

TEST_F(VotingPhotoUpdate, ListLinesBecomeAddresses) {
    App().contentRoot = bucket.string();
    const std::string root = "file://" + bucket.string() + "/";
    EXPECT_EQ(VTControl::PictureAddress("VYRGame/a.jpg"), root + "VYRGame/a.jpg");
    EXPECT_EQ(VTControl::PictureAddress("https://cdn.example/b.jpg"), "https://cdn.example/b.jpg");
    // Anything that would leave the content root gives an empty address. In "VYRGame/../../x.jpg"
    // the first ".." only cancels VYRGame, and the second one steps outside.
    for (const char* outside : {"../secret.jpg", "VYRGame/../../x.jpg", "/etc/passwd", ""})
        EXPECT_EQ(VTControl::PictureAddress(outside), "") << outside;
}
