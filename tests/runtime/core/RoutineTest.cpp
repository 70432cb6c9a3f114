/*
 * Checks in which frame, and in what order, coroutine routines resume after their waits. Host's
 * routines append to a log when they get past a wait, so the log's order is the order of
 * resumption; Starter starts two of them from inside a running routine. StartRoutine runs a body
 * at once up to its first wait, and the frames stepped afterwards do the rest.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "runtime/core/Component.h"
#include "runtime/core/Node.h"
#include "runtime/routine/Routine.h"
#include "runtime/routine/RoutineScheduler.h"

using namespace rt;

namespace {
// The log belongs to the component, so the references the tests hold are good only while its node
// lives.
struct Host : Component {
    std::vector<std::string> log;
    Routine EndOfFrame() {
        co_await WaitEndOfFrame();
        log.push_back("end");
    }
    Routine ZeroSeconds() {
        co_await WaitSeconds(0);
        log.push_back("zero");
    }
    Routine Outer() {
        log.push_back("outer-start");
        // Outer stays suspended until Inner has finished, and the scheduler counts both while they
        // wait.
        co_await Inner();
        log.push_back("outer-end");
    }
    Routine Inner() {
        co_await WaitSeconds(0.05f);
        log.push_back("inner");
    }
    // The tag is taken by value so that the suspended coroutine keeps its own copy; a reference
    // could outlive the caller's string.
    Routine Seconds(float s, std::string tag) {
        co_await WaitSeconds(s);
        log.push_back(tag);
    }
    // The pointer is read again whenever the condition is tested, so the flag must outlive the
    // wait.
    Routine Until(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until");
    }
    Routine Real(float s) {
        co_await WaitRealSeconds(s);
        log.push_back("real");
    }
};

// Starts its routines from inside a routine phase (the usual case in games).
struct Starter : Component {
    Host* host = nullptr;
    Routine Kick() {
        co_await NextFrame();
        host->StartRoutine(host->ZeroSeconds());
        host->StartRoutine(host->EndOfFrame());
    }
};
}  // namespace

TEST_F(EngineTest, EndOfFrameResumesBeforeZeroSecondWait) {
    Node& n = Root().AddChild("Host");
    auto& host = n.Add<Host>();
    auto& starter = n.Add<Starter>();
    // Must be set before a frame is stepped, since Kick uses it as soon as it resumes.
    starter.host = &host;
    starter.StartRoutine(starter.Kick());
    Frames(1);  // Kick resumes and starts both in this frame's routine phase
    // The end-of-frame wait finishes within the frame that started it, while a wait of zero
    // seconds still takes until the next one, although it was started first.
    EXPECT_EQ(host.log, (std::vector<std::string>{"end"}));
    Frames(1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"end", "zero"}));
}

TEST_F(EngineTest, SecondsWaitsCountGameTimeInStartOrder) {
    Node& n = Root().AddChild("Host");
    auto& h = n.Add<Host>();
    // Started as b, then a, so the expected log can only come from start order, not from sorting
    // by tag.
    h.StartRoutine(h.Seconds(0.5f, "b"));
    h.StartRoutine(h.Seconds(0.5f, "a"));
    Frames(44);
    EXPECT_TRUE(h.log.empty());
    Frames(1);  // 45 frames of 1/90 s = 0.5 s
    EXPECT_EQ(h.log, (std::vector<std::string>{"b", "a"}));
    engine->SetTimeScale(0);
    h.StartRoutine(h.Seconds(0.1f, "paused"));
    h.StartRoutine(h.Real(0.1f));
    // Twenty frames are about 0.22 s of real time, enough for the 0.1 s wait.
    Frames(20);
    EXPECT_EQ(h.log.back(), "real");  // real time runs while the game clock is paused
}

TEST_F(EngineTest, NestedRoutineAndWaitUntil) {
    Node& n = Root().AddChild("Host");
    auto& h = n.Add<Host>();
    h.StartRoutine(h.Outer());
    EXPECT_EQ(h.log, (std::vector<std::string>{"outer-start"}));
    // Six frames are about 0.067 s, past Inner's 0.05 s, and they leave time for Outer to go on as
    // well.
    Frames(6);
    EXPECT_EQ(h.log, (std::vector<std::string>{"outer-start", "inner", "outer-end"}));

    bool flag = false;
    h.StartRoutine(h.Until(&flag));
    Frames(3);
    EXPECT_EQ(h.log.back(), "outer-end");
    flag = true;
    Frames(1);
    EXPECT_EQ(h.log.back(), "until");
}

TEST_F(EngineTest, RoutinesStopWithTheirComponentsNode) {
    Node& n = Root().AddChild("Host");
    auto& h = n.Add<Host>();
    h.StartRoutine(h.Outer());
    EXPECT_EQ(engine->Routines().Count(), 2u);  // outer and its nested inner
    n.Destroy();
    // One frame is about 0.011 s, too short for the 0.05 s wait to end, so the count falls to 0
    // because the node was destroyed.
    Frames(1);
    EXPECT_EQ(engine->Routines().Count(), 0u);
}
