/*
 * Checks where things land on screen: whether a sprite meets the camera's view, how points map
 * between screen, world and canvas, and how a picture is sized against a frame. The expected
 * numbers follow from the 720 x 1280 reference screen and a view 10 units tall, so one world unit
 * is 128 pixels. The engine cases share one fixture engine whose camera they move. The aspect
 * cases first check the bare size calculation, then the same rule applied to a node inside its
 * mask.
 */
#include <gtest/gtest.h>

#include "runtime/core/Node.h"
#include "runtime/input/Input.h"
#include "runtime/render/AspectFit.h"
#include "runtime/render/Camera.h"
#include "runtime/render/CameraPoints.h"
#include "runtime/render/SpriteRenderer.h"
#include "tests/runtime/core/EngineFixture.h"

using rt::Vec2;

namespace {
// The tolerance absorbs float rounding and shortened literals such as 711.111 for 711.1111.
void ExpectNear(Vec2 a, Vec2 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}
}  // namespace

// The reference screen is 720 x 1280: the camera sees 10 units tall and 5.625 wide.
TEST_F(EngineTest, ASpriteIsVisibleWhileItsBoundsMeetTheView) {
    auto& sr = Root().AddChild("Avatar").Add<rt::SpriteRenderer>();
    sr.size = {1, 1};
    struct Case {
        Vec2 at;
        float scale;
        bool visible;
    };
    // The half view is 5 by 2.8125 and the half sprite 0.5, so visibility ends at 5.5 vertically
    // and 3.3125 sideways. At scale 2 the half sprite is 1 and the sideways limit grows to 3.8125,
    // which takes in 3.4.
    const Case cases[] = {
        {{0, 0}, 1, true},      {{0, 5.4f}, 1, true},  // its lower half pokes in at the top
        {{0, 5.6f}, 1, false},  {{3.2f, 0}, 1, true},
        {{3.4f, 0}, 1, false},  {{3.4f, 0}, 2, true},  // scaled up, it reaches back in
        {{0, -5.6f}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y << " x" << c.scale);
        sr.node().SetPosition(c.at);
        sr.node().SetLocalScale(c.scale);
        EXPECT_EQ(sr.IsVisible(), c.visible);
    }
    sr.node().SetPosition({0, 12});
    sr.node().SetLocalScale(1);
    EXPECT_FALSE(sr.IsVisible());
    // The view now spans y 5 to 15, and the sprite covers 11.5 to 12.5.
    engine->GetCamera().position = {0, 10};  // a scrolling camera catches up with it
    EXPECT_TRUE(sr.IsVisible());
    sr.node().SetActive(false);
    EXPECT_FALSE(sr.IsVisible());
}

TEST_F(EngineTest, ScreenPointsAtAnyDepthMapToTheWorldAndToTheCanvas) {
    rt::Camera& cam = engine->GetCamera();
    cam.position = {1, 2};
    for (float depth : {0.0f, 10.0f, 50.0f}) {
        ExpectNear(rt::ScreenToWorldPoint(cam, {360, 640}, depth), {1, 2});
        // Screen y runs down and world y runs up, so the top left corner is half a view left of
        // the camera and 5 above it: 2 + 5 = 7.
        ExpectNear(rt::ScreenToWorldPoint(cam, {0, 0}, depth), {1 - 2.8125f, 7});
        ExpectNear(rt::ScreenToWorldPoint(cam, {720, 1280}, depth), {1 + 2.8125f, -3});
    }
    ExpectNear(rt::WorldToCanvasPoint(*engine, {1, 2}), {360, 640});
    // Canvas y runs up, unlike screen y: the top of the view is 1280 here.
    ExpectNear(rt::WorldToCanvasPoint(*engine, {1, 7}), {360, 1280});
    for (Vec2 c : {Vec2{0, 0}, Vec2{100, 900}, Vec2{720, 1280}})
        ExpectNear(rt::WorldToCanvasPoint(*engine, rt::CanvasToWorldPoint(*engine, c)), c);
    engine->GetInput().Push(0, rt::PointerPhase::Down, {0, 1280});
    Frames(1);
    ExpectNear(rt::PointerWorldPoint(*engine), {1 - 2.8125f, -3});
}

TEST(AspectFit, ThePictureKeepsItsShapeInsideOrOverTheFrame) {
    struct Case {
        Vec2 picture, frame;
        rt::AspectMode mode;
        Vec2 size;
    };
    // Fit takes the smaller of the two width and height ratios, Fill the larger. For 1080 x 1920
    // in 400 x 200 they are 0.370 and 0.104, giving 112.5 x 200 or 400 x 711.111. A picture
    // without width gives a zero size.
    const Case cases[] = {
        {{100, 100}, {400, 200}, rt::AspectMode::Fit, {200, 200}},
        {{400, 100}, {400, 200}, rt::AspectMode::Fit, {400, 100}},
        {{1080, 1920}, {400, 200}, rt::AspectMode::Fit, {112.5f, 200}},
        {{100, 100}, {400, 200}, rt::AspectMode::Fill, {400, 400}},
        {{1080, 1920}, {400, 200}, rt::AspectMode::Fill, {400, 711.111f}},
        {{0, 100}, {400, 200}, rt::AspectMode::Fit, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.picture.x << "x" << c.picture.y);
        ExpectNear(rt::AspectSize(c.picture, c.frame, c.mode), c.size);
    }
}

TEST_F(EngineTest, APhotoIsFittedIntoItsMask) {
    rt::Node& mask = Root().AddUIChild("Mask");
    mask.Place({0.5f, 0.5f}, {10, 20}, {400, 200});
    rt::Node& photo = mask.AddUIChild("Photo");
    photo.Place({0.5f, 0.5f}, {0, 0}, {50, 50});
    rt::FitInMask(photo, {100, 100}, mask);
    ExpectNear(photo.Size(), {200, 200});
    rt::FitInMask(photo, {0, 0}, mask);  // no picture: unchanged
    ExpectNear(photo.Size(), {200, 200});
    rt::FitInMask(photo, {400, 100}, mask);
    ExpectNear(photo.Size(), {400, 100});
}
