/*
 * Tests the alert service: what an alert shows, which button index its completion receives, and
 * how further alerts wait their turn. Alerts are opened through the platform and answered by
 * pressing a button or tapping the screen. The completion runs in a later frame than the press,
 * and only then does the next waiting alert appear, so the tests step frames between press and
 * check. Alerts must also block the scene beneath them and outlive a scene load.
 */
#include <vector>

#include "PlatformFixture.h"
#include "runtime/input/Input.h"
#include "runtime/platform/AlertService.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"

using namespace rt;

class AlertsTest : public PlatformTest {};

TEST_F(AlertsTest, CompletionGetsThePressedIndexInALaterFrame) {
    struct Case {
        std::vector<std::string> buttons;
        // Either the button's label or its node name, as the last case shows.
        std::string press;
        int expected;
    };
    const Case cases[] = {
        {{"Try again", "Quit"}, "Quit", 1},
        {{"Try again", "Quit"}, "Try again", 0},
        {{"OK"}, "AlertButton0", 0},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        Platform::Get().Alerts().Show("Connection error", "Check your connection.", c.buttons,
                                      [&](int i) { got.push_back(i); });
        ASSERT_TRUE(Active("_NativeAlert"));
        EXPECT_EQ(TextOf("AlertTitle"), "Connection error");
        EXPECT_EQ(TextOf("AlertMessage"), "Check your connection.");
        // The second button is visible only when two labels were given.
        EXPECT_EQ(Active("AlertButton1"), c.buttons.size() == 2);

        Button* b = ScriptDriver::FindButton(*engine, c.press);
        ASSERT_NE(b, nullptr) << c.press;
        b->Click();
        EXPECT_TRUE(got.empty()) << "delivered inside the click";
        Frames(1);
        EXPECT_EQ(got, std::vector<int>{c.expected}) << c.press;
        EXPECT_FALSE(Active("_NativeAlert"));
        // A few more frames would reveal a completion that ran twice.
        Frames(3);
        EXPECT_EQ(got.size(), 1u);
    }
}

TEST_F(AlertsTest, SecondAlertWaitsUntilTheFirstCloses) {
    std::vector<std::string> order;
    auto& alerts = Platform::Get().Alerts();
    alerts.Show("First", "one", {"OK"}, [&](int) { order.push_back("first"); });
    alerts.Show("Second", "two", {"Yes", "No"},
                [&](int i) { order.push_back("second:" + std::to_string(i)); });
    Frames(2);
    EXPECT_EQ(TextOf("AlertTitle"), "First");
    // The alert on screen does not count as queued, so two calls leave one waiting.
    EXPECT_EQ(alerts.QueuedCount(), 1);
    int alertsOpen = 0;
    // Counts the alert nodes themselves, since a second one drawn over the first would not show in
    // the title check.
    engine->ForEachNode([&](Node& n) { alertsOpen += n.Name() == "_NativeAlert"; }, true);
    EXPECT_EQ(alertsOpen, 1);

    Do("press OK");
    Frames(1);
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    EXPECT_EQ(TextOf("AlertTitle"), "Second");
    Do("press No");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second:1"}));
    EXPECT_FALSE(alerts.IsShowing());
}

TEST_F(AlertsTest, AlertShownFromACompletionQueuesBehindTheWaitingOne) {
    auto& alerts = Platform::Get().Alerts();
    std::vector<std::string> titles;
    alerts.Show("A", "", {"OK"}, [&](int) {
        // Called while A is completing and B is already waiting. C must go to the back of the
        // queue instead of taking the place A has just freed.
        alerts.Show("C", "", {"OK"}, [&](int) { titles.push_back("C"); });
        titles.push_back("A");
    });
    alerts.Show("B", "", {"OK"}, [&](int) { titles.push_back("B"); });
    for (const char* expected : {"A", "B", "C"}) {
        // The frame lets the next alert come up before its title is read.
        Frames(1);
        EXPECT_EQ(TextOf("AlertTitle"), expected);
        Do("press OK");
    }
    Frames(1);
    EXPECT_EQ(titles, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(AlertsTest, BackdropTakesTapsMeantForTheSceneAndButtonsTakeRealTaps) {
    int sceneTaps = 0, pressed = -1;
    engine->RegisterScene("Menu", [&](Node& root) {
        Node& canvas = MakeCanvas(root, "Canvas");
        Node& b = canvas.AddUIChild("ClickPlay");
        // The button fills the whole canvas, so any tap that gets past the alert would be counted.
        b.Stretch();
        b.Add<Image>();
        b.Add<Button>([&] { ++sceneTaps; });
    });
    engine->LoadSceneNow("Menu");
    // First proves that this point does reach the scene; otherwise the same tap under the alert
    // would prove nothing.
    Do("tap 360 1200");
    EXPECT_EQ(sceneTaps, 1);

    Platform::Get().Alerts().Show("Title", "Message", {"Left", "Right"},
                                  [&](int i) { pressed = i; });
    Frames(1);
    Do("tap 360 1200");  // on the dimmed backdrop, far from the panel
    Frames(1);
    EXPECT_EQ(sceneTaps, 1);
    // A tap on the backdrop does not dismiss the alert either: no completion has run.
    EXPECT_EQ(pressed, -1);

    Node* right = engine->FindActiveNode("AlertButton1");
    ASSERT_NE(right, nullptr);
    Vec2 c[4];
    right->WorldCorners(c);
    // Corners 0 and 2 lie opposite each other, so their midpoint is the button's centre. A real
    // tap there goes through hit testing, which Click() skips.
    Vec2 mid = (c[0] + c[2]) * 0.5f;
    Do("tap " + std::to_string(mid.x) + " " + std::to_string(mid.y));
    Frames(1);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(sceneTaps, 1);
}

TEST_F(AlertsTest, AlertsSurviveSceneLoadsAndShowTextsAsTheyAre) {
    engine->RegisterScene("Other", [](Node&) {});
    // The tags and the percent sign must appear literally, as neither rich text nor a format
    // string. The last two arguments leave out the labels and the completion, so closing must work
    // with nothing to call.
    Platform::Get().Alerts().Show("<b>Title</b>", "50% <color=red>off</color>", {}, {});
    engine->LoadScene("Other");
    Frames(2);
    EXPECT_TRUE(Active("_NativeAlert"));
    EXPECT_EQ(TextOf("AlertTitle"), "<b>Title</b>");
    auto texts = ScriptDriver::VisibleTexts(*engine);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "50% <color=red>off</color>"), texts.end());
    Do("press OK");  // no labels given: one "OK" button
    EXPECT_FALSE(Active("_NativeAlert"));
}
