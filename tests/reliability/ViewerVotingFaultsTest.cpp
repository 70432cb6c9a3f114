// The webtoon reader's pages and the voting tournament's photo lists and photos under every
// network fault: a page shows its error panel (a tap asks again) and never ends the chapter, a
// photo list ends in the retry dialog and never becomes the list, a tournament photo shows its
// failure and the match waits for it; all recover once the server answers properly.
#include <filesystem>

#include "app/FeatureScenes.h"
#include "app/home/HOME.h"
#include "core/AutoLoadPhoto.h"
#include "core/MyConstant.h"
#include "runtime/audio/AudioClipCache.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/ui/Image.h"
#include "tests/challenges/ChallengeMedia.h"
#include "tests/reliability/NetworkFaultsFixture.h"
#include "viewers/gallery/DAVU_GLR_Control.h"
#include "viewers/gallery/DAVU_GLR_Item.h"
#include "viewers/webtoon/DAVU_Webtoon_Control.h"
#include "viewers/webtoon/DAVU_Webtoon_Item.h"
#include "voting/VTControl.h"
#include "voting/VTPhotoLists.h"

namespace {

using reliabtest::Fault;
using reliabtest::FaultName;
using reliabtest::kAllFaults;
using reliabtest::NetworkFaults;

class WebtoonFaults : public reliabtest::NetworkFaults {
  protected:
    void TearDown() override {
        HOME::_ReadingWebToonID = 0;
        NetworkFaults::TearDown();
    }
    std::string Folder() { return DAVU_Webtoon_Control::LoadTitles(App().tablesDir)[0].folder; }
    DAVU_Webtoon_Control& Ctl() { return Find<DAVU_Webtoon_Control>(); }
    DAVU_Webtoon_Item& Page(int i) { return *Ctl()._PoolImages[size_t(i)]; }
    bool Open() {
        HOME::_ReadingWebToonID = 0;
        OpenScene(feature_scenes::kWebtoon);
        return WaitUntil([&] { return Ctl().Ready(); });
    }
    bool Settled(int from, int to) {
        for (int i = from; i < to; ++i)
            if (Page(i).Loading()) return false;
        return true;
    }
};

TEST_F(WebtoonFaults, APageShowsItsErrorAndATapLoadsIt) {
    for (int p = 0; p < 8; ++p) WritePhoto(DAVU_Webtoon_Control::PagePath(Folder(), 0, p), 60, 90);
    constexpr int kFirst = DAVU_Webtoon_Control::amountLoadImmediately;
    for (Fault fault : kAllFaults) {
        SCOPED_TRACE(FaultName(fault));
        server->Set(fault);
        ASSERT_TRUE(Open());
        ASSERT_TRUE(WaitUntil([&] { return Settled(0, kFirst); }));
        for (int i = 0; i < kFirst; ++i) {
            EXPECT_FALSE(Page(i).loaded) << i;
            EXPECT_TRUE(Page(i).myErrorCTN->ActiveSelf()) << i;
            EXPECT_FALSE(Page(i).myLoading->ActiveSelf()) << i;
        }
        // A fault is no end of the chapter.
        EXPECT_EQ(Ctl().ShownPages(), DAVU_Webtoon_Control::kPoolSize);

        server->Set(Fault::None);
        for (int i = 0; i < kFirst; ++i) Page(i).ClickRetry();
        ASSERT_TRUE(WaitUntil([&] {
            for (int i = 0; i < kFirst; ++i)
                if (!Page(i).loaded) return false;
            return true;
        }));
        EXPECT_FALSE(Page(0).myErrorCTN->ActiveSelf());
        EXPECT_FLOAT_EQ(Page(0).node().Size().y, Ctl()._SCRWidth * 90 / 60);
    }
}

TEST_F(WebtoonFaults, AChapterWithoutItsFirstPageSaysSoInsteadOfLoadingForever) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(WaitUntil([&] { return Settled(0, 1) && Ctl().ShownPages() == 1; }));
    EXPECT_TRUE(Page(0).myErrorCTN->ActiveSelf());
    EXPECT_FALSE(Page(0).myLoading->ActiveSelf());

    // Published later: a tap reads the chapter from its start.
    for (int p = 0; p < 3; ++p) WritePhoto(DAVU_Webtoon_Control::PagePath(Folder(), 0, p), 60, 90);
    Page(0).ClickRetry();
    ASSERT_TRUE(WaitUntil([&] { return Page(0).loaded && Page(2).loaded; }));
    EXPECT_EQ(Ctl().ShownPages(), 3);
}

// The library comes from the bucket, its thumbnails and photos from a server of their own, so
// that only the pictures are in trouble.
TEST_F(NetworkFaults, GalleryThumbnailsAndPhotosShowTheirFailureAndATapLoadsThem) {
    reliabtest::FaultServer pics(content);
    auto t = database->UpdateChildren("VYR21", {{"GalleryVersion", 3}});
    ASSERT_TRUE(WaitUntil([&] { return t.IsCompleted(); }));
    WritePhoto("thumbs/t.jpg", 60, 90);
    WritePhoto("photos/p.jpg", 300, 450);
    std::string library;
    for (int i = 0; i < 6; ++i)
        library += pics.Url() + "/photos/p.jpg?" + std::to_string(i) + "_SPLIT_[url=x][img]" +
                   pics.Url() + "/thumbs/t.jpg?" + std::to_string(i) + "[/img][/url]\n";
    WriteBytes("VYRGame/GalleryFile/GalleryLIB_3.txt", library);
    for (Fault fault : kAllFaults) {
        SCOPED_TRACE(FaultName(fault));
        pics.Set(fault);
        OpenScene(feature_scenes::kGallery);
        ASSERT_TRUE(WaitUntil([&] { return Active("_CTNGallery"); }));
        DAVU_GLR_Control& g = Find<DAVU_GLR_Control>();
        auto settled = [&] {
            for (DAVU_GLR_Item* cell : g._GITems)
                if (cell->node().ActiveSelf() && (cell->runningLoadPhoto || !cell->thumbFailed))
                    return false;
            return true;
        };
        ASSERT_TRUE(WaitUntil(settled));
        ASSERT_TRUE(g._GITems[5]->node().ActiveSelf());
        for (DAVU_GLR_Item* cell : g._GITems) {
            if (!cell->node().ActiveSelf()) continue;
            EXPECT_TRUE(cell->myFailSign->ActiveSelf());
            EXPECT_FALSE(cell->myLoadingSign->ActiveSelf());
        }
        DAVU_GLR_Item& first = *g._GITems[0];
        first.TapOnMe();
        ASSERT_TRUE(WaitUntil([&] { return alerts->Open() != nullptr; }));
        EXPECT_TRUE(RetryDialogOpen());
        EXPECT_FALSE(g.PhotoReady());

        pics.Set(Fault::None);
        alerts->Answer(0);
        ASSERT_TRUE(WaitUntil([&] { return g.PhotoReady(); }));
        EXPECT_TRUE(Active("_FullPhoto"));
        // The photo came, so the thumbnails that failed were asked for again.
        ASSERT_TRUE(WaitUntil([&] {
            for (DAVU_GLR_Item* cell : g._GITems)
                if (cell->runningLoadPhoto || cell->thumbFailed) return false;
            return true;
        }));
        for (DAVU_GLR_Item* cell : g._GITems) {
            if (!cell->node().ActiveSelf()) continue;
            EXPECT_FALSE(cell->thumbFailed);
            EXPECT_FALSE(cell->myFailSign->ActiveSelf());
            EXPECT_TRUE(cell->_PhotoThumbnail->node().ActiveSelf());
        }
        g.ClickCloseFullPhoto();
    }
}

class VotingFaults : public reliabtest::NetworkFaultsOfPhotos {
  protected:
    void OpenVoting() {
        OpenScene("VotingTournament");
        ASSERT_TRUE(Active("_MainMenu"));
    }
    VTControl& Ctrl() { return Find<VTControl>(); }
    std::string LocalList() const {
        return (std::filesystem::path(dir / "data") / vt_photos::kSaveFolder /
                vt_photos::LocalFileName(0))
            .string();
    }
    // Member 0's list of 20 photos at version v, announced in the database.
    void Publish(int version) {
        std::string list;
        for (int i = 0; i < 20; ++i) {
            std::string rel = "VYRGame/VotingTournament/Photos/M0_" + std::to_string(i) + ".jpg";
            WritePhoto(rel, 60, 90);
            list += rel + "\n";
        }
        WriteBytes("VYRGame/VotingTournament/" + vt_photos::PublishedFileName(0, version), list);
        ASSERT_NO_FATAL_FAILURE(Seed("VYR_Voting", {{"PhotoListFile0", version}}));
    }
    // Member 0 picked: the list is checked (or read) until its dialog or an alert shows.
    bool PickMember() {
        Press("PickedBestPhoto_0");
        return WaitUntil([&] { return Active("_DialogPick") || alerts->Open(); });
    }
};

TEST_F(VotingFaults, APhotoListAsksToRetryAndNeverStoresAFault) {
    ASSERT_NO_FATAL_FAILURE(Publish(1));
    int version = 1;
    for (Fault fault : kAllFaults) {
        SCOPED_TRACE(FaultName(fault));
        // A newer list is published: the kept copy must survive a failed fetch of it.
        ASSERT_NO_FATAL_FAILURE(Publish(++version));
        prefs->SetString(vt_photos::_LastDateICheckForUpdate + "0", "");
        server->Set(fault);
        ASSERT_NO_FATAL_FAILURE(OpenVoting());
        ASSERT_TRUE(PickMember());
        EXPECT_TRUE(RetryDialogOpen());
        EXPECT_FALSE(Active("_DialogPick"));
        EXPECT_TRUE(Ctrl()._LibOfMemberPhoto[0].empty());
        if (version > 2) {
            // The copy of the last good fetch is still whole.
            EXPECT_EQ(ReadText(LocalList()).size(),
                      ReadText(content + "/VYRGame/VotingTournament/" +
                               vt_photos::PublishedFileName(0, 1))
                          .size());
        }
        EXPECT_NE(prefs->GetString(vt_photos::_VersionOfDownloadedTxt + "0", ""),
                  std::to_string(version));

        server->Set(Fault::None);
        alerts->Answer(0);
        ASSERT_TRUE(WaitUntil([&] { return Active("_DialogPick") || alerts->Open(); }));
        EXPECT_EQ(alerts->Open(), nullptr);
        EXPECT_TRUE(Active("_DialogPick"));
        EXPECT_EQ(Ctrl()._LibOfMemberPhoto[0].size(), 20u);
        EXPECT_EQ(prefs->GetString(vt_photos::_VersionOfDownloadedTxt + "0", ""),
                  std::to_string(version));
    }
}

TEST_F(VotingFaults, ATournamentPhotoShowsItsFailureAndTheMatchWaitsForIt) {
    ASSERT_TRUE(MyConstant::LoadTables(App().tablesDir));
    ASSERT_NO_FATAL_FAILURE(Publish(1));
    for (Fault fault : kAllFaults) {
        SCOPED_TRACE(FaultName(fault));
        ASSERT_NO_FATAL_FAILURE(OpenVoting());
        ASSERT_TRUE(PickMember());  // the kept list, checked today: no download
        ASSERT_TRUE(Active("_DialogPick"));
        server->Set(fault);
        Press("CallTheVoting");
        ASSERT_TRUE(WaitUntil([&] { return Active("_VTPhoto"); }));
        VTControl& c = Ctrl();
        auto settled = [&] {
            return !c._OppMemberPhotos[0]->IsLoading() && !c._OppMemberPhotos[1]->IsLoading() &&
                   c._OppMemberPhotos[0]->_ReloadWhenTap && c._OppMemberPhotos[1]->_ReloadWhenTap;
        };
        ASSERT_TRUE(WaitUntil(settled));
        for (AutoLoadPhoto* photo : c._OppMemberPhotos) {
            EXPECT_TRUE(photo->_CTNFail->ActiveSelf());
            EXPECT_EQ(photo->theTexture2D, nullptr);
        }
        EXPECT_FALSE(c.canClickVote);
        c.UserPickAnParticipant(0);
        EXPECT_TRUE(c._Record.empty());

        server->Set(Fault::None);
        for (AutoLoadPhoto* photo : c._OppMemberPhotos) photo->TapOnReload();
        ASSERT_TRUE(WaitUntil([&] { return c.canClickVote; }));
        for (AutoLoadPhoto* photo : c._OppMemberPhotos) EXPECT_FALSE(photo->_CTNFail->ActiveSelf());
        c.UserPickAnParticipant(0);
        EXPECT_EQ(c._Record.size(), 1u);
    }
}

// A song of the best-song field from a web root downloads on the worker: the tap comes back at
// once and the screen runs on; a failed song is told and the next tap asks again; a song that
// arrives once the vote has moved on to the next pair stays silent.
TEST_F(VotingFaults, ATappedSongDownloadsBehindTheScreenAndAFailureIsTold) {
    const std::string tone = challengetest::ToneBytes(1);
    for (int s = 0; s < MyConstant::kSongCount; ++s)
        WriteBytes("SONGS/m" + std::to_string(s) + ".wav", tone);
    rt::AudioClipCache::Global().Clear();
    ASSERT_NO_FATAL_FAILURE(OpenVoting());
    Press("PickedDiscography_0");
    ASSERT_TRUE(Active("_DialogPick"));
    Press("CallTheVoting");
    VTControl& c = Ctrl();
    ASSERT_TRUE(WaitUntil([&] { return c.canClickVote; }));
    rt::AudioPlayer& player = *c.node().Get<rt::AudioPlayer>();

    server->Set(Fault::Stalled, "SONGS/");
    c.ClickPlaySongOfParticipants(0);
    EXPECT_EQ(alerts->Open(), nullptr);  // still downloading
    int frames = 0;
    ASSERT_TRUE(WaitUntil([&] {
        ++frames;
        return alerts->Open() != nullptr;
    }));
    EXPECT_GT(frames, 10);  // the screen ran on meanwhile
    EXPECT_EQ(alerts->Open()->title, T("Common/ConnectionErrorTitle"));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(c.canClickVote);
    alerts->Answer(0);

    server->Set(Fault::None);
    c.ClickPlaySongOfParticipants(0);
    ASSERT_TRUE(WaitUntil([&] { return player.IsPlaying(); }));
    EXPECT_EQ(alerts->Open(), nullptr);

    rt::AudioClipCache::Global().Clear();
    c.ClickPlaySongOfParticipants(1);
    c.UserPickAnParticipant(0);
    EXPECT_FALSE(player.IsPlaying());
    ASSERT_TRUE(WaitUntil([&] { return c.canClickVote; }));  // the next pair
    Frames(10);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(alerts->Open(), nullptr);
    rt::AudioClipCache::Global().Clear();
}

}  // namespace
