/*
 * Checks when a task counts as complete, which outcome it reports and on which thread its
 * callbacks run. Requests finish on the client's workers, but a callback set with Then waits until
 * PumpCompletions is called. The scene generation is process-wide state read through an installed
 * function: when its number changes, tasks started under the old number turn cancelled unless they
 * asked to be kept. The fixture therefore empties the completion queue before a test and removes
 * the function afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "NetTestSupport.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/TaskSource.h"

namespace {

using nettest::WaitFor;
using rt::TaskKind;

class TaskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server_.Http().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("ok", "text/plain");
        });
        server_.Http().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server_.Hold();
            res.set_content("late", "text/plain");
        });
        server_.Start();
        rt::net::PumpCompletions();  // nothing left over from an earlier test
    }
    // The scene test installs a function that refers to its local counter, so it must not stay in
    // place for the next test.
    void TearDown() override { rt::net::SetGenerationSource(nullptr); }

    nettest::LoopbackServer server_;
    rt::HttpClient client_;
};

TEST_F(TaskTest, CallbackRunsOnlyInsidePumpOnThePumpingThread) {
    int calls = 0;
    std::thread::id ranOn;
    auto task = client_.GetText(server_.Url() + "/ok");
    task.Then([&](const rt::Task<std::string>& done) {
        ++calls;
        ranOn = std::this_thread::get_id();
        EXPECT_EQ(done.Result(), "ok");
    });
    ASSERT_TRUE(WaitFor(task));
    // The task is already complete here; the pause gives a callback wrongly run by a worker the
    // time to show up in the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(rt::net::PumpCompletions(), 1u);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(rt::net::PumpCompletions(), 0u);
    EXPECT_EQ(calls, 1);

    // A callback set after completion still waits for the next pump.
    task.Then([&](const rt::Task<std::string>&) { ++calls; });
    EXPECT_EQ(calls, 1);
    rt::net::PumpCompletions();
    EXPECT_EQ(calls, 2);
}

TEST_F(TaskTest, SceneChangeCancelsTasksAndDropsTheirCallbacks) {
    // Atomic because the client's worker may read the number while the test changes it.
    std::atomic<std::uint64_t> generation{1};
    rt::net::SetGenerationSource([&generation] { return generation.load(); });

    // One worker, so the request after the scene change can only run once the hung one gave up.
    rt::HttpClient client(rt::HttpClient::Settings{.workers = 1});
    int calls = 0;
    auto scoped = client.GetText(server_.Url() + "/ok");
    auto kept = client.GetText(server_.Url() + "/ok", {.keepAcrossScenes = true});
    auto slow = client.GetText(server_.Url() + "/slow");
    scoped.Then([&](const rt::Task<std::string>&) { ++calls; });
    slow.Then([&](const rt::Task<std::string>&) { ++calls; });
    // Adds 100 where the others add 1, so the final total tells which callbacks ran: exactly 100
    // means the kept one alone, 101 or 102 that a dropped one got through.
    kept.Then([&](const rt::Task<std::string>&) { calls += 100; });
    ASSERT_TRUE(WaitFor(scoped));
    ASSERT_TRUE(WaitFor(kept));

    generation = 2;
    // This request had already succeeded, but its callback had not been pumped. After the change
    // it must read as cancelled, with its result hidden.
    EXPECT_EQ(scoped.Kind(), TaskKind::Cancelled);
    EXPECT_TRUE(scoped.IsCompleted());
    EXPECT_TRUE(scoped.Result().empty());
    EXPECT_EQ(slow.Kind(), TaskKind::Cancelled);
    EXPECT_EQ(kept.Kind(), TaskKind::Success);
    rt::net::PumpCompletions();
    EXPECT_EQ(calls, 100);

    // The worker notices the change and abandons the hung transfer (held for 10 s otherwise).
    auto fresh = client.GetText(server_.Url() + "/ok");
    ASSERT_TRUE(WaitFor(fresh, std::chrono::seconds(5)));
    EXPECT_EQ(fresh.Kind(), TaskKind::Success);
}

TEST_F(TaskTest, FirstCompletionWinsAndEmptyTaskCountsAsCancelled) {
    rt::TaskSource<int> source(rt::RequestContext::Begin({}));
    auto task = source.GetTask();
    EXPECT_FALSE(task.IsCompleted());
    // While the task is pending, Result() gives the type's default value, here 0, instead of
    // blocking.
    EXPECT_EQ(task.Result(), 0);
    // Fail may carry a result beside the error, here 7. The later Succeed returns false and must
    // leave the kind, status, result and error as they were.
    EXPECT_TRUE(source.Fail(TaskKind::HttpStatus, "HTTP status 404", 404, 7));
    EXPECT_FALSE(source.Succeed(1, 200));
    EXPECT_EQ(task.Kind(), TaskKind::HttpStatus);
    EXPECT_EQ(task.Status(), 404);
    EXPECT_EQ(task.Result(), 7);
    EXPECT_EQ(task.Error(), "HTTP status 404");

    // A task without a source can never be completed by anyone, so it counts as complete and
    // cancelled from the start, and waiting on it ends at once.
    rt::Task<int> empty;
    EXPECT_TRUE(empty.IsCompleted());
    EXPECT_TRUE(empty.IsCancelled());
}

}  // namespace
