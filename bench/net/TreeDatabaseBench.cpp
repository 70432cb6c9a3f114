// Round trips of the embedded tree database as the voting chart uses it: a 16-key rating
// upload and the top-20 query of a month's node, measured from request to completion.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <thread>

#include "runtime/net/Feeds.h"
#include "runtime/net/SqliteTreeDatabase.h"

namespace {

// Yields rather than sleeps, so that no sleep interval is added to the measured time. It returns
// for a failed task too; success is the caller's to check.
template <class T>
void Wait(const rt::Task<T>& task) {
    while (!task.IsCompleted()) std::this_thread::yield();
}

// SQLite could take up a leftover write-ahead log with the new file, so the -wal and -shm
// companions go too. This has to run before the database is opened.
std::string DatabasePath(const char* name) {
    auto path = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + "-wal");
    std::filesystem::remove(path.string() + "-shm");
    return path.string();
}

void BM_SqliteUpdateSixteenRatings(benchmark::State& state) {
    rt::SqliteTreeDatabase db(DatabasePath("vyr-bench-update.db"));
    int round = 0;
    for (auto _ : state) {
        nlohmann::json update = nlohmann::json::object();
        // Each round moves the window by 7 keys, wrapping at 113: round 0 writes 0 to 15, round 1
        // writes 7 to 22. The sixteen keys stay distinct, and the nine shared with the round
        // before get new values.
        for (int i = 0; i < 16; ++i) update[std::to_string((round * 7 + i) % 113)] = 1500 + i;
        auto task = db.UpdateChildren("VYR_Voting/Best_Song_202401", std::move(update));
        Wait(task);
        if (!task.IsSucceeded()) state.SkipWithError("update failed");
        ++round;
    }
}
BENCHMARK(BM_SqliteUpdateSixteenRatings)->Unit(benchmark::kMicrosecond);

void BM_SqliteTopTwenty(benchmark::State& state) {
    rt::SqliteTreeDatabase db(DatabasePath("vyr-bench-query.db"));
    nlohmann::json node = nlohmann::json::object();
    // The values repeat after 300 keys: 113 entries all differ, while among 1000 the keys 0 and
    // 300 both hold 1400, so the query also meets ties.
    for (int i = 0; i < state.range(0); ++i) node[std::to_string(i)] = 1400 + (i * 37) % 300;
    Wait(db.UpdateChildren("chart", std::move(node)));
    for (auto _ : state) {
        auto task = db.QueryLastByValue("chart", 20);
        Wait(task);
        benchmark::DoNotOptimize(task.Result().size());
    }
}
BENCHMARK(BM_SqliteTopTwenty)->Arg(113)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Needs no database: the feed is built once, outside the timing, and its length times the
// iterations gives the throughput in bytes.
void BM_ParseRss(benchmark::State& state) {
    std::string feed = "<rss version=\"2.0\"><channel><title>News</title>";
    for (int i = 0; i < 50; ++i) {
        feed += "<item><title>Article " + std::to_string(i) +
                "</title><link>https://example.invalid/" + std::to_string(i) +
                "</link><description><![CDATA[<img src=\"https://example.invalid/t.jpg\" "
                "class=\"thumb\"> Some text of the article.]]></description><pubDate>Mon, 01 Jan "
                "2024 10:00:00 GMT</pubDate></item>";
    }
    feed += "</channel></rss>";
    for (auto _ : state) benchmark::DoNotOptimize(rt::ParseRss(feed));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * feed.size()));
}
BENCHMARK(BM_ParseRss)->Unit(benchmark::kMicrosecond);

}  // namespace
