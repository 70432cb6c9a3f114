/*
 * Drives an rt::HttpClient against loopback servers, a temporary folder and local file addresses,
 * and checks how its tasks end. A test starts a request, polls the returned task through WaitFor,
 * then reads its kind, status, result and error text. Handlers on the fixture's server produce
 * both plain answers and awkward ones: cut off, held back, compressed or endless. RawServer
 * supplies replies that a real HTTP library would not send. The tests about stalls and shutdown
 * build their own clients, because they depend on the worker count, the stall time or the moment
 * of destruction.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <memory>
#include <string>

#include "NetTestSupport.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/UrlCoding.h"

namespace {

using nettest::WaitFor;
using rt::TaskKind;

// GoogleTest builds a new fixture object for each test, so the server, its port, the client and
// the folder are not shared between tests.
class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& http = server_.Http();
        http.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("ETag", "abc123");
            res.set_content("hello world", "text/plain");
        });
        http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        http.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        http.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            // The length of 4 is needed because the data starts with a zero byte; built from the
            // bare literal, the string would stop there and be empty.
            res.set_content(std::string("\x00\x01\xff\x00", 4), "application/octet-stream");
        });
        http.Get("/file.txt", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("new content", "text/plain");
        });
        // Promises 1000 bytes, sends 500, then drops the connection.
        http.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "text/plain",
                                     [](size_t, size_t, httplib::DataSink& sink) {
                                         std::string half(500, 'x');
                                         sink.write(half.data(), half.size());
                                         // Returning false tells httplib to give up on the answer,
                                         // so the client is left with 500 of the 1000 bytes it was
                                         // promised.
                                         return false;
                                     });
        });
        http.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Blocks the handler for up to 10 seconds, or until the server is torn down, so a
            // client timeout or cancel well below that comes first.
            server_.Hold();
            res.set_content("late", "text/plain");
        });
        // A small gzip body that expands to 64 MB.
        http.Get("/bomb", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            // Static, so the 64 MB of zeros are compressed on the first request and the result is
            // reused by later ones, including those from other tests in the process.
            static const std::string bomb = Gzip(std::string(std::size_t{64} << 20, '\0'));
            res.set_content(bomb, "application/octet-stream");
        });
        // A body without a length that never ends.
        http.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                static const std::string block(65536, 'z');
                // Passing on the result of write() is what ends this provider: it turns false once
                // the client has hung up, and httplib then stops asking for more blocks.
                return sink.write(block.data(), block.size());
            });
        });
        http.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            // Joins method, Content-Type, X-Extra and body with single spaces. A missing header
            // reads as empty, so a request without X-Extra shows two spaces in a row before its
            // body.
            res.set_content(req.method + " " + req.get_header_value("Content-Type") + " " +
                                req.get_header_value("X-Extra") + " " + req.body,
                            "text/plain");
        };
        http.Post("/echo", echo);
        http.Put("/echo", echo);
        http.Patch("/echo", echo);
        // Comes last, after the handlers are registered, because from here on the server's own
        // thread reads the handler table.
        server_.Start();
    }

    std::string Url(const std::string& path) const { return server_.Url() + path; }

    // Compresses in one call: deflateBound gives an output size large enough for the whole result,
    // so a single deflate with Z_FINISH completes the stream, and the string is then cut to the
    // bytes written. The input size has to fit zlib's 32-bit avail_in.
    static std::string Gzip(const std::string& data) {
        z_stream z{};
        // A window size of 15 is the largest zlib has; adding 16 makes it write a gzip header and
        // trailer instead of the zlib ones, which is what Content-Encoding: gzip announces.
        deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
        std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        z.avail_in = static_cast<uInt>(data.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, Z_FINISH);
        out.resize(z.total_out);
        deflateEnd(&z);
        return out;
    }

    // Members are destroyed in reverse order, so the client goes before the server it may still be
    // talking to. Keep the server declared first.
    nettest::LoopbackServer server_;
    rt::HttpClient client_;
    nettest::TempDir dir_;
};

TEST_F(HttpClientTest, GetsTextWithStatusAndHeaders) {
    rt::HttpRequest request;
    request.url = Url("/hello");
    auto task = client_.Send(request);
    ASSERT_TRUE(WaitFor(task));
    EXPECT_EQ(task.Kind(), TaskKind::Success);
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(task.Status(), 200);
    EXPECT_EQ(task.Result().body, "hello world");
    // The server sends the name as ETag and the lookup uses etag, so letter case must not matter
    // in Header().
    EXPECT_EQ(task.Result().Header("etag"), "abc123");

    auto text = client_.GetText(Url("/hello"));
    ASSERT_TRUE(WaitFor(text));
    EXPECT_EQ(text.Result(), "hello world");

    auto bytes = client_.GetBytes(Url("/binary"));
    ASSERT_TRUE(WaitFor(bytes));
    // Compares four separate bytes, including the zeros and 0xff, so a conversion that stops at a
    // zero or treats the body as text would show up here.
    EXPECT_EQ(bytes.Result(), (std::vector<std::uint8_t>{0x00, 0x01, 0xff, 0x00}));
}

// Status 0 means that no usable HTTP answer arrived. A refused port and a reply without a status
// line both count as connection errors, a 404 or 500 keeps its number, and an unsupported scheme
// such as gopher is rejected.
TEST_F(HttpClientTest, TellsConnectionErrorsFromHttpStatuses) {
    nettest::RawServer garbage("this is not http\r\n\r\n");
    struct Case {
        std::string url;
        TaskKind kind;
        int status;
    };
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(nettest::UnusedPort()) + "/x",
         TaskKind::ConnectionError, 0},
        {Url("/missing"), TaskKind::HttpStatus, 404},
        {Url("/broken"), TaskKind::HttpStatus, 500},
        {garbage.Url(), TaskKind::ConnectionError, 0},
        {"gopher://127.0.0.1/", TaskKind::Rejected, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto task = client_.GetText(c.url);
        ASSERT_TRUE(WaitFor(task));
        EXPECT_TRUE(task.IsFaulted());
        EXPECT_EQ(task.Kind(), c.kind) << task.Error();
        EXPECT_EQ(task.Status(), c.status);
        EXPECT_FALSE(task.Error().empty());
    }
}

TEST_F(HttpClientTest, ErrorStatusKeepsTheBodyTheServerSent) {
    auto task = client_.GetText(Url("/missing"));
    ASSERT_TRUE(WaitFor(task));
    EXPECT_EQ(task.Kind(), TaskKind::HttpStatus);
    // A faulted task can still carry a result: for an HTTP error status the page sent with it
    // stays readable next to the error.
    EXPECT_EQ(task.Result(), "no such page");
}

TEST_F(HttpClientTest, ReadsLocalFilesAndReportsMissingOnesAsNotFound) {
    // The space in the name makes the path differ from its URL form, so FileUrlFromPath and the
    // client's decoding have to agree to find the file.
    auto path = dir_.Path() / "a list.txt";
    nettest::WriteFile(path, "line1\nline2\n");
    auto found = client_.GetText(rt::FileUrlFromPath(path.string()));
    ASSERT_TRUE(WaitFor(found));
    EXPECT_EQ(found.Kind(), TaskKind::Success) << found.Error();
    EXPECT_EQ(found.Result(), "line1\nline2\n");

    auto missing = client_.GetText(rt::FileUrlFromPath((dir_.Path() / "nope.txt").string()));
    ASSERT_TRUE(WaitFor(missing));
    // A missing local file shares its kind with network failures; the words "not found" in the
    // error text are what tell it apart.
    EXPECT_EQ(missing.Kind(), TaskKind::ConnectionError);
    EXPECT_NE(missing.Error().find("not found"), std::string::npos) << missing.Error();
    EXPECT_TRUE(missing.Result().empty());
}

TEST_F(HttpClientTest, LocalAddressesInTheirFormsAndWhatIsNoFile) {
    nettest::WriteFile(dir_.Path() / "empty.txt", "");
    nettest::WriteFile(dir_.Path() / "b.txt", "bee");
    const std::string root = dir_.Path().string();
    struct Case {
        std::string url;
        TaskKind kind;
        std::string body;
    };
    const Case cases[] = {
        {"file://localhost" + root + "/b.txt", TaskKind::Success, "bee"},
        {"file://" + root + "/%62.txt", TaskKind::Success, "bee"},
        {"file://" + root + "/b.txt?x=1", TaskKind::Success, "bee"},
        {rt::FileUrlFromPath(root + "/empty.txt"), TaskKind::Success, ""},
        {rt::FileUrlFromPath(root), TaskKind::ConnectionError, ""},  // a folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto text = client_.GetText(c.url);
        ASSERT_TRUE(WaitFor(text));
        EXPECT_EQ(text.Kind(), c.kind) << text.Error();
        EXPECT_EQ(text.Result(), c.body);
        auto bytes = client_.GetBytes(c.url);
        ASSERT_TRUE(WaitFor(bytes));
        EXPECT_EQ(bytes.Kind(), c.kind) << bytes.Error();
        EXPECT_EQ(std::string(bytes.Result().begin(), bytes.Result().end()), c.body);
    }
}

// First checks that a good download overwrites the target, then puts the old content back and lets
// several downloads fail. After each failure the target must hold its old bytes and no ".part-"
// file may remain, which means that the target may be replaced only after the transfer has
// succeeded.
TEST_F(HttpClientTest, DownloadReplacesTheFileOnlyWhenComplete) {
    auto target = dir_.Path() / "file.txt";
    nettest::WriteFile(target, "old good content");

    auto ok = client_.Download(Url("/file.txt"), target.string());
    ASSERT_TRUE(WaitFor(ok));
    EXPECT_EQ(ok.Kind(), TaskKind::Success) << ok.Error();
    EXPECT_EQ(ok.Result(), target.string());
    EXPECT_EQ(nettest::ReadFile(target), "new content");

    nettest::WriteFile(target, "old good content");
    // Announces 1000 bytes and closes after 500. Unlike /cut it goes through plain sockets, so the
    // early end does not depend on how httplib aborts an answer.
    nettest::RawServer shortBody("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" +
                                 std::string(500, 'y'));
    struct Case {
        std::string url;
        TaskKind kind;
    };
    const Case failures[] = {
        {Url("/cut"), TaskKind::ConnectionError},
        {shortBody.Url(), TaskKind::ConnectionError},
        {Url("/missing"), TaskKind::HttpStatus},
        {"http://127.0.0.1:" + std::to_string(nettest::UnusedPort()), TaskKind::ConnectionError},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.url);
        auto task = client_.Download(c.url, target.string());
        ASSERT_TRUE(WaitFor(task));
        EXPECT_EQ(task.Kind(), c.kind) << task.Error();
        EXPECT_EQ(nettest::ReadFile(target), "old good content");
        EXPECT_EQ(nettest::CountPartFiles(dir_.Path()), 0);
    }

    // A first download that fails leaves no file at all.
    auto fresh = dir_.Path() / "fresh.txt";
    auto task = client_.Download(Url("/cut"), fresh.string());
    ASSERT_TRUE(WaitFor(task));
    EXPECT_EQ(task.Kind(), TaskKind::ConnectionError);
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_EQ(nettest::CountPartFiles(dir_.Path()), 0);
}

TEST_F(HttpClientTest, DownloadIntoAMissingFolderIsALocalError) {
    // The server would deliver this file, and the fixture's folder has no such subfolder, so the
    // failure can come only from the writing side. The client must not create the missing folders.
    auto task = client_.Download(Url("/file.txt"), (dir_.Path() / "no/such/dir/f.txt").string());
    ASSERT_TRUE(WaitFor(task));
    EXPECT_EQ(task.Kind(), TaskKind::LocalError);
}

TEST_F(HttpClientTest, SendsBodiesWithEveryMethod) {
    auto json = client_.PostJson(Url("/echo"), R"({"q":"hi"})");
    ASSERT_TRUE(WaitFor(json));
    // The two spaces before the body stand around the empty X-Extra value that the echo handler
    // reports.
    EXPECT_EQ(json.Result().body, R"(POST application/json  {"q":"hi"})");

    auto form = client_.PostForm(Url("/echo"), {{"a", "1 2"}, {"b&", "é"}});
    ASSERT_TRUE(WaitFor(form));
    // Names and values are percent-encoded separately: the space becomes %20 rather than a plus
    // sign, the ampersand within the second name becomes %26 so that it does not split the pair,
    // and é becomes its two UTF-8 bytes, %C3%A9. The pairs keep the order they were given in.
    EXPECT_EQ(form.Result().body, "POST application/x-www-form-urlencoded  a=1%202&b%26=%C3%A9");

    for (const char* method : {"PUT", "PATCH"}) {
        rt::HttpRequest request;
        request.method = method;
        request.url = Url("/echo");
        request.body = "{}";
        request.headers = {{"Content-Type", "application/json"}, {"X-Extra", "yes"}};
        auto task = client_.Send(request);
        ASSERT_TRUE(WaitFor(task));
        EXPECT_EQ(task.Result().body, std::string(method) + " application/json yes {}");
    }
}

TEST_F(HttpClientTest, SlowServerTimesOutAsConnectionError) {
    rt::HttpRequest request;
    request.url = Url("/slow");
    // 300 ms is far below the 10 seconds the handler may hold, so the client's total timeout has
    // to end this request. The wait of up to 20 seconds in WaitFor is only a guard against a hang.
    request.totalTimeoutMs = 300;
    auto task = client_.Send(request);
    ASSERT_TRUE(WaitFor(task));
    EXPECT_EQ(task.Kind(), TaskKind::ConnectionError);
    EXPECT_NE(task.Error().find("Timed out"), std::string::npos) << task.Error();
}

TEST_F(HttpClientTest, AnswersOverTheirLimitFailWithoutBeingKept) {
    // Counted after decompression, for a body without an end, for an announced length and
    // for local files alike.
    auto big = dir_.Path() / "big.bin";
    nettest::WriteFile(big, std::string(std::size_t{3} << 20, 'b'));
    // Only 3 of the announced 900000000 bytes are sent. A client that read on would meet a cut-off
    // body and report a connection error, so BadResponse shows that the announced length alone was
    // enough to refuse.
    nettest::RawServer announced("HTTP/1.1 200 OK\r\nContent-Length: 900000000\r\n\r\nabc");
    struct Case {
        std::string url;
        std::size_t limit;
    };
    // The limit of 0 must also stop the 64 MB body, so zero does not stand for unlimited. The
    // local file has 3145728 bytes against a limit of 1048576.
    const Case cases[] = {
        {Url("/bomb"), rt::body_limit::kPhoto},
        {Url("/bomb"), 0},
        {Url("/endless"), rt::body_limit::kFeed},
        {announced.Url(), rt::body_limit::kSong},
        {rt::FileUrlFromPath(big.string()), std::size_t{1} << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " limit " + std::to_string(c.limit));
        // Each address is fetched as bytes and again as text, since both calls must apply the
        // limit and hand back nothing of what had already arrived.
        auto bytes = client_.GetBytes(c.url, {.maxBytes = c.limit});
        ASSERT_TRUE(WaitFor(bytes));
        EXPECT_EQ(bytes.Kind(), TaskKind::BadResponse) << bytes.Error();
        EXPECT_NE(bytes.Error().find("larger than"), std::string::npos) << bytes.Error();
        EXPECT_TRUE(bytes.Result().empty());

        auto text = client_.GetText(c.url, {.maxBytes = c.limit});
        ASSERT_TRUE(WaitFor(text));
        EXPECT_EQ(text.Kind(), TaskKind::BadResponse) << text.Error();
        EXPECT_TRUE(text.Result().empty());
    }

    // Within its limit the same local file reads whole, into bytes as into text.
    auto fits = client_.GetBytes(rt::FileUrlFromPath(big.string()), {.maxBytes = 4 << 20});
    ASSERT_TRUE(WaitFor(fits));
    EXPECT_EQ(fits.Kind(), TaskKind::Success) << fits.Error();
    EXPECT_EQ(fits.Result().size(), std::size_t{3} << 20);
}

TEST(HttpClientStall, StalledLargeRequestsLeaveAWorkerAndTimeOut) {
    nettest::LoopbackServer server;
    server.Http().Get("/stall", [&server](const httplib::Request&, httplib::Response& res) {
        // Sends 100 of 1000 bytes and then goes quiet for up to 30 seconds, so the transfer has
        // begun but makes no progress.
        res.set_content_provider(1000, "image/jpeg",
                                 [&server](size_t, size_t, httplib::DataSink& sink) {
                                     std::string part(100, 'p');
                                     sink.write(part.data(), part.size());
                                     server.Hold(std::chrono::seconds(30));
                                     return false;
                                 });
    });
    server.Http().Get("/list", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("a\nb\n", "text/plain");
    });
    server.Start();

    {
        // Photos stalled on every worker but one: a list still gets through.
        rt::HttpClient client(rt::HttpClient::Settings{.workers = 3, .stallSeconds = 60});
        std::vector<rt::Task<std::vector<std::uint8_t>>> photos;
        for (int i = 0; i < 4; ++i) {
            photos.push_back(
                client.GetBytes(server.Url() + "/stall", {.maxBytes = rt::body_limit::kPhoto}));
        }
        auto list = client.GetText(server.Url() + "/list", {.maxBytes = rt::body_limit::kList});
        ASSERT_TRUE(WaitFor(list, std::chrono::seconds(10)));
        EXPECT_EQ(list.Result(), "a\nb\n");
        // The photos must still be pending; otherwise the list might have got through because one
        // of them had ended and freed its worker.
        for (const auto& photo : photos) EXPECT_FALSE(photo.IsCompleted());
    }

    // A transfer that goes silent fails on its own, long before the total timeout.
    rt::HttpClient client(rt::HttpClient::Settings{.stallSeconds = 1});
    auto photo = client.GetBytes(server.Url() + "/stall", {.maxBytes = rt::body_limit::kPhoto});
    ASSERT_TRUE(WaitFor(photo, std::chrono::seconds(15)));
    EXPECT_EQ(photo.Kind(), TaskKind::ConnectionError) << photo.Error();
    EXPECT_NE(photo.Error().find("Timed out"), std::string::npos) << photo.Error();
}

// The server may send the client to another address, but not from HTTP into the local file system.
// The refusal must be a fault with an empty result, and must not appear as the redirect's own HTTP
// status.
TEST_F(HttpClientTest, RedirectOntoALocalFileIsRefused) {
    auto task = client_.GetText(Url("/to-file"));
    ASSERT_TRUE(WaitFor(task));
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_NE(task.Kind(), TaskKind::HttpStatus);
    EXPECT_TRUE(task.Result().empty());
}

TEST_F(HttpClientTest, CancelTokenAbortsARunningRequest) {
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    auto task = client_.GetText(Url("/slow"), {.cancel = cancel});
    // Gives a worker time to pick the request up, so that the flag is set while the transfer is
    // running and not while it is still queued.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(task.IsCompleted());
    cancel->store(true);
    // Read without waiting: the task must report the cancel as soon as the flag is set, even if
    // the worker has not yet left the transfer.
    EXPECT_EQ(task.Kind(), TaskKind::Cancelled);
    EXPECT_TRUE(task.Result().empty());
}

TEST(HttpClientShutdown, PendingRequestsCompleteAsCancelled) {
    nettest::LoopbackServer server;
    server.Http().Get("/slow", [&server](const httplib::Request&, httplib::Response& res) {
        server.Hold();
        res.set_content("late", "text/plain");
    });
    server.Start();
    // Declared outside the block so that the handles outlive the client and can be read after its
    // destructor.
    rt::Task<std::string> running, queued;
    {
        // With a single worker, at most one of the two requests can be in transfer and the other
        // has to queue, so leaving the block meets both states. The kinds are checked without a
        // wait, so both tasks must be settled when the destructor returns.
        rt::HttpClient client(rt::HttpClient::Settings{.workers = 1});
        running = client.GetText(server.Url() + "/slow");
        queued = client.GetText(server.Url() + "/slow");
    }
    EXPECT_EQ(running.Kind(), TaskKind::Cancelled);
    EXPECT_EQ(queued.Kind(), TaskKind::Cancelled);
}

}  // namespace
