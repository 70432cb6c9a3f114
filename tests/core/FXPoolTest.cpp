#include "CoreFixture.h"
#include "core/FXPool.h"
#include "core/FXTemplate.h"
#include "runtime/core/Node.h"

namespace {
struct Burst : rt::Component {
    int* plays;
    explicit Burst(int* p) : plays(p) {}
    void OnEnable() override { ++*plays; }
};
}  // namespace

TEST_F(CoreTest, EffectsAreReusedNotRebuilt) {
    StartEngine();
    int plays = 0, builds = 0;
    FXTemplate fx{"DieFX", [&](rt::Node& n) { ++builds, n.Add<Burst>(&plays); }, 0.5f};
    rt::Node& player = Root().AddChild("Player");
    player.SetPosition({1, 2});

    rt::Node& a = MyUtilities::SpawnAFXAtPosi(fx, player);
    EXPECT_EQ(a.Position(), rt::Vec2(1, 2));
    EXPECT_TRUE(a.ActiveInHierarchy());
    player.SetPosition({3, 4});
    rt::Node& b = MyUtilities::SpawnAFXAtPosi(fx, player);  // the first still plays
    EXPECT_NE(&a, &b);
    Frames(3, 0.25f);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());

    rt::Node& c = MyUtilities::SpawnAFXAtPosi(fx, player);
    EXPECT_TRUE(&c == &a || &c == &b);
    EXPECT_EQ(c.Position(), rt::Vec2(3, 4));
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(plays, 3);
    EXPECT_EQ(FXPool::Get().InstanceCount("DieFX"), 2u);

    // All busy at the cap: the oldest replays.
    FXTemplate lasting{"Spark", [&](rt::Node&) { ++builds; }, 0};
    for (size_t i = 0; i < FXPool::kMaxInstances + 3; ++i)
        MyUtilities::SpawnAFXAtPosi(lasting, player);
    EXPECT_EQ(FXPool::Get().InstanceCount("Spark"), FXPool::kMaxInstances);
}

namespace {
// An effect that trails a second one of its own kind the first time it plays.
struct Echo : rt::Component {
    const FXTemplate* fx;
    int* left;
    Echo(const FXTemplate* f, int* l) : fx(f), left(l) {}
    void OnEnable() override {
        if (*left > 0 && (*left)-- > 0) FXPool::Get().Spawn(*fx, {5, 5});
    }
};
}  // namespace

TEST_F(CoreTest, AnEffectThatSpawnsItsOwnKindWhenShown) {
    StartEngine();
    int left = 0;
    FXTemplate fx;
    fx.name = "EchoFX";
    fx.lifetime = 0.5f;
    fx.build = [&](rt::Node& n) { n.Add<Echo>(&fx, &left); };
    rt::Node& first = FXPool::Get().Spawn(fx, {0, 0});  // the pool's list holds one
    Frames(3, 0.25f);
    EXPECT_FALSE(first.ActiveSelf());
    left = 1;
    // Showing the instance spawns a second one, which grows the list being used.
    rt::Node& again = FXPool::Get().Spawn(fx, {1, 1});
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(FXPool::Get().InstanceCount("EchoFX"), 2u);
    Frames(1, 0.25f);
    EXPECT_TRUE(first.ActiveSelf());  // its own lifetime, not cut short
    Frames(2, 0.25f);
    EXPECT_FALSE(first.ActiveSelf());
}
