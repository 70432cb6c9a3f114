/*
 * Steps tweens through frames and checks the values they write, how they finish, loop and get
 * killed, and what becomes of them when their node goes. A tween is started on a node or
 * component, Frames(n) advances it, and the property is read back. The manager's tween count shows
 * whether ended tweens have left its list.
 */
#include "EngineFixture.h"
#include "runtime/core/Node.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/FadeGroup.h"
#include "runtime/ui/Text.h"

using namespace rt;

TEST_F(EngineTest, TweenValuesFollowTheirEasing) {
    Node& a = Root().AddChild("A");
    Node& b = Root().AddChild("B");
    tw::MoveLocal(a, {10, 0}, 1).SetEase(Ease::Linear);
    tw::MoveLocal(b, {10, 0}, 1);  // default out-quad
    Frames(45);                    // 0.5 s
    EXPECT_NEAR(a.LocalPosition().x, 5.0f, 0.05f);
    EXPECT_NEAR(b.LocalPosition().x, 7.5f, 0.1f);  // 1 - (1 - 0.5)^2
    Frames(45);
    EXPECT_FLOAT_EQ(a.LocalPosition().x, 10.0f);
    // Finished tweens leave the manager by themselves, without a Kill.
    EXPECT_EQ(engine->Tweens().Count(), 0u);
}

TEST_F(EngineTest, DelayAndKillAllWithCompletion) {
    Node& a = Root().AddChild("A");
    int done = 0;
    tw::ScaleTo(a, 3.0f, 2).SetDelay(0.5f).OnComplete([&] { ++done; });
    // 30 frames are 0.33 s, inside the 0.5 s delay, so the scale has not moved.
    Frames(30);
    EXPECT_FLOAT_EQ(a.LocalScale().x, 1.0f);  // still in its delay
    // Passing true jumps to the end value and calls OnComplete, even for a tween still in its
    // delay. The later frames prove that the callback does not fire twice.
    tw::KillAll(true);
    EXPECT_FLOAT_EQ(a.LocalScale().x, 3.0f);
    EXPECT_EQ(done, 1);
    Frames(10);
    EXPECT_EQ(done, 1);
}

TEST_F(EngineTest, ShakesReturnToTheirOrigin) {
    Node& a = Root().AddChild("A");
    a.SetLocalPosition({1, 2});
    a.SetLocalRotation(30);
    tw::ShakePosition(a, {.duration = 0.5f, .strength = {1, 1}, .vibrato = 20});
    tw::ShakeRotation(a, {.duration = 0.5f, .strength = {15, 0}});
    tw::ShakeScale(a, {.duration = 0.5f, .strength = {0.3f, 0.3f}});
    Frames(20);
    EXPECT_GT(Vec2::Distance(a.LocalPosition(), {1, 2}), 1e-3f);
    // 50 frames in total are 0.56 s, past the 0.5 s duration, so the starting values must be back.
    Frames(30);
    EXPECT_EQ(a.LocalPosition(), Vec2(1, 2));
    EXPECT_FLOAT_EQ(a.LocalRotation(), 30);
    EXPECT_EQ(a.LocalScale(), Vec2(1, 1));
}

TEST_F(EngineTest, TweensDieWithTheirNode) {
    Node& a = Root().AddChild("A");
    bool completed = false;
    tw::MoveLocal(a, {5, 5}, 1).OnComplete([&] { completed = true; });
    a.Destroy();
    // Longer than the 1 s duration, so a tween that had survived its node would have completed by
    // now.
    Frames(100);
    EXPECT_FALSE(completed);
    EXPECT_EQ(engine->Tweens().Count(), 0u);
}

TEST_F(EngineTest, LoopsYoyoAndTypewriter) {
    Node& canvas = MakeCanvas(Root(), "Canvas");
    Node& label = canvas.AddUIChild("Label");
    auto& text = label.Add<Text>("<b>Hi</b> you");
    // Markup tags do not count: "Hi you" has 6 characters, the space included.
    EXPECT_EQ(text.CharacterCount(), 6);
    tw::Typewriter(text, 0.6f);
    auto& group = canvas.Add<FadeGroup>();
    tw::FadeTo(group, 0, 0.5f).SetEase(Ease::Linear).SetLoops(2, true);
    Frames(27);  // 0.3 s
    // At 0.3 s of 0.6 s, half of the 6 characters show. The fade is at 1 - 0.3 / 0.5 = 0.4.
    EXPECT_EQ(text.visibleCharacters, 3);
    EXPECT_NEAR(group.alpha, 0.4f, 0.03f);
    Frames(63);  // 1.0 s: back at the start after the yoyo
    // On finishing, the typewriter leaves -1 here, not the character count of 6.
    EXPECT_EQ(text.visibleCharacters, -1);
    EXPECT_NEAR(group.alpha, 1.0f, 1e-4);
}

TEST_F(EngineTest, KillingATweenWhoseSetterStartsAnotherOne) {
    // The setter runs during Kill(true) and adds a tween, which may move the manager's list.
    Node& a = Root().AddChild("A");
    int started = 0;
    auto h = tw::Float(a, 0, 1, 1, [&](float v) {
        if (v >= 1) {
            ++started;
            for (int i = 0; i < 8; ++i) tw::Delay(a, 1, [] {});
        }
    });
    // No frame has run, so the call with v = 1 comes from this Kill. The killed tween leaves the
    // list and the 8 delays remain.
    h.Kill(true);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_EQ(engine->Tweens().Count(), 8u);
}
