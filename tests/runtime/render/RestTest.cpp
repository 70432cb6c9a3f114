// A screen at rest is not drawn again: a frame equal to the last one is neither drawn nor
// presented, and the loop may sleep; anything visible that changes draws again.
#include <gtest/gtest.h>

#include "runtime/core/Component.h"
#include "runtime/core/Node.h"
#include "runtime/routine/Routine.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/runtime/render/RenderFixture.h"

namespace {
// Presented frames over the next n frames.
int64_t Presented(rt::Engine& e, int n) {
    int64_t before = e.PresentedFrames();
    for (int i = 0; i < n; ++i) e.Step(1.0f / 90);
    return e.PresentedFrames() - before;
}

struct Sleeper : rt::Component {
    rt::Routine Nap(float s) { co_await rt::WaitSeconds(s); }
};
}  // namespace

TEST_F(RenderTest, AScreenAtRestIsNotPresentedAgainAndAChangeIs) {
    rt::Node& canvas = rt::MakeCanvas(Root(), "Canvas");
    rt::Node& box = canvas.AddUIChild("Box");
    box.Place({0.5f, 0.5f}, {0, 0}, {200, 200});
    auto& image = box.Add<rt::Image>(rt::Color{0.2f, 0.4f, 0.8f, 1});
    rt::Node& label = canvas.AddUIChild("Label");
    label.Place({0.5f, 0.5f}, {0, 300}, {400, 80});
    auto& text = label.Add<rt::Text>("Home");

    EXPECT_EQ(Presented(*engine, 1), 1);  // the first frame of the scene
    EXPECT_EQ(Presented(*engine, 30), 0);
    Frames(int(rt::Engine::kRestAfter * 90) + 1);
    EXPECT_GT(engine->IdleBudget(), 0.05);

    // A tween moves the box: every frame of it is drawn, and the loop may not sleep.
    rt::tw::MoveAnchored(box, {100, 0}, 0.5f);
    EXPECT_EQ(Presented(*engine, 20), 20);
    EXPECT_EQ(engine->IdleBudget(), 0);
    Frames(60);
    EXPECT_EQ(Presented(*engine, 10), 0);

    // A colour, a text, activity: each draws one frame.
    image.color = rt::Color{1, 0, 0, 1};
    EXPECT_EQ(Presented(*engine, 5), 1);
    text.SetText("Away");
    EXPECT_EQ(Presented(*engine, 5), 1);
    label.SetActive(false);
    EXPECT_EQ(Presented(*engine, 5), 1);

    // At rest, a routine due soon shortens the sleep to its wake-up.
    Frames(int(rt::Engine::kRestAfter * 90) + 1);
    auto& sleeper = box.Add<Sleeper>();
    sleeper.StartRoutine(sleeper.Nap(0.03f));
    Frames(1);
    EXPECT_GT(engine->IdleBudget(), 0);
    EXPECT_LE(engine->IdleBudget(), 0.03);
}
