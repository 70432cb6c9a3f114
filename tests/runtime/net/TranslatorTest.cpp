/*
 * Drives the HTTP translator against a loopback server that plays the translation service. One
 * POST handler picks its reply from the text it is asked to translate, so a single server yields a
 * success, a refusal and an unreadable body. Each call returns a task, which must have finished
 * before its kind, result or error is read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "NetTestSupport.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/HttpTranslator.h"

namespace {

using nettest::WaitFor;
using nlohmann::json;
using rt::TaskKind;

TEST(TranslatorTest, WithoutAnAddressFailsAtOnce) {
    rt::HttpClient http;
    // Empty options leave the address blank, so the task comes back already completed and no
    // WaitFor is needed.
    rt::HttpTranslator translator(http, {});
    EXPECT_FALSE(translator.IsConfigured());
    auto task = translator.Translate("hello", "en", "vi");
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Kind(), TaskKind::Rejected);
    EXPECT_EQ(task.Error(), "Translation service not configured");
}

TEST(TranslatorTest, SpeaksTheTranslateApiAndReportsFailures) {
    nettest::LoopbackServer server;
    json received;
    server.Http().Post("/base/translate", [&](const httplib::Request& req, httplib::Response& res) {
        // With exceptions turned off, a malformed body parses to a discarded value instead of
        // throwing here.
        received = json::parse(req.body, nullptr, false);
        const std::string q = received.value("q", "");
        if (q == "fail") {
            res.status = 403;
            res.set_content(R"({"error":"Invalid API key k-123"})", "application/json");
        } else if (q == "garbage") {
            res.set_content("<html>", "text/html");
        } else {
            res.set_content(json{{"translatedText", "xin chào"}}.dump(), "application/json");
        }
    });
    server.Start();
    rt::HttpClient http;
    // The trailing slash is deliberate: joined to the address it must still reach /base/translate,
    // not a path with a double slash.
    rt::HttpTranslator translator(http, {.address = server.Url() + "/base/", .apiKey = "k-123"});

    auto ok = translator.Translate("hello", "en", "vi");
    ASSERT_TRUE(WaitFor(ok));
    EXPECT_EQ(ok.Kind(), TaskKind::Success) << ok.Error();
    EXPECT_EQ(ok.Result(), "xin chào");
    // Reading the captured body is in order only now, since the handler has filled it before the
    // reply completes the task.
    EXPECT_EQ(received, (json{{"q", "hello"},
                              {"source", "en"},
                              {"target", "vi"},
                              {"format", "text"},
                              {"api_key", "k-123"}}));

    auto refused = translator.Translate("fail", "en", "vi");
    ASSERT_TRUE(WaitFor(refused));
    EXPECT_EQ(refused.Kind(), TaskKind::HttpStatus);
    EXPECT_EQ(refused.Status(), 403);
    // The server echoes the key in its error text, so this proves the translator removes it before
    // reporting.
    EXPECT_EQ(refused.Error().find("k-123"), std::string::npos) << refused.Error();

    auto garbage = translator.Translate("garbage", "en", "vi");
    ASSERT_TRUE(WaitFor(garbage));
    EXPECT_EQ(garbage.Kind(), TaskKind::BadResponse);

    rt::HttpTranslator down(
        http, {.address = "http://127.0.0.1:" + std::to_string(nettest::UnusedPort())});
    auto unreachable = down.Translate("hello", "en", "vi");
    ASSERT_TRUE(WaitFor(unreachable));
    EXPECT_EQ(unreachable.Kind(), TaskKind::ConnectionError);
}

}  // namespace
