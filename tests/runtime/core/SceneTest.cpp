/*
 * Drives the engine's scene tree and frame loop: component callbacks, scene switches, messages,
 * node lookup, reparenting, clocks and frame hooks. One helper component appends tagged callback
 * names to a vector owned by the test, and another counts the ticks of an endless routine. Tests
 * build nodes, step time with Frames(n) at 90 frames to the second, and compare state before and
 * after a step. The order matters because scene switches by LoadScene and the removal of destroyed
 * nodes wait for the end of a frame.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "runtime/core/Component.h"
#include "runtime/core/Node.h"
#include "runtime/routine/Routine.h"
#include "runtime/routine/RoutineScheduler.h"
#include "runtime/tween/Tween.h"

using namespace rt;

namespace {
struct Recorder : Component {
    // Borrowed from the test; it must outlive the component, since OnDestroy still writes through
    // it.
    std::vector<std::string>* log;
    std::string tag;
    Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void Awake() override { log->push_back(tag + ":Awake"); }
    void OnEnable() override { log->push_back(tag + ":OnEnable"); }
    void Start() override { log->push_back(tag + ":Start"); }
    void Update() override { log->push_back(tag + ":Update"); }
    void OnDisable() override { log->push_back(tag + ":OnDisable"); }
    void OnDestroy() override { log->push_back(tag + ":OnDestroy"); }
};

struct Runner : Component {
    std::vector<std::string>* log = nullptr;
    int steps = 0;
    // The loop has no exit, so the routine ends only when the engine cancels it. It writes to a
    // member after each wait, so the component must live as long as the routine does.
    Routine Count() {
        while (true) {
            co_await WaitSeconds(0.1f);
            ++steps;
        }
    }
};
}  // namespace

TEST_F(EngineTest, LifeCycleOrderAndDeferredDestroy) {
    std::vector<std::string> log;
    engine->RegisterScene("A", [&](Node& root) {
        Node& n = root.AddChild("N");
        n.Add<Recorder>(&log, "a");
        // During the build nothing wakes yet: the whole scene exists first.
        EXPECT_TRUE(log.empty());
    });
    engine->LoadSceneNow("A");
    // Loading wakes and enables components before it returns. Start is held back until the first
    // frame, where it lands at index 2, just ahead of Update.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    Frames(1);
    EXPECT_EQ(log.back(), "a:Update");
    EXPECT_EQ(log[2], "a:Start");

    Node* n = engine->FindNode("N");
    n->SetActive(false);
    EXPECT_EQ(log.back(), "a:OnDisable");
    n->SetActive(true);
    EXPECT_EQ(log.back(), "a:OnEnable");
    log.clear();
    // Destroy disables the node and hides it from FindNode at once, but OnDestroy waits for the
    // frame to end. After that frame n must not be used.
    n->Destroy();
    // Destroyed nodes leave the tree at the end of the frame, not while it runs.
    EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable"}));
    EXPECT_EQ(engine->FindNode("N"), nullptr);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
    EXPECT_EQ(Root().ChildCount(), 0u);
}

TEST_F(EngineTest, SceneLoadKeepsPersistentNodesAndCancelsTheOldScene) {
    engine->RegisterScene("B", [](Node& root) { root.AddChild("InB"); });
    Node& keep = Root().AddChild("GLOBAL");
    auto& keepRunner = keep.Add<Runner>();
    keepRunner.StartRoutine(keepRunner.Count());
    engine->MakePersistent(keep);

    Node& local = Root().AddChild("Local");
    auto& localRunner = local.Add<Runner>();
    localRunner.StartRoutine(localRunner.Count());
    bool tweenCompleted = false;
    tw::MoveLocal(local, {5, 5}, 10).OnComplete([&] { tweenCompleted = true; });
    // 20 frames are about 0.22 s, far short of the tween's 10 s, so both routines and the tween
    // are still alive when counted.
    Frames(20);
    EXPECT_EQ(engine->Routines().Count(), 2u);
    EXPECT_EQ(engine->Tweens().Count(), 1u);

    uint64_t gen = engine->SceneGeneration();
    engine->LoadScene("B");
    EXPECT_EQ(engine->ActiveSceneName(), "Empty");  // takes effect at the end of the frame
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "B");
    EXPECT_GT(engine->SceneGeneration(), gen);
    EXPECT_NE(engine->FindNode("InB"), nullptr);
    EXPECT_EQ(engine->FindNode("Local"), nullptr);
    EXPECT_EQ(engine->FindNode("GLOBAL"), &keep);
    // The routine of the persistent node survives the switch. The old scene's routine and tween
    // are dropped, and the tween's OnComplete must not fire.
    EXPECT_EQ(engine->Routines().Count(), 1u);
    EXPECT_EQ(engine->Tweens().Count(), 0u);
    EXPECT_FALSE(tweenCompleted);
    int before = keepRunner.steps;
    Frames(45);
    // 45 frames are 0.5 s. If every 0.1 s wait took 10 frames instead of 9, there would still be 4
    // steps.
    EXPECT_GE(keepRunner.steps, before + 4);
}

TEST_F(EngineTest, SendMessageCallsOnlyRegisteredOperations) {
    Node& n = Root().AddChild("Target");
    auto& c = n.Add<Runner>();
    int got = 0;
    c.RegisterMessage("MakeANewGame", [&](const MessageArg& a) {
        // A send without an argument adds 1 and the send with 5 adds 5, giving 6; the two refused
        // sends add nothing.
        got += std::holds_alternative<int>(a) ? std::get<int>(a) : 1;
    });
    EXPECT_TRUE(SendMessage(&n, "MakeANewGame"));
    EXPECT_TRUE(SendMessage(&n, "MakeANewGame", 5));
    EXPECT_FALSE(SendMessage(&n, "NoSuchOperation"));
    EXPECT_FALSE(SendMessage(nullptr, "MakeANewGame"));
    EXPECT_EQ(got, 6);
}

TEST_F(EngineTest, FindByNameAndPath) {
    Node& a = Root().AddChild("A");
    Node& b = a.AddChild("B");
    Node& c = b.AddChild("C");
    c.SetActive(false);
    EXPECT_EQ(engine->FindNode("C"), &c);
    EXPECT_EQ(engine->FindActiveNode("C"), nullptr);
    EXPECT_EQ(Root().FindPath("A/B/C"), &c);
    // A path must name every level, so leaving out B finds nothing.
    EXPECT_EQ(Root().FindPath("A/C"), nullptr);
    EXPECT_EQ(c.Path(), "Empty/A/B/C");
}

TEST_F(EngineTest, ReparentingKeepsWorldPose) {
    Node& p1 = Root().AddChild("P1");
    p1.SetLocalPosition({2, 0});
    Node& p2 = Root().AddChild("P2");
    p2.SetLocalPosition({-1, 3});
    p2.SetLocalRotation(90);
    p2.SetLocalScale(2);
    Node& child = p1.AddChild("Child");
    child.SetLocalPosition({1, 1});
    Vec2 world = child.Position();
    // The child's world pose is (2 + 1, 0 + 1) = (3, 1) with rotation 0 and scale 1. To keep it
    // under p2, the local scale must become 1 / 2 = 0.5 and the local rotation -90.
    child.SetParent(p2, true);
    EXPECT_NEAR(child.Position().x, world.x, 1e-4);
    EXPECT_NEAR(child.Position().y, world.y, 1e-4);
    EXPECT_NEAR(child.Rotation(), 0, 1e-4);
    EXPECT_NEAR(child.WorldMatrix().LossyScale().x, 1, 1e-4);
}

TEST_F(EngineTest, TimeScaleSlowsGameClockNotRealClock) {
    engine->SetTimeScale(0.5f);
    Frames(90);
    EXPECT_NEAR(engine->Clock().time, 0.5, 1e-3);
    EXPECT_NEAR(engine->Clock().unscaledTime, 1.0, 1e-3);
}

TEST_F(EngineTest, AFrameHookMayAddFrameHooks) {
    // Services register their hook on first use, which may be inside another hook.
    struct State {
        rt::Engine* engine;
        int runs = 0, added = 0, ran = 0;
    } st{engine.get()};
    State* s = &st;  // one pointer: the hook is stored inside the list itself
    engine->AddFrameHook([s] {
        // Adds hooks on the first run only, as added is 8 afterwards. Those 8 run in both frames,
        // hence 8 * 2 = 16.
        if (s->added == 0)
            for (; s->added < 8; ++s->added) s->engine->AddFrameHook([s] { ++s->ran; });
        ++s->runs;  // the running hook's own capture, after the list grew
    });
    Frames(2);
    EXPECT_EQ(st.runs, 2);
    EXPECT_EQ(st.ran, 16);  // added during the first frame, run in that frame already
}
