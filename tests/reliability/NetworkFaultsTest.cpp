// Every download under every network fault: the content bucket is a loopback server that
// answers with one fault at a time, the app's time limits are short, and each feature must end
// in its retry dialog or its failure indicator, never hang or show broken content, and recover
// once the server answers properly again.
#include "app/FeatureScenes.h"
#include "core/AutoLoadPhoto.h"
#include "games/puzzle/jigsaw/GameJigsawControl.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "tests/reliability/NetworkFaultsFixture.h"
#include "viewers/gallery/DAVU_GLR_Control.h"
#include "viewers/horoscope/DAVU_Zodiac.h"

namespace {

using reliabtest::Fault;
using reliabtest::FaultName;
using reliabtest::kAllFaults;

using reliabtest::NetworkFaults;
using reliabtest::NetworkFaultsOfPhotos;

TEST_F(NetworkFaults, TheHoroscopeFeedAsksToRetryAndRecovers) {
    // The feed stays published through every round, so only the server's fault decides whether it
    // arrives. A single sign is enough for FeedReady() to be expected below.
    WriteBytes("FEEDS/horoscope.xml",
               "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Daily</title><item>"
               "<title>Aries</title><description>A calm day.</description></item></channel>"
               "</rss>");
    for (Fault fault : kAllFaults) {
        SCOPED_TRACE(FaultName(fault));
        server->Set(fault);
        OpenScene(feature_scenes::kHoroscope);
        // Fatal on purpose: without an open dialog, the Answer(0) further down would have nothing
        // to answer.
        ASSERT_TRUE(WaitUntil([&] { return alerts->Open() != nullptr; }));
        EXPECT_TRUE(RetryDialogOpen());
        EXPECT_FALSE(Find<DAVU_Zodiac>().FeedReady());

        // The server is put right before the dialog is answered, because the answer sets off the
        // new request, which could otherwise meet the same fault.
        server->Set(Fault::None);
        alerts->Answer(0);
        ASSERT_TRUE(WaitUntil([&] { return Find<DAVU_Zodiac>().FeedReady(); }));
        EXPECT_TRUE(Active("_CTNPick"));
        EXPECT_EQ(alerts->Open(), nullptr);
    }
}

TEST_F(NetworkFaults, TheGalleryLibraryAsksToRetryAndRecovers) {
    // The version 3 written here matches the 3 in GalleryLIB_3.txt below. The write has to
    // complete before a scene is opened that depends on it.
    auto t = database->UpdateChildren("VYR21", {{"GalleryVersion", 3}});
    ASSERT_TRUE(RunUntil([&] { return t.IsCompleted(); }));
    WritePhoto("thumbs/t.jpg", 60, 90);
    std::string library;
    // Each pass adds one line pairing a photo address with a thumbnail, so 20 lines must give the
    // totalPhotoOnline of 20 checked at the end. The thumbnails share one real picture, and the
    // full photos are never opened here.
    for (int i = 0; i < 20; ++i)
        library += server->Url() + "/photos/" + std::to_string(i) + ".jpg_SPLIT_[url=x][img]" +
                   server->Url() + "/thumbs/t.jpg[/img][/url]\n";
    WriteBytes("VYRGame/GalleryFile/GalleryLIB_3.txt", library);
    for (Fault fault : kAllFaults) {
        SCOPED_TRACE(FaultName(fault));
        // The recovery of the previous round leaves a stored library and preferences. Both go, so
        // that each fault meets a first visit that has to download.
        std::filesystem::remove(dir / "data/GalleryLIB.txt");
        prefs->DeleteAll();
        // DeleteAll() has just dropped this flag too, so it is set again in each round.
        prefs->SetInt("AllFeaturesUnlocked", 1);
        server->Set(fault);
        OpenScene(feature_scenes::kGallery);
        ASSERT_TRUE(WaitUntil([&] { return alerts->Open() != nullptr; }));
        EXPECT_TRUE(RetryDialogOpen());
        EXPECT_FALSE(Active("_CTNGallery"));
        // A failed download leaves no library behind that a later visit would trust.
        EXPECT_FALSE(std::filesystem::exists(dir / "data/GalleryLIB.txt"));

        server->Set(Fault::None);
        alerts->Answer(0);
        // An alert also ends the wait, so a failed retry is reported by the checks below at once
        // and not after the full waiting time.
        ASSERT_TRUE(WaitUntil([&] { return Active("_CTNGallery") || alerts->Open(); }));
        EXPECT_TRUE(Active("_CTNGallery"));
        EXPECT_EQ(alerts->Open(), nullptr);
        EXPECT_EQ(Find<DAVU_GLR_Control>().totalPhotoOnline, 20);
    }
}

TEST_F(NetworkFaults, APuzzlePhotoAsksToRetryAndTheStageGoesOn) {
    // The progress of 3 goes with PhotoFile(3) below: the stage that opens must be the one whose
    // picture is on the server.
    prefs->SetInt("Puzzle_Progress_6", 3);
    WritePhoto("VYRGame/JigsawPuzzle/" + GameJigsawControl::PhotoFile(3), 1000, 625);
    for (Fault fault : kAllFaults) {
        SCOPED_TRACE(FaultName(fault));
        server->Set(fault);
        OpenGame(6);
        Find<GameJigsawControl>().CheckCurrentStage(true);
        ASSERT_TRUE(WaitUntil([&] { return alerts->Open() != nullptr; }));
        EXPECT_TRUE(RetryDialogOpen());
        EXPECT_FALSE(Active("_PIE_CTN"));

        server->Set(Fault::None);
        alerts->Answer(0);
        ASSERT_TRUE(WaitUntil([&] { return Active("_PIE_CTN"); }));
        EXPECT_EQ(Find<GameJigsawControl>()._UsingPieces.size(), 9u);
    }
}

// Unlike the scene tests, one widget lives through all the faults, so whatever a round leaves in
// it is carried into the next.
TEST_F(NetworkFaultsOfPhotos, APhotoShowsItsFailureAndATapLoadsIt) {
    WritePhoto("photos/p.jpg", 120, 80);
    engine->LoadSceneNow("Empty");
    Frames(1);
    rt::Node& canvas = rt::MakeCanvas(engine->SceneRoot(), "Canvas");
    rt::Node& mask = canvas.AddUIChild("Mask");
    mask.Place({0.5f, 0.5f}, {0, 0}, {400, 200});
    auto& widget = mask.Add<AutoLoadPhoto>();
    widget.thePhoto = &mask.AddUIChild("Photo").Add<rt::Image>();
    widget._CTNLoading = &mask.AddUIChild("Loading");
    widget._CTNFail = &mask.AddUIChild("Fail");
    Frames(1);
    // True once loading is over, whether it worked or not. Both waits share it, and the checks
    // after each tell the outcome.
    auto loaded = [&] { return !widget.IsLoading(); };
    for (Fault fault : kAllFaults) {
        SCOPED_TRACE(FaultName(fault));
        server->Set(fault);
        widget.CallToLoadPhoto(server->Url() + "/photos/p.jpg", false);
        ASSERT_TRUE(WaitUntil(loaded));
        EXPECT_TRUE(widget._CTNFail->ActiveSelf());
        EXPECT_FALSE(widget._CTNLoading->ActiveSelf());
        EXPECT_TRUE(widget._ReloadWhenTap);

        server->Set(Fault::None);
        // No address is passed, so the widget itself has to remember which photo failed.
        widget.TapOnReload();
        ASSERT_TRUE(WaitUntil(loaded));
        EXPECT_FALSE(widget._CTNFail->ActiveSelf());
        EXPECT_NE(widget.theTexture2D, nullptr);
        // Cleared so that the next round's check for a texture can't pass on the photo loaded in
        // this one.
        widget.theTexture2D = nullptr;
    }
}

}  // namespace
