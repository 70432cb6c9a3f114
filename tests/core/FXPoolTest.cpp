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
