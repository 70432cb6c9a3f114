/*
 * Checks that sharing on the desktop copies the text to the clipboard and shows a short-lived
 * toast that does not block input.
 */
#include "PlatformFixture.h"
#include "runtime/platform/ClipboardService.h"
#include "runtime/platform/DesktopShare.h"
#include "runtime/platform/ShareService.h"
#include "runtime/ui/EventSystem.h"

using namespace rt;

class ShareTest : public PlatformTest {};

TEST_F(ShareTest, ShareCopiesTheTextAndShowsAToastThatGoes) {
    auto& p = Platform::Get();
    ASSERT_TRUE(p.Share().Share("Play with me!", "https://example.com/app"));
    EXPECT_EQ(p.Clipboard().GetText(), "Play with me! https://example.com/app");
    Frames(1);
    Do("expect-text Copied to the clipboard");
    // The extra 0.1 s is nine frames of margin past the toast's lifetime.
    Seconds(DesktopShare::kToastSeconds + 0.1f);
    EXPECT_FALSE(Active("_Toast"));

    ASSERT_TRUE(p.Share().Share("", "https://example.com/app", "Đã sao chép"));
    // With no message the link stands alone, without a leading space.
    EXPECT_EQ(p.Clipboard().GetText(), "https://example.com/app");
    Frames(1);
    Do("expect-text Đã sao chép");
    EXPECT_FALSE(p.Share().Share("", ""));
}

TEST_F(ShareTest, ToastLetsTapsThrough) {
    Platform::Get().Share().Share("m", "");
    Frames(1);
    Node* box = engine->FindActiveNode("ToastBox");
    ASSERT_NE(box, nullptr);
    Vec2 c[4];
    box->WorldCorners(c);
    // The midpoint of opposite corners is the box's centre; null means nothing there takes the
    // tap.
    EXPECT_EQ(engine->Events().HitTest((c[0] + c[2]) * 0.5f), nullptr);
}
