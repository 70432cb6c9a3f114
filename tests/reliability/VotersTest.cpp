// Many voters at once: 20 processes each play 50 tournaments and upload their ratings into one
// chart node, against the loopback REST tree database and against the embedded SQLite back end
// with every process on the same file. Afterwards every tournament must have been applied once,
// each on top of the one before: the chart equals a sequential replay of the tournaments in
// the order in which they were stored, so no update was lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "FakeTreeServer.h"
#include "NetTestSupport.h"
#include "runtime/core/Component.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/RestTreeDatabase.h"
#include "runtime/net/SqliteTreeDatabase.h"
#include "runtime/net/TreeValues.h"
#include "tests/support/AppTestFixture.h"
#include "voting/VTRatings.h"

using nlohmann::json;

namespace {

constexpr int kVoters = 20;
constexpr int kTournaments = 50;
constexpr int kEntrants = 16;
constexpr int kPool = 24;  // the entrants of the list; each tournament draws 16 of them
const std::string kChart = "VYR_Voting/Best_Song_202512";
const std::string kToken = "token";

struct Tournament {
    std::vector<int> ids;
    std::vector<VTMatchRecord> record;
};

// A knock-out of 16 entrants drawn from the pool: 8 + 4 + 2 + 1 matches, random picks.
Tournament Play(int voter, int t) {
    std::mt19937 rng(std::uint32_t(voter * 1000 + t + 1));
    std::vector<int> pool(kPool);
    for (int i = 0; i < kPool; ++i) pool[size_t(i)] = i;
    std::shuffle(pool.begin(), pool.end(), rng);
    Tournament out;
    out.ids.assign(pool.begin(), pool.begin() + kEntrants);
    std::vector<int> round = out.ids;
    while (round.size() > 1) {
        std::vector<int> next;
        for (size_t i = 0; i + 1 < round.size(); i += 2) {
            const int side = int(rng() % 2);
            out.record.push_back({round[i], round[i + 1], side});
            next.push_back(side == 0 ? round[i] : round[i + 1]);
        }
        round = next;
    }
    return out;
}

enum class Backend { Rest, Sqlite };

class ConcurrentVoters : public AppTestFixture {
  protected:
    // One voter: its own engine, client and database connection, then its tournaments one
    // after the other. An upload that gives up is sent again, as the player's "Try again"
    // does. Each applied upload is one journal line.
    [[noreturn]] void Vote(int voter, Backend backend, int urlPipe) {
        std::string address;
        if (backend == Backend::Rest) {
            char buf[256];
            ssize_t n = read(urlPipe, buf, sizeof buf);
            if (n <= 0) _exit(3);
            address.assign(buf, size_t(n));
        }
        MakeEngine();
        RegisterEmptyScene();
        engine->LoadSceneNow("Empty");
        rt::HttpClient http;
        std::unique_ptr<rt::TreeDatabase> db;
        if (backend == Backend::Rest)
            db = std::make_unique<rt::RestTreeDatabase>(
                http, rt::RestTreeDatabase::Settings{.root = address, .authToken = kToken});
        else
            db = std::make_unique<rt::SqliteTreeDatabase>(dir / "tree.sqlite");
        auto& runner = Root().AddChild("Voter").Add<rt::Component>();
        std::ofstream journal(dir / ("journal-" + std::to_string(voter)));
        for (int t = 0; t < kTournaments; ++t) {
            const Tournament played = Play(voter, t);
            int again = 0;
            for (;;) {
                auto out = std::make_shared<vt_ratings::UploadOutcome>();
                runner.StartRoutine(
                    vt_ratings::UploadRatings(*db, kChart, played.ids, played.record, out));
                auto last = std::chrono::steady_clock::now();
                const auto end = last + std::chrono::seconds(60);
                while (!out->finished) {
                    if (std::chrono::steady_clock::now() > end) _exit(4);
                    std::this_thread::sleep_for(std::chrono::microseconds(300));
                    // Each frame as long as it really took, so that the pauses between write
                    // attempts last as long as they do in the app.
                    const auto now = std::chrono::steady_clock::now();
                    Frames(1, std::chrono::duration<float>(now - last).count());
                    last = now;
                }
                if (out->succeeded) {
                    json line = {{"voter", voter},
                                 {"t", t},
                                 {"basedOn", out->basedOn},
                                 {"attempts", out->attempts},
                                 {"again", again}};
                    for (const auto& [id, rating] : out->written)
                        line["written"][std::to_string(id)] = rating;
                    journal << line.dump() << "\n" << std::flush;
                    break;
                }
                if (++again > 100) {
                    std::fprintf(stderr, "voter %d gives up: %s\n", voter, out->error.c_str());
                    _exit(5);
                }
            }
        }
        journal.close();
        _exit(0);
    }

    // The voters, started together; the REST server starts only once they are forked, so
    // that no server thread is running when a process is copied.
    void RunVoters(Backend backend) {
        std::vector<pid_t> pids;
        std::vector<int> pipes;
        for (int v = 0; v < kVoters; ++v) {
            int fds[2];
            ASSERT_EQ(pipe(fds), 0);
            pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                close(fds[1]);
                Vote(v, backend, fds[0]);
            }
            close(fds[0]);
            pids.push_back(pid);
            pipes.push_back(fds[1]);
        }
        std::unique_ptr<nettest::FakeTreeServer> server;
        if (backend == Backend::Rest) {
            server = std::make_unique<nettest::FakeTreeServer>(kToken);
            for (int fd : pipes)
                ASSERT_EQ(write(fd, server->Url().data(), server->Url().size()),
                          ssize_t(server->Url().size()));
        }
        for (int fd : pipes) close(fd);
        for (pid_t pid : pids) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "voter status " << status;
        }
        MakeEngine();
        RegisterEmptyScene();
        engine->LoadSceneNow("Empty");
        rt::HttpClient http;
        std::unique_ptr<rt::TreeDatabase> db;
        if (backend == Backend::Rest)
            db = std::make_unique<rt::RestTreeDatabase>(
                http, rt::RestTreeDatabase::Settings{.root = server->Url(), .authToken = kToken});
        else
            db = std::make_unique<rt::SqliteTreeDatabase>(dir / "tree.sqlite");
        auto read = db->ReadOnce(kChart);
        ASSERT_TRUE(RunFramesUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return read.IsCompleted();
            },
            10000));
        ASSERT_TRUE(read.IsSucceeded()) << read.Error();
        chart = rt::NormaliseTreeValue(read.Result().value_or(json()));
    }

    // Walks the journals from the empty chart: at each step exactly one applied upload was
    // computed from the chart as it stood, and applying that tournament gives the next chart.
    void ExpectASequentialReplay() {
        std::multimap<std::string, json> byBase;
        int lines = 0, attempts = 0, again = 0;
        for (int v = 0; v < kVoters; ++v) {
            std::ifstream in(dir / ("journal-" + std::to_string(v)));
            for (std::string line; std::getline(in, line); ++lines) {
                json entry = json::parse(line);
                attempts += entry["attempts"].get<int>();
                again += entry["again"].get<int>();
                byBase.emplace(rt::NormaliseTreeValue(entry["basedOn"]).dump(), entry);
            }
        }
        ASSERT_EQ(lines, kVoters * kTournaments);
        json replay;  // the chart does not exist before the first upload
        for (int step = 0; step < lines; ++step) {
            const std::string key = replay.dump();
            ASSERT_EQ(byBase.count(key), 1u) << "uploads computed from the chart after " << step
                                             << " tournaments: " << byBase.count(key)
                                             << " (two mean a lost update, none a lost tournament)";
            const json entry = byBase.find(key)->second;
            const Tournament played = Play(entry["voter"], entry["t"]);
            const std::map<int, int> ratings =
                vt_ratings::RatingsAfter(replay, played.ids, played.record);
            for (const auto& [id, rating] : ratings)
                ASSERT_EQ(entry["written"][std::to_string(id)], rating) << "step " << step;
            replay = rt::NormaliseTreeValue(vt_ratings::MergedNode(replay, ratings));
        }
        EXPECT_EQ(chart, replay);
        std::printf("%d uploads applied in %d conditional writes, %d sent again after giving up\n",
                    lines, attempts, again);
    }

    json chart;
};

TEST(SharedSqliteFile, ProcessesOpeningANewFileAtOnceAllGetAWorkingDatabase) {
    for (int trial = 0; trial < 10; ++trial) {
        TempDir dir;
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> pids;
        for (int v = 0; v < kVoters; ++v) {
            pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                close(gate[1]);
                char c;
                if (read(gate[0], &c, 1) < 0) _exit(3);  // all start when the gate closes
                rt::SqliteTreeDatabase db(dir / "tree.sqlite");
                auto done = db.UpdateChildren(kChart, {{std::to_string(v), 1500}});
                if (!nettest::WaitFor(done)) _exit(4);
                if (!done.IsSucceeded()) {
                    std::fprintf(stderr, "process %d: %s\n", v, done.Error().c_str());
                    _exit(5);
                }
                _exit(0);
            }
            pids.push_back(pid);
        }
        close(gate[0]);
        close(gate[1]);
        for (pid_t pid : pids) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "trial " << trial << ": status " << status;
        }
    }
}

TEST_F(ConcurrentVoters, RestDatabaseChartEqualsASequentialReplay) {
    ASSERT_NO_FATAL_FAILURE(RunVoters(Backend::Rest));
    ExpectASequentialReplay();
}

TEST_F(ConcurrentVoters, SqliteFileSharedByAllEqualsASequentialReplay) {
    ASSERT_NO_FATAL_FAILURE(RunVoters(Backend::Sqlite));
    ExpectASequentialReplay();
}

}  // namespace
