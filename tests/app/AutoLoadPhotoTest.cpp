// The picture widget: fitting into its mask, the indicators, and tap to retry.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "core/AutoLoadPhoto.h"
#include "core/AutoRatioPhoto.h"
#include "runtime/net/HttpClient.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "tests/app/AppFixture.h"

namespace {

// The smaller of the two side ratios scales the whole picture: 300 by 600 in a mask of 400 by 200
// has ratios 1.33 and 0.33, which gives 100 by 200. Small pictures are enlarged too, as 100 by 100
// becomes 200 by 200.
TEST(AutoRatioPhoto, FitsThePictureInsideItsMask) {
    struct Case {
        rt::Vec2 picture, mask, fitted;
    };
    for (Case c :
         {Case{{100, 100}, {400, 200}, {200, 200}}, Case{{400, 100}, {400, 200}, {400, 100}},
          Case{{300, 600}, {400, 200}, {100, 200}}, Case{{800, 400}, {400, 200}, {400, 200}}}) {
        rt::Vec2 got = AutoRatioPhoto::FittedSize(c.picture, c.mask);
        EXPECT_FLOAT_EQ(got.x, c.fitted.x) << c.picture.x << "x" << c.picture.y;
        EXPECT_FLOAT_EQ(got.y, c.fitted.y) << c.picture.x << "x" << c.picture.y;
    }
}

// Sets up a 400 by 200 mask holding a 50 by 50 photo and the two indicator nodes. The photo's odd
// starting size tells a fitted picture from one left alone.
class AutoLoadPhotoTest : public AppTest {
  protected:
    bool Rasterize() const override { return true; }  // pictures need a renderer
    void SetUp() override {
        AppTest::SetUp();
        AutoLoadPhoto::UseClient(&http);
        rt::Node& canvas = rt::MakeCanvas(engine->SceneRoot(), "Canvas");
        rt::Node& mask = canvas.AddUIChild("Mask");
        mask.Place({0.5f, 0.5f}, {0, 0}, {400, 200});
        rt::Node& photo = mask.AddUIChild("Photo");
        photo.Place({0.5f, 0.5f}, {0, 0}, {50, 50});
        widget = &mask.Add<AutoLoadPhoto>();
        widget->thePhoto = &photo.Add<rt::Image>();
        widget->_CTNLoading = &mask.AddUIChild("Loading");
        widget->_CTNFail = &mask.AddUIChild("Fail");
        widget->_EVWhenStart = [this] { ++starts; };
        auto& ratio = mask.Add<AutoRatioPhoto>();
        ratio.theMaskRect = &mask;
        ratio.thePhotoRect = &photo;
        Frames(1);
    }
    void TearDown() override {
        // The widget class holds a pointer to this fixture's client, so it is cleared before the
        // client is destroyed.
        AutoLoadPhoto::UseClient(nullptr);
        AppTest::TearDown();
    }
    void UntilLoaded() {
        // Runs at least two frames before trusting IsLoading, so that a load that has not begun
        // yet is not taken for a finished one. The limit of 2000 rounds keeps a stuck load from
        // hanging the test, and the sleep gives it real time to progress.
        for (int i = 0; i < 2000 && (widget->IsLoading() || i < 2); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(1);
    }
    // Each call writes the same file, so a new picture replaces the one before; let a load finish
    // before asking for the next.
    std::string Picture(int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xFF3366CC);
        std::string path = dir / "picture.png";
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        return "file://" + path;
    }
    rt::Vec2 PhotoSize() const { return widget->thePhoto->node().Size(); }

    rt::HttpClient http;
    AutoLoadPhoto* widget = nullptr;
    int starts = 0;
};

TEST_F(AutoLoadPhotoTest, ShowsThePictureAndFitsItWhenAsked) {
    widget->CallToLoadPhoto(Picture(100, 100), true);
    EXPECT_TRUE(widget->_CTNLoading->ActiveSelf());
    UntilLoaded();
    EXPECT_FALSE(widget->_CTNLoading->ActiveSelf());
    EXPECT_FALSE(widget->_CTNFail->ActiveSelf());
    ASSERT_NE(widget->theTexture2D, nullptr);
    EXPECT_FLOAT_EQ(PhotoSize().x, 200);
    EXPECT_FLOAT_EQ(PhotoSize().y, 200);

    // Undoes the fitting of the first load. Fitting the next picture would give 400 by 100, so a
    // width of 50 shows that none took place.
    widget->thePhoto->node().SetSize({50, 50});
    widget->CallToLoadPhoto(Picture(400, 100), false);
    UntilLoaded();
    EXPECT_FLOAT_EQ(PhotoSize().x, 50);  // no fitting asked: the rectangle stays
}

TEST_F(AutoLoadPhotoTest, APictureDrawnCroppedKeepsOnlyWhatCoversItsBox) {
    auto bytes = [](int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xFF3366CC);
        // Room for the raw pixels plus some spare for the PNG's own data. The buffer is cut to the
        // written length afterwards, which has to be read before the stream is closed.
        std::vector<std::uint8_t> png(size_t(w) * h * 4 + 1024);
        SDL_RWops* out = SDL_RWFromMem(png.data(), int(png.size()));
        IMG_SavePNG_RW(s, out, 0);
        png.resize(size_t(SDL_RWtell(out)));
        SDL_RWclose(out);
        SDL_FreeSurface(s);
        return png;
    };
    // The box is in canvas units and the texture in pixels, so the width to expect is the box's
    // times this scale, taken as at least 1.
    const float scale = std::max(1.0f, engine->CanvasScale());
    struct Case {
        int w, h;
        rt::Vec2 box;
    };
    for (Case c : {Case{640, 320, {640, 184}}, Case{480, 270, {264, 170}},
                   Case{100, 400, {100, 100}}, Case{50, 50, {200, 100}}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto tex = AutoLoadPhoto::DecodePicture(bytes(c.w, c.h), c.box);
        ASSERT_NE(tex, nullptr);
        // The box's aspect, covering the box unless the picture is smaller, never enlarged.
        const double aspect = c.box.x / c.box.y;
        EXPECT_NEAR(double(tex->Width()) / tex->Height(), aspect, 0.02);
        // None of the pictures has its box's aspect, so each must lose some pixels to the crop
        // even when it is not scaled down.
        EXPECT_LT(tex->Width() * tex->Height(), c.w * c.h);
        // The widest crop with the box's aspect that the picture can supply: 480 by 270 for a box
        // of 264 by 170 allows about 419 columns, and 50 by 50 for a box of 200 by 100 allows 50,
        // with 25 rows. The checks below leave one pixel for rounding.
        const double widest = std::min(double(c.w), c.h * aspect);
        EXPECT_GE(tex->Width(), std::min(double(c.box.x * scale), widest) - 1);
        EXPECT_LE(tex->Width(), widest + 1);
    }
    // Without a box the picture keeps its size.
    auto whole = AutoLoadPhoto::DecodePicture(bytes(640, 320));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->Width(), 640);
    EXPECT_EQ(whole->Height(), 320);
}

TEST_F(AutoLoadPhotoTest, AFailureShowsItsIndicatorAndEachTapRetriesOnce) {
    widget->TapOnReload();  // no failure pending: nothing happens
    EXPECT_EQ(starts, 0);
    widget->CallToLoadPhoto("file://" + (dir / "missing.png"), false);
    UntilLoaded();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(widget->_CTNFail->ActiveSelf());
    EXPECT_TRUE(widget->_ReloadWhenTap);

    widget->TapOnReload();
    widget->TapOnReload();  // while the retry runs: not queued
    // A retry runs without the loading indicator and leaves the failure one up meanwhile.
    EXPECT_FALSE(widget->_CTNLoading->ActiveSelf());
    EXPECT_TRUE(widget->_CTNFail->ActiveSelf());
    UntilLoaded();
    // Three taps and one request make two starts: the tap before any failure and the one during
    // the retry count for nothing.
    EXPECT_EQ(starts, 2);
    EXPECT_TRUE(widget->_CTNFail->ActiveSelf());
}

TEST_F(AutoLoadPhotoTest, AnAnswerThatIsNoPictureCountsAsAFailure) {
    std::string path = dir / "not-a-picture.png";
    FILE* f = std::fopen(path.c_str(), "w");
    // The file exists and can be read, so the failure has to come from decoding it, unlike the
    // missing file in the test above.
    std::fputs("<html>404</html>", f);
    std::fclose(f);
    widget->CallToLoadPhoto("file://" + path, false);
    UntilLoaded();
    EXPECT_TRUE(widget->_CTNFail->ActiveSelf());
    EXPECT_EQ(widget->theTexture2D, nullptr);
}

}  // namespace
