/*
 * Checks how a folder and a file name become a download address, for storage rooted in a local
 * folder and for storage behind an HTTP server. GetDownloadUrl returns a task, so tests wait on it
 * before reading its kind, result or error. The kind tells failures apart: Rejected for unusable
 * names or roots, ConnectionError for an absent local file or an unreachable server, HttpStatus
 * when the server answers with an error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "NetTestSupport.h"
#include "runtime/net/CloudStorage.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/UrlCoding.h"

namespace {

using nettest::WaitFor;
using rt::TaskKind;

// The parameter picks the form of the root, so every case runs once with a plain path and once
// with a file address.
class CloudStorageLocalTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        root_ = dir_.Path() / "root";
        nettest::WriteFile(root_ / "VYRGame/Reward/RW_001.jpg", "picture bytes");
        nettest::WriteFile(root_ / "VYRGame/Voting Tournament/Voting_Mem3_12.txt", "a\nb\n");
        nettest::WriteFile(dir_.Path() / "secret.txt", "outside the root");
        // The link sits inside the root but points outside it, so a check of the path text alone
        // would let it through.
        std::filesystem::create_symlink(dir_.Path() / "secret.txt", root_ / "VYRGame/link.txt");
    }
    // The root both as a plain folder and as a file:/// address.
    std::string Root() const {
        return GetParam() ? rt::FileUrlFromPath(root_.string()) : root_.string();
    }

    nettest::TempDir dir_;
    std::filesystem::path root_;
    rt::HttpClient http_;
};

TEST_P(CloudStorageLocalTest, GivesFileAddressesThatTheClientReads) {
    rt::CloudStorage storage(http_, Root());
    // One folder ends in a slash and the other does not, and one contains a space; the joined
    // address has to work for both.
    for (auto [folder, name, content] :
         {std::tuple{"VYRGame/Reward/", "RW_001.jpg", "picture bytes"},
          std::tuple{"VYRGame/Voting Tournament", "Voting_Mem3_12.txt", "a\nb\n"}}) {
        auto url = storage.GetDownloadUrl(folder, name);
        ASSERT_TRUE(WaitFor(url));
        ASSERT_EQ(url.Kind(), TaskKind::Success) << url.Error();
        EXPECT_TRUE(url.Result().starts_with("file:///")) << url.Result();
        // Reading the file back through the client shows that the address is encoded in a form the
        // client can decode.
        auto body = http_.GetText(url.Result());
        ASSERT_TRUE(WaitFor(body));
        EXPECT_EQ(body.Result(), content);
    }
}

TEST_P(CloudStorageLocalTest, MissingFileFails) {
    rt::CloudStorage storage(http_, Root());
    for (auto [folder, name] : {std::pair{"VYRGame/Reward", "RW_999.jpg"},
                                std::pair{"VYRGame", "Reward"}}) {  // a folder is no file
        auto url = storage.GetDownloadUrl(folder, name);
        ASSERT_TRUE(WaitFor(url));
        // The names themselves are acceptable, so this is not Rejected.
        EXPECT_EQ(url.Kind(), TaskKind::ConnectionError);
        EXPECT_NE(url.Error().find("File not found"), std::string::npos) << url.Error();
    }
}

TEST_P(CloudStorageLocalTest, RefusesNamesThatLeaveTheRoot) {
    rt::CloudStorage storage(http_, Root());
    // Covers parent steps, absolute paths, backslashes, an empty name, a link and an embedded null
    // character. Parent steps are refused even where they would stay inside: "VYRGame" with
    // "a/../../b" ends at b directly under the root. The explicit length 3 keeps the null
    // character, which would otherwise end the string after "a".
    const std::pair<std::string, std::string> bad[] = {
        {"", "../x"},
        {"", "/etc/passwd"},
        {"a/../../b", "c"},
        {"VYRGame", "a/../../b"},
        {"/etc", "passwd"},
        {"VYRGame", "..\\secret.txt"},
        {"VYRGame/..", "secret.txt"},
        {"VYRGame", ""},
        {"VYRGame", "link.txt"},
        {"VYRGame", std::string("a\0b", 3)},
    };
    for (const auto& [folder, name] : bad) {
        SCOPED_TRACE(folder + " | " + name);
        auto url = storage.GetDownloadUrl(folder, name);
        ASSERT_TRUE(WaitFor(url));
        EXPECT_EQ(url.Kind(), TaskKind::Rejected) << url.Error();
        EXPECT_FALSE(url.Error().empty());
        // A refused request must leave no address that a caller could use by mistake.
        EXPECT_TRUE(url.Result().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(PathAndFileUrl, CloudStorageLocalTest, ::testing::Bool());

TEST(CloudStorageHttpTest, AsksTheServerWhetherTheFileExists) {
    nettest::LoopbackServer server;
    std::string lastMethod, lastPath;
    // httplib also sends HEAD requests to Get handlers, so the method has to be recorded to tell
    // the two apart. It hands over the decoded path, which is why the comparison below has a plain
    // space.
    server.Http().Get(R"(/bucket/(.*))", [&](const httplib::Request& req, httplib::Response& res) {
        lastMethod = req.method;
        lastPath = req.path;
        if (req.path == "/bucket/VYRGame/Pic2Song/song 1.jpg") {
            res.set_content("jpeg", "image/jpeg");
        } else {
            res.status = 404;
        }
    });
    server.Start();
    rt::HttpClient http;
    rt::CloudStorage storage(http, server.Url() + "/bucket/");

    auto found = storage.GetDownloadUrl("VYRGame/Pic2Song", "song 1.jpg");
    ASSERT_TRUE(WaitFor(found));
    ASSERT_EQ(found.Kind(), TaskKind::Success) << found.Error();
    // The root's trailing slash must not be doubled, and the space becomes %20.
    EXPECT_EQ(found.Result(), server.Url() + "/bucket/VYRGame/Pic2Song/song%201.jpg");
    EXPECT_EQ(lastMethod, "HEAD");

    auto missing = storage.GetDownloadUrl("VYRGame/Pic2Song", "song 2.jpg");
    ASSERT_TRUE(WaitFor(missing));
    EXPECT_EQ(missing.Kind(), TaskKind::HttpStatus);
    EXPECT_EQ(missing.Status(), 404);

    auto escape = storage.GetDownloadUrl("VYRGame", "../../etc/passwd");
    ASSERT_TRUE(WaitFor(escape));
    EXPECT_EQ(escape.Kind(), TaskKind::Rejected);

    // Nothing listens on this port, so there is no status to report and the failure is a
    // ConnectionError, unlike the 404 above.
    rt::CloudStorage down(http, "http://127.0.0.1:" + std::to_string(nettest::UnusedPort()));
    auto refused = down.GetDownloadUrl("VYRGame", "x.jpg");
    ASSERT_TRUE(WaitFor(refused));
    EXPECT_EQ(refused.Kind(), TaskKind::ConnectionError);
}

TEST(CloudStorageRootTest, UnusableRootsFailClearly) {
    rt::HttpClient http;
    for (const char* root : {"", "ftp://example.invalid/x", "file://otherhost/x"}) {
        // Constructing with an unusable root does not fail; the error arrives with the task of the
        // first request.
        rt::CloudStorage storage(http, root);
        auto url = storage.GetDownloadUrl("VYRGame", "x.jpg");
        ASSERT_TRUE(WaitFor(url));
        EXPECT_EQ(url.Kind(), TaskKind::Rejected) << root;
        EXPECT_FALSE(url.Error().empty());
    }
}

}  // namespace
