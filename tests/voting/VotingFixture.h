#pragma once
// Stores, a still clock and a headless engine with an empty scene, in which the voting
// tournament's timed sequences run to their end.
#include <chrono>
#include <memory>
#include <thread>

#include "runtime/core/Component.h"
#include "runtime/routine/Routine.h"
#include "tests/support/AppTestFixture.h"

class VotingFixture : public AppTestFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenStores());
        ServeStores();
        FixClock(MyDateTime::FromLocal(2025, 3, 14, 12, 0, 0, 0));
        MakeEngine();
        RegisterEmptyScene();
        engine->LoadSceneNow("Empty");
    }
    // Frames until pred holds, each at least a millisecond of real time so that the network
    // and database threads get their turn.
    template <class Pred>
    bool RunUntil(Pred pred, float maxSeconds) {
        return RunFramesUntil(
            [&] {
                if (pred()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            int(maxSeconds / kStep));
    }
    // Runs the sequence on a node of its own until *finished holds; false on a time-out.
    template <class Outcome>
    bool RunToEnd(rt::Routine routine, const std::shared_ptr<Outcome>& out, float maxSeconds = 30) {
        rt::Node& host = Root().AddChild("RoutineHost");
        host.Add<rt::Component>().StartRoutine(std::move(routine));
        return RunUntil([&] { return out->finished; }, maxSeconds);
    }
};
