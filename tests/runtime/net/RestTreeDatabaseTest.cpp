/*
 * Checks how rt::RestTreeDatabase turns its calls into HTTP requests and the answers into values
 * or error kinds. A test points a database at the root address of a local server, issues reads,
 * updates or queries through a shared HttpClient, and waits for the tasks. FakeTreeServer records
 * request targets and checks the token; LoopbackServer and RawServer supply faulty or unusual
 * answers. A second concern runs through the tests: the token must reach the server in encoded
 * form, yet stay out of error texts and off plain HTTP to other hosts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FakeTreeServer.h"
#include "NetTestSupport.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/RestTreeDatabase.h"

namespace {

using nettest::WaitFor;
using nlohmann::json;
using rt::TaskKind;

// Contains +, / and =, which have to be percent-encoded in a query. The part before the plus sign
// is the same raw or encoded, so searching an error text for it finds both forms.
const char* const kToken = "s3cr3t+t/ok=en";

TEST(RestTreeDatabaseTest, SpeaksTheProtocolOnTheWire) {
    nettest::FakeTreeServer server(kToken);
    rt::HttpClient http;
    // The root ends in a slash here and in other tests it does not; the targets below must still
    // begin with a single slash.
    rt::RestTreeDatabase db(http, {.root = server.Url() + "/", .authToken = kToken});
    auto update = db.UpdateChildren("VYR_Voting/Best Song", {{"7", 1500}});
    // Waiting for the update before sending the query fixes the order of the two recorded targets.
    ASSERT_TRUE(WaitFor(update));
    ASSERT_EQ(update.Kind(), TaskKind::Success) << update.Error();
    auto query = db.QueryLastByValue("VYR_Voting/Best Song", 3);
    ASSERT_TRUE(WaitFor(query));
    EXPECT_EQ(query.Kind(), TaskKind::Success) << query.Error();

    const std::string encodedToken = "auth=s3cr3t%2Bt%2Fok%3Den";
    auto targets = server.Targets();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0], "/VYR_Voting/Best%20Song.json?" + encodedToken);
    EXPECT_EQ(targets[1],
              "/VYR_Voting/Best%20Song.json?orderBy=%22%24value%22&limitToLast=3&" + encodedToken);
}

TEST(RestTreeDatabaseTest, FailuresHaveTheRightKindAndNeverShowTheToken) {
    nettest::LoopbackServer server;
    server.Http().Get(R"(/error/.*)", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content(R"({"error":"internal"})", "application/json");
    });
    server.Http().Get(R"(/garbage/.*)", [](const httplib::Request&, httplib::Response& res) {
        // Valid headers and status 200, but the JSON breaks off inside an array. The failure is
        // therefore a BadResponse that still reports status 200.
        res.set_content("{\"half\": [1, 2", "application/json");
    });
    server.Http().Get(R"(/slow/.*)", [&server](const httplib::Request&, httplib::Response& res) {
        server.Hold();
        res.set_content("{}", "application/json");
    });
    server.Start();
    nettest::FakeTreeServer wrongToken("another-token");
    // The reply ends in the middle of the status line, so there is no status to report and the
    // case counts as a connection error with status 0.
    nettest::RawServer raw("HTTP/1.1 20");

    struct Case {
        std::string root;
        TaskKind kind;
        int status;
    };
    // The prefix after the server's address picks the handler: root "/error" and path "VYR_Voting"
    // ask for "/error/VYR_Voting.json", which the first pattern matches.
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(nettest::UnusedPort()), TaskKind::ConnectionError, 0},
        {server.Url() + "/error", TaskKind::HttpStatus, 500},
        {server.Url() + "/garbage", TaskKind::BadResponse, 200},
        {raw.Url(), TaskKind::ConnectionError, 0},
        {server.Url() + "/slow", TaskKind::ConnectionError, 0},
        {wrongToken.Url(), TaskKind::HttpStatus, 401},
    };
    rt::HttpClient http;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        // 400 ms lets the /slow case time out long before the server's hold of 10 seconds ends.
        rt::RestTreeDatabase db(http, {.root = c.root, .authToken = kToken, .totalTimeoutMs = 400});
        auto read = db.ReadOnce("VYR_Voting");
        auto versioned = db.ReadWithVersion("VYR_Voting");
        ASSERT_TRUE(WaitFor(read));
        ASSERT_TRUE(WaitFor(versioned));
        // The two tasks have different result types, so their kind, status and error are copied
        // into tuples that one loop can check.
        for (const auto& [kind, status, error] :
             {std::tuple{read.Kind(), read.Status(), read.Error()},
              std::tuple{versioned.Kind(), versioned.Status(), versioned.Error()}}) {
            EXPECT_EQ(kind, c.kind) << error;
            EXPECT_EQ(status, c.status);
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(error.find("s3cr3t"), std::string::npos) << error;
        }
    }
}

TEST(RestTreeDatabaseTest, MissingETagIsABadResponse) {
    nettest::LoopbackServer server;
    server.Http().Get(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
        // The body is valid JSON and the status is 200, so the absent ETag is the one thing that
        // can make the versioned read fail.
        res.set_content("5", "application/json");
    });
    server.Start();
    rt::HttpClient http;
    rt::RestTreeDatabase db(http, {.root = server.Url()});
    auto task = db.ReadWithVersion("x");
    ASSERT_TRUE(WaitFor(task));
    EXPECT_EQ(task.Kind(), TaskKind::BadResponse);
}

TEST(RestTreeDatabaseTest, ArraysFromTheServerReadAsObjects) {
    nettest::LoopbackServer server;
    server.Http().Get(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
        // Index 1 is null and counts as absent, while the others keep their positions as keys:
        // 1500 becomes "0" and 1490 becomes "2".
        res.set_content("[1500, null, 1490]", "application/json");
    });
    server.Start();
    rt::HttpClient http;
    rt::RestTreeDatabase db(http, {.root = server.Url()});
    auto read = db.ReadOnce("chart");
    ASSERT_TRUE(WaitFor(read));
    EXPECT_EQ(read.Result(), (json{{"0", 1500}, {"2", 1490}}));
    auto query = db.QueryLastByValue("chart", 5);
    ASSERT_TRUE(WaitFor(query));
    // This handler ignores the query and sends the same array, so the ascending order, 1490 before
    // 1500, has to come from the client.
    EXPECT_EQ(query.Result(), (rt::TreeChildren{{"2", 1490}, {"0", 1500}}));
}

TEST(RestTreeDatabaseTest, DeeplyNestedAnswersAreBadResponsesNotCrashes) {
    // At 50000 levels, code that calls itself once per level could exhaust the stack, both while
    // parsing and while freeing the value. The strings are declared before the server because its
    // handlers refer to them.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    const std::string deepObject = [] {
        std::string text;
        for (int i = 0; i < 50000; ++i) text += "{\"a\":";
        return text + "1" + std::string(50000, '}');
    }();
    nettest::LoopbackServer server;
    server.Http().Get("/arrays.json", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(deep, "application/json");
    });
    server.Http().Get("/objects.json", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(deepObject, "application/json");
    });
    // Brackets inside strings do not nest.
    server.Http().Get("/text.json", [&](const httplib::Request&, httplib::Response& res) {
        // The same brackets as one string value make a document a single level deep. A depth check
        // that counts brackets without skipping strings would refuse it.
        res.set_content(json{{"t", deep}}.dump(), "application/json");
    });
    server.Start();
    rt::HttpClient http;
    rt::RestTreeDatabase db(http, {.root = server.Url()});
    for (const char* path : {"arrays", "objects"}) {
        auto read = db.ReadOnce(path);
        ASSERT_TRUE(WaitFor(read));
        EXPECT_EQ(read.Kind(), TaskKind::BadResponse) << path;
    }
    auto text = db.ReadOnce("text");
    ASSERT_TRUE(WaitFor(text));
    ASSERT_EQ(text.Kind(), TaskKind::Success) << text.Error();
    EXPECT_EQ(text.Result(), (json{{"t", deep}}));
}

TEST(RestTreeDatabaseTest, TokenIsNeverSentOverPlainHttpToAnotherHost) {
    rt::HttpClient http;
    rt::RestTreeDatabase db(http, {.root = "http://db.example.invalid", .authToken = kToken});
    auto task = db.ReadOnce("x");
    ASSERT_TRUE(WaitFor(task));
    EXPECT_EQ(task.Kind(), TaskKind::Rejected);
    EXPECT_EQ(task.Error().find("s3cr3t"), std::string::npos);
}

}  // namespace
