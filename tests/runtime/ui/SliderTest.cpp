/*
 * Drives a whole-number slider by tap, drag and SetValue, and checks that value, callback, fill
 * and handle agree.
 */
#include "UiFixture.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Slider.h"

using namespace rt;

TEST_F(UiFixture, SliderWithWholeNumbersSnapsTapsAndDrags) {
    Slider& s = MakeSlider(*canvas, "SLDVolume", {440, 40});
    s.node().Place({0, 0}, {100, 300}, {440, 40}, {0, 0});
    s.minValue = 0;
    s.maxValue = 10;
    s.wholeNumbers = true;
    std::vector<float> seen;
    s.onValueChanged = [&](float v) { seen.push_back(v); };
    Frames(1);
    // The handle travels 10 units in from each end: 110..530.
    auto at = [](float t) { return Vec2{110 + 420 * t, 320}; };

    // 0.37 of the range 0 to 10 is 3.7, which rounds to 4.
    Tap(at(0.37f));
    EXPECT_EQ(s.Value(), 4);
    // The pointer ends at x = 110 + 420 * 1.4 = 698, far right of the handle's last position at
    // 530.
    Drag(at(0.37f), at(1.4f));  // past the end
    EXPECT_EQ(s.Value(), 10);
    // Values reported in the middle of the drag must be rounded too, not just the final one.
    for (float v : seen) EXPECT_EQ(v, std::round(v));
    EXPECT_EQ(seen.front(), 4);
    EXPECT_EQ(seen.back(), 10);
    EXPECT_NEAR(s.fillImage->FillAmount(), 1, 1e-5);
    EXPECT_NEAR(Center(*s.handle).x, 530, 1e-3);

    seen.clear();
    s.SetValue(3.4f);
    EXPECT_EQ(s.Value(), 3);
    s.SetValue(3.2f);  // the same whole number: no change
    // Clamped to the minimum, so the callback sees 3 and then 0, with nothing for 3.2.
    s.SetValue(-5);
    EXPECT_EQ(seen, (std::vector<float>{3, 0}));
    EXPECT_NEAR(Center(*s.handle).x, 110, 1e-3);
    s.interactable = false;
    Tap(at(0.8f));
    EXPECT_EQ(s.Value(), 0);
}
