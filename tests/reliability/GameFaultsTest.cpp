// The downloads around the games under every network fault: the daily mission's reward photo,
// the game-over panel's news and poster banner, songs from a web content root, the rhythm
// challenge's stage files and the picture-to-song challenge's pictures. Each ends in its retry
// dialog or its documented fallback and recovers once the server answers properly again.
#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/AppTranslator.h"
#include "app/overlay/GlobaCanvas.h"
#include "app/overlay/GlobaCanvasLayout.h"
#include "app/promotion/PromotionBanner.h"
#include "app/sound/GoodiesManager.h"
#include "challenges/ChallengeGame.h"
#include "challenges/picturesong/WC_P2S.h"
#include "challenges/rhythm/WC_BeatControl.h"
#include "challenges/translation/WC_Translation.h"
#include "challenges/wrongfact/WC_Wrong.h"
#include "core/AutoLoadPhoto.h"
#include "core/MyConstant.h"
#include "core/MyVari.h"
#include "core/TimerControl.h"
#include "economy/DailyMissions.h"
#include "economy/EconomyLayouts.h"
#include "economy/UnlockGame.h"
#include "games/GameCatalogue.h"
#include "games/action/fly/GameFly_Control.h"
#include "games/action/fly/GameFly_Enemy.h"
#include "games/action/fly/GameFly_Missile.h"
#include "games/art/ArtGame.h"
#include "games/art/cocktail/GameCocktail_Control.h"
#include "games/art/flipmusic/GameFlipMusic_Control.h"
#include "games/art/musicquiz/GameMusicQuiz.h"
#include "games/art/reversesong/GameReveseSong.h"
#include "games/art/sequence/GameSequence_Block.h"
#include "games/art/sequence/GameSequence_Control.h"
#include "games/multi/MultiSong_Control.h"
#include "games/multi/MultiSong_Player.h"
#include "games/puzzle/songword/GameSongWord_Control.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioClipCache.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/audio/ClipTask.h"
#include "runtime/audio/SoundEffect.h"
#include "runtime/net/HttpTranslator.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/challenges/ChallengeMedia.h"
#include "tests/reliability/NetworkFaultsFixture.h"

namespace {

using reliabtest::Fault;
using reliabtest::FaultName;
using reliabtest::FaultServer;
using reliabtest::kAllFaults;
using reliabtest::NetworkFaults;
using reliabtest::NetworkFaultsOfPhotos;

TEST_F(NetworkFaultsOfPhotos, TheRewardPhotoAsksToRetryOrShowsItsFailureAndATapLoadsIt) {
    WritePhoto("VYRGame/Reward/RW_000.jpg", 40, 20);
    engine->LoadSceneNow("Empty");
    Frames(1);
    rt::Node& tab = Root().AddUIChild("CTNDailyMissions");
    tab.Stretch(0, 150, 0, 170);
    DailyMissions& dm = BuildDailyMissionsTab(tab);
    Frames(1);
    dm.PrepareTodayMission();
    for (Fault fault : kAllFaults) {
        SCOPED_TRACE(FaultName(fault));
        server->Set(fault);
        dm.GetTheReward(0);
        ASSERT_TRUE(WaitUntil(
            [&] { return alerts->Open() || (!dm._ATL->IsLoading() && dm._ATL->_ReloadWhenTap); }));
        EXPECT_FALSE(dm._BTNSave->ActiveSelf());
        EXPECT_EQ(dm._ATL->theTexture2D, nullptr);
        server->Set(Fault::None);
        if (fault == Fault::Refused) {
            // Not even the photo's address: the download-error dialog, back to the missions.
            ASSERT_NE(alerts->Open(), nullptr);
            EXPECT_EQ(alerts->Open()->title, "Connection error");
            EXPECT_EQ(alerts->Open()->buttons, (std::vector<std::string>{"Try again", "Quit"}));
            alerts->Answer(0);
            EXPECT_TRUE(dm._CTNInfo->ActiveSelf());
            dm.GetTheReward(0);
        } else {
            // The photo itself failed: the widget says so, and a tap asks again.
            EXPECT_EQ(alerts->Open(), nullptr);
            EXPECT_TRUE(dm._ATL->_CTNFail->ActiveSelf());
            EXPECT_FALSE(dm._ATL->_CTNLoading->ActiveSelf());
            dm._ATL->TapOnReload();
        }
        ASSERT_TRUE(WaitUntil([&] { return dm._BTNSave->ActiveSelf(); }));
        ASSERT_NE(dm._ATL->theTexture2D, nullptr);
        EXPECT_EQ(dm._ATL->theTexture2D->Width(), 40);
        EXPECT_FALSE(dm._ATL->_CTNFail->ActiveSelf());
        EXPECT_FALSE(dm._ATL->WantsClick());        // loaded: a tap asks for nothing
        EXPECT_EQ(dm.RewardLink(0), "RW_000.jpg");  // the same photo, none handed out twice
    }
}

// The lists come from a server of their own (the feed settings), their pictures from the
// bucket, so that either can be the one in trouble.
class BannerFaults : public NetworkFaultsOfPhotos {
  protected:
    void SetUp() override {
        NetworkFaultsOfPhotos::SetUp();
        feeds = std::make_unique<FaultServer>(content);
        settings.Override("feed.news", feeds->Url() + "/FEEDS/news.xml");
        settings.Override("feed.promotion", feeds->Url() + "/FEEDS/promotion.json");
        WritePhoto("pics/news.jpg", 80, 60);
        WritePhoto("pics/poster.jpg", 60, 80);
        WriteBytes("FEEDS/news.xml",
                   "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><item><title>Article 0"
                   "</title><link>https://news.example/a0.html</link><description>&lt;img src=\"" +
                       server->Url() +
                       "/pics/news.jpg\" class=\"thumb\"&gt;</description></item></channel>"
                       "</rss>");
        WriteBytes("FEEDS/promotion.json", "[{\"AdCode\":\"APP0\",\"ImageLink\":\"" +
                                               server->Url() +
                                               "/pics/poster.jpg\",\"Android\":\"https://"
                                               "store.example/a0\",\"iOS\":\"https://"
                                               "store.example/i0\"}]");
    }
    void TearDown() override {
        feeds.reset();
        NetworkFaultsOfPhotos::TearDown();
    }
    // A new run's overlay, its lists asked for as at start-up, and all its downloads over.
    PromotionBanner& FreshBanner() {
        engine->LoadSceneNow("Empty");
        Frames(1);
        BuildGlobalCanvas(engine->SceneRoot());
        Frames(1);
        PromotionBanner& b = *GlobaCanvas::Instance()->_Promotion;
        b.StartDownloads();
        EXPECT_TRUE(WaitUntil([&] { return !b.Downloading(); }));
        return b;
    }
    // What one more game over shows: "news", "poster" or "empty", and whether with a picture.
    std::string Next(PromotionBanner& b) {
        b.ShowMyPromotion();
        std::string shown = "empty";
        rt::Image* picture = nullptr;
        if (b._BannerNews->ActiveSelf()) shown = "news", picture = b._NewsThumb;
        if (b._BannerGame->ActiveSelf()) shown = "poster", picture = b._PROMO_GamePoster;
        if (picture) shown += picture->color == rt::Color::White() ? " pictured" : " plain";
        EXPECT_TRUE(WaitUntil([&] { return !b.Downloading(); }));
        return shown;
    }
    std::unique_ptr<FaultServer> feeds;
};

TEST_F(BannerFaults, ListsThatFailAreAskedForAgainAtTheNextGameOver) {
    for (Fault fault : kAllFaults) {
        SCOPED_TRACE(FaultName(fault));
        feeds->Set(fault);
        PromotionBanner& b = FreshBanner();
        EXPECT_FALSE(b._initedNews);
        EXPECT_FALSE(b._initedCross);
        EXPECT_EQ(Next(b), "empty");  // asked again, in vain

        feeds->Set(Fault::None);
        EXPECT_EQ(Next(b), "empty");  // asked again: they arrive, with their pictures
        EXPECT_TRUE(b._initedNews);
        EXPECT_TRUE(b._initedCross);
        EXPECT_EQ(Next(b), "news pictured");
        EXPECT_EQ(Next(b), "poster pictured");
    }
}

TEST_F(BannerFaults, APictureThatFailsLeavesAPlainBannerAndComesWithTheNextTurn) {
    for (Fault fault : kAllFaults) {
        SCOPED_TRACE(FaultName(fault));
        server->Set(fault);
        PromotionBanner& b = FreshBanner();
        ASSERT_TRUE(b._initedNews);
        ASSERT_TRUE(b._initedCross);
        EXPECT_EQ(b._NewsPhotos[0], nullptr);
        EXPECT_EQ(b._CRPhotos[0], nullptr);
        EXPECT_EQ(Next(b), "news plain");

        server->Set(Fault::None);
        EXPECT_EQ(Next(b), "news plain");  // the one article's picture is asked for again
        EXPECT_EQ(Next(b), "news pictured");
        EXPECT_EQ(Next(b), "poster plain");
        EXPECT_NE(b._CRPhotos[0], nullptr);  // ready for the next poster turn
    }
}

TEST_F(NetworkFaults, ASongFromAWebRootFailsWithoutStickingAndComesOnceTheServerIsWell) {
    WriteBytes("SONGS/m3.wav", challengetest::ToneBytes(1));
    auto load = [&] {
        auto task = rt::LoadClipAsync(server->Url(), "SONGS/m3");
        EXPECT_TRUE(WaitUntil([&] { return task->IsCompleted(); }));
        return task;
    };
    for (Fault fault : kAllFaults) {
        SCOPED_TRACE(FaultName(fault));
        rt::AudioClipCache::Global().Clear();
        server->Set(fault);
        auto failed = load();
        EXPECT_TRUE(failed->IsFaulted());
        EXPECT_FALSE(failed->Error().empty());

        server->Set(Fault::None);
        auto song = load();
        ASSERT_TRUE(song->IsSucceeded()) << song->Error();
        EXPECT_NEAR(song->Result()->Length(), 1.0, 0.05);
    }
    rt::AudioClipCache::Global().Clear();
}

// Songs download side by side: one that stalls holds up no other (nor its decode).
TEST_F(NetworkFaults, AStalledSongHoldsUpNoOtherSong) {
    const std::string tone = challengetest::ToneBytes(1);
    WriteBytes("SONGS/m1.wav", tone);
    WriteBytes("SONGS/m2.wav", tone);
    rt::AudioClipCache::Global().Clear();
    server->Set(Fault::Stalled, "SONGS/m1.");
    auto stalled = rt::LoadClipAsync(server->Url(), "SONGS/m1");
    auto well = rt::LoadClipAsync(server->Url(), "SONGS/m2");
    ASSERT_TRUE(WaitUntil([&] { return well->IsCompleted(); }));
    EXPECT_TRUE(well->IsSucceeded()) << well->Error();
    EXPECT_FALSE(stalled->IsCompleted());
    ASSERT_TRUE(WaitUntil([&] { return stalled->IsCompleted(); }));
    EXPECT_TRUE(stalled->IsFaulted());
    server->Set(Fault::None);
    rt::AudioClipCache::Global().Clear();
}

// The app closing while a song downloads on the worker: the download is given up and the
// client it uses is destroyed only after it returned.
TEST_F(NetworkFaults, ClosingTheNetworkWhileASongDownloadsEndsTheDownloadFirst) {
    WriteBytes("SONGS/m3.wav", challengetest::ToneBytes(1));
    rt::AudioClipCache::Global().Clear();
    server->Set(Fault::Stalled);
    auto task = rt::LoadClipAsync(server->Url(), "SONGS/m3");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(task->IsCompleted());
    net.reset();
    EXPECT_TRUE(WaitUntil([&] { return task->IsCompleted(); }, 5));
    EXPECT_TRUE(task->IsFaulted());
    server->Set(Fault::None);
    rt::AudioClipCache::Global().Clear();
}

// The music quiz from a web root: the song downloads on the worker while the overlay shows
// only its loading indicator and the clock holds; a failed song asks to try again.
TEST_F(NetworkFaults, AMusicQuizSongAsksToRetryWithTheClockHeldAndPlaysOnceItArrives) {
    const std::string tone = challengetest::ToneBytes(1);
    for (int s = 0; s < MyConstant::kSongCount; ++s)
        WriteBytes("SONGS/m" + std::to_string(s) + ".wav", tone);
    using Phase = GameMusicQuiz::Phase;
    for (Fault fault : kAllFaults) {
        SCOPED_TRACE(FaultName(fault));
        rt::AudioClipCache::Global().Clear();
        server->Set(fault);
        ASSERT_NO_FATAL_FAILURE(OpenGame(GameType::Art, 0));
        auto& game = Find<GameMusicQuiz>();
        GlobaCanvas& overlay = *GlobaCanvas::Instance();
        Press("ClickStartGame");
        EXPECT_EQ(game.CurrentPhase(), Phase::Loading);
        EXPECT_TRUE(overlay._Loading->ActiveSelf());
        EXPECT_FALSE(overlay._PauseGameBTN->ActiveSelf());
        ASSERT_TRUE(WaitUntil([&] { return alerts->Open() != nullptr; }));
        EXPECT_TRUE(RetryDialogOpen());
        EXPECT_EQ(game.CurrentPhase(), Phase::Loading);
        EXPECT_FALSE(game.mPlayers->IsPlaying());
        EXPECT_NEAR(game.theTimer->TimeLeft(), game.totalTime, 0.2);  // held all the while

        server->Set(Fault::None);
        alerts->Answer(0);
        ASSERT_TRUE(WaitUntil([&] { return game.CurrentPhase() == Phase::Question; }));
        EXPECT_TRUE(game.mPlayers->IsPlaying());
        EXPECT_FALSE(overlay._Loading->ActiveSelf());
        EXPECT_TRUE(overlay._PauseGameBTN->ActiveSelf());
        EXPECT_FALSE(game.theTimer->Paused());
        EXPECT_GT(game.theTimer->TimeLeft(), game.totalTime - 1);
        // The next question's song, prefetched now, finishes before the bucket changes.
        auto next =
            rt::LoadClipAsync(server->Url(), "SONGS/m" + std::to_string(game.rdSongOrder[1]));
        ASSERT_TRUE(WaitUntil([&] { return next->IsCompleted(); }));
    }
    rt::AudioClipCache::Global().Clear();
}

// A player on a slow network leaves while the song downloads: the overlay's home button lies
// above the loading indicator, a tap on it goes home, and the wait ends with the scene (no
// dialog or song turns up at home once the download gives up).
TEST_F(NetworkFaults, GoingHomeWhileASongDownloadsLeavesNothingRunning) {
    WriteBytes("SONGS/m3.wav", challengetest::ToneBytes(1));
    rt::AudioClipCache::Global().Clear();
    server->Set(Fault::Stalled);
    ASSERT_NO_FATAL_FAILURE(OpenGame(GameType::Art, 0));
    Press("ClickStartGame");
    GlobaCanvas& overlay = *GlobaCanvas::Instance();
    ASSERT_TRUE(overlay._Loading->ActiveSelf());
    ASSERT_TRUE(overlay._BackHomeBTN->ActiveSelf());
    rt::Vec2 corners[4];
    overlay._BackHomeBTN->WorldCorners(corners);
    Tap((corners[0] + corners[2]) * 0.5f);  // a real tap: nothing covers the button
    ASSERT_TRUE(WaitUntil([&] { return engine->ActiveSceneName() == "Home"; }, 2));
    // The stalled download gives up after a second; its wait went with the scene.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1800);
    WaitUntil([&] { return std::chrono::steady_clock::now() > end; });
    EXPECT_EQ(alerts->Open(), nullptr);
    EXPECT_EQ(engine->ActiveSceneName(), "Home");
    rt::AudioClipCache::Global().Clear();
    server->Set(Fault::None);
}

// The other games that open a round on a song: the round waits behind the loading indicator
// and a failed song asks to try again. The wait and the dialog are the quiz's (all nine faults
// above); here one fault of each kind: no connection, no answer, a broken song.
TEST_F(NetworkFaults, TheOtherSongRoundsWaitForTheirSongAndAskToRetry) {
    const std::string tone = challengetest::ToneBytes(1);
    for (int s = 0; s < MyConstant::kSongCount; ++s)
        WriteBytes("SONGS/m" + std::to_string(s) + ".wav", tone);
    struct Case {
        int id;
        std::function<bool()> open;  // the round shown with its song
    };
    const Case cases[] = {
        {1, [this] { return Active("_RoundIntro"); }},
        {5, [this] { return Active("_BTNStartSpin"); }},
        {6, [this] { return Find<GameReveseSong>()._ImPlaying; }},
    };
    for (const Case& c : cases) {
        const GameInfo* info = game_catalogue::Find(GameType::Art, c.id);
        ASSERT_NE(info, nullptr);
        for (Fault fault : {Fault::Refused, Fault::Stalled, Fault::Garbage}) {
            SCOPED_TRACE(info->scene + " " + FaultName(fault));
            rt::AudioClipCache::Global().Clear();
            server->Set(fault);
            ASSERT_NO_FATAL_FAILURE(OpenGame(GameType::Art, c.id));
            auto& game = Find<ArtGame>();
            GlobaCanvas& overlay = *GlobaCanvas::Instance();
            Press("ClickStartGame");
            EXPECT_TRUE(overlay._Loading->ActiveSelf());
            ASSERT_TRUE(WaitUntil([&] { return alerts->Open() != nullptr; }));
            EXPECT_TRUE(RetryDialogOpen());
            EXPECT_FALSE(c.open());

            server->Set(Fault::None);
            alerts->Answer(0);
            ASSERT_TRUE(WaitUntil([&] { return c.open(); }));
            EXPECT_FALSE(overlay._Loading->ActiveSelf());
            EXPECT_EQ(alerts->Open(), nullptr);
            int position = 1;
            auto next = rt::LoadClipAsync(
                server->Url(), "SONGS/m" + std::to_string(game.SongAtPosition(position)));
            ASSERT_TRUE(WaitUntil([&] { return next->IsCompleted(); }));
        }
    }
    rt::AudioClipCache::Global().Clear();
}

// The weekly challenges as the missions tab opens them (the home menu first, for its overlay).
class ChallengeFaults : public NetworkFaults {
  protected:
    template <class Game>
    Game& OpenChallenge(int id) {
        engine->LoadSceneNow("Home");
        Frames(4);
        MyVari::_PlayingGameType = int(GameType::Challenge);
        MyVari::_PlayingGameID = id;
        engine->LoadSceneNow("WeeklyChallenge_" + std::to_string(id));
        Frames(4);
        return Find<Game>();
    }
};

TEST_F(ChallengeFaults, TheRhythmStageAsksToRetryKeepsNothingAndPlaysOnceItArrives) {
    // Stage 1: a song of three seconds and a note every quarter second.
    WriteBytes("VYRGame/FeelTheBeat/ftb1.mp3", challengetest::ToneBytes(3));
    std::string notes;
    for (double t = 0.5; t < 2.8; t += 0.25) notes += std::to_string(t) + "\n";
    WriteBytes("VYRGame/FeelTheBeat/ftb1time.txt", notes);
    const std::filesystem::path kept = data->Root() + "/FealBeat";
    for (Fault fault : kAllFaults) {
        SCOPED_TRACE(FaultName(fault));
        std::filesystem::remove_all(kept);
        server->Set(fault);
        auto* game = &OpenChallenge<WC_BeatControl>(0);
        Press("ClickStartTheGame");
        ASSERT_TRUE(WaitUntil([&] { return alerts->Open() != nullptr; }));
        EXPECT_TRUE(RetryDialogOpen());
        EXPECT_FALSE(Active("_PlayOBJs"));
        EXPECT_FALSE(std::filesystem::exists(kept / "ftb1.mp3"));
        EXPECT_FALSE(std::filesystem::exists(kept / "ftb1time.txt"));
        EXPECT_EQ(Lives(), 5);

        server->Set(Fault::None);
        alerts->Answer(0);
        ASSERT_TRUE(WaitUntil([&] { return game->thePAD->waitingForStart; }));
        EXPECT_EQ(game->theTimingNode.size(), 10u);
        EXPECT_TRUE(std::filesystem::exists(kept / "ftb1.mp3"));
        EXPECT_TRUE(std::filesystem::exists(kept / "ftb1time.txt"));
    }
}

TEST_F(ChallengeFaults, APictureToSongPictureAsksToRetryAndTheBoardWaitsForIt) {
    WritePhoto("VYRGame/Pic2Song/ps12.jpg", 72, 54);
    WriteBytes("SONGS/m12.wav", challengetest::ToneBytes(1));
    for (Fault fault : kAllFaults) {
        SCOPED_TRACE(FaultName(fault));
        server->Set(fault);
        auto* game = &OpenChallenge<WC_P2S>(2);
        Press("LetLoadNextStage");
        ASSERT_TRUE(WaitUntil([&] { return alerts->Open() != nullptr; }));
        EXPECT_TRUE(RetryDialogOpen());
        EXPECT_FALSE(Active("_CTNPlayArea"));
        EXPECT_FALSE(game->IsPlaying());
        EXPECT_EQ(Lives(), 5);

        server->Set(Fault::None);
        alerts->Answer(0);
        ASSERT_TRUE(WaitUntil([&] { return game->IsPlaying(); }));
        EXPECT_TRUE(Active("_CTNPlayArea"));
    }
}

// The two-player song game, song word and the challenges that play a song wait for it from a
// web root as the art games do, on the frame's wait: the loading indicator with the way home,
// no answer taken, then the shared retry dialog, and the round opens with its song after
// "Try again". The fault is limited to the songs.
class SongRoundFaults : public ChallengeFaults {
  protected:
    struct Round {
        std::function<void()> start;      // opens the scene and asks for the round's song
        std::function<bool()> answering;  // the round takes answers
        std::function<bool()> playing;    // the round open with its song
        std::function<double()> clock;    // the round's clock, if it counts while waiting
    };
    // No connection, no answer, a broken song.
    static constexpr Fault kThree[] = {Fault::Refused, Fault::Stalled, Fault::Garbage};

    void SetUp() override {
        ChallengeFaults::SetUp();
        const std::string tone = challengetest::ToneBytes(1);
        for (int s = 0; s < MyConstant::kSongCount; ++s)
            WriteBytes("SONGS/m" + std::to_string(s) + ".wav", tone);
    }
    void TearDown() override {
        rt::AudioClipCache::Global().Clear();
        ChallengeFaults::TearDown();
    }
    // A letter board's round: letters taken once the board is built with the song loaded.
    template <class Game>
    Round BoardRound(std::function<void()> start) {
        return {std::move(start), [this] { return Find<Game>().IsPlaying(); },
                [this] {
                    auto& g = Find<Game>();
                    return g.IsPlaying() && g.mPlayer->Clip() != nullptr && Active("_CTNPlayArea");
                }};
    }
    template <class Faults>
    void Check(const Round& round, const Faults& faults) {
        for (Fault fault : faults) {
            SCOPED_TRACE(FaultName(fault));
            rt::AudioClipCache::Global().Clear();
            if (fault == Fault::Refused)
                server->Set(fault);
            else
                server->Set(fault, "SONGS/");
            ASSERT_NO_FATAL_FAILURE(round.start());
            const double clock = round.clock ? round.clock() : 0;
            GlobaCanvas& overlay = *GlobaCanvas::Instance();
            bool answered = false, wayHome = false;
            ASSERT_TRUE(WaitUntil([&] {
                answered = answered || round.answering();
                wayHome = wayHome ||
                          (overlay._Loading->ActiveSelf() && overlay._BackHomeBTN->ActiveSelf());
                return alerts->Open() != nullptr;
            }));
            EXPECT_TRUE(RetryDialogOpen());
            EXPECT_FALSE(answered);
            if (fault == Fault::Stalled) {
                EXPECT_TRUE(wayHome);  // a second to see it
            }
            EXPECT_FALSE(round.playing());
            if (round.clock) {
                EXPECT_NEAR(round.clock(), clock, 0.05);  // held all the while
            }

            server->Set(Fault::None);
            alerts->Answer(0);
            ASSERT_TRUE(WaitUntil(round.playing));
            EXPECT_FALSE(overlay._Loading->ActiveSelf());
            EXPECT_EQ(alerts->Open(), nullptr);
            if (round.clock) {
                Seconds(0.2f);
                EXPECT_GT(round.clock(), clock + 0.1);  // running on, without the wait
                EXPECT_LT(round.clock(), clock + 0.5);
            }
        }
    }
};

TEST_F(SongRoundFaults, TheTwoPlayerSongGameWaitsForItsSong) {
    Check({[this] {
               ASSERT_NO_FATAL_FAILURE(OpenGame(GameType::Multi, 0));
               auto& g = Find<MultiSong_Control>();
               g.ClickPreReady(0);
               g.ClickPreReady(1);
           },
           [this] { return Find<MultiSong_Control>().canAnswer; },
           [this] {
               auto& g = Find<MultiSong_Control>();
               return g.canAnswer && g.mPlayers->IsPlaying();
           }},
          kThree);
}

// The art games that decode their songs as the round opens, from a web root: the round waits
// for every song, and a failed one asks to try again instead of playing silence.
TEST_F(SongRoundFaults, TheCocktailMixWaitsForItsThreeSongs) {
    Check({[this] {
               ASSERT_NO_FATAL_FAILURE(OpenGame(GameType::Art, 3));
               Press("ClickStartGame");
           },
           [this] { return Find<GameCocktail_Control>()._ImPlaying; },
           [this] {
               auto& g = Find<GameCocktail_Control>();
               return g._ImPlaying && std::all_of(g.mPlayers.begin(), g.mPlayers.end(),
                                                  [](auto* p) { return p->IsPlaying(); });
           }},
          kThree);
}

TEST_F(SongRoundFaults, TheSequenceBoardWaitsForEveryBlocksSong) {
    using Phase = GameSequence_Control::Phase;
    Check({[this] { ASSERT_NO_FATAL_FAILURE(OpenGame(GameType::Art, 2)); },
           [this] { return Find<GameSequence_Control>().CurrentPhase() == Phase::Naming; },
           [this] {
               auto& g = Find<GameSequence_Control>();
               return g.CurrentPhase() == Phase::Naming && !g._PlayingBlocks.empty() &&
                      std::all_of(g._PlayingBlocks.begin(), g._PlayingBlocks.end(),
                                  [](auto* b) { return b->mPLAYER->Clip() != nullptr; });
           }},
          kThree);
}

TEST_F(SongRoundFaults, AFlipMusicTileWaitsForItsSongWithTheClockHeld) {
    Check({[this] {
               ASSERT_NO_FATAL_FAILURE(OpenGame(GameType::Art, 4));
               Press("ClickStartGame");
               Find<GameFlipMusic_Control>().AnItemPicked(0);
           },
           [this] { return Find<GameFlipMusic_Control>().canClick; },
           [this] { return Find<GameFlipMusic_Control>().mPlayer->IsPlaying(); },
           [this] { return Find<GameFlipMusic_Control>()._TElapsed; }},
          kThree);
}

TEST_F(SongRoundFaults, SongWordBuildsItsBoardOnceTheSongIsThere) {
    Check(BoardRound<GameSongWord_Control>([this] {
              ASSERT_NO_FATAL_FAILURE(OpenGame(GameType::Puzzle, GameSongWord_Control::kGameId));
              Press("ClickStartGame");
          }),
          kAllFaults);
}

TEST_F(SongRoundFaults, PictureToSongBuildsItsBoardOnceTheSongIsThere) {
    WritePhoto("VYRGame/Pic2Song/ps12.jpg", 72, 54);
    // The picture comes from the same server: a missing song stands in for the closed port.
    const Fault faults[] = {Fault::NotFound, Fault::Stalled, Fault::Garbage};
    Check(BoardRound<WC_P2S>([this] {
              OpenChallenge<WC_P2S>(2);
              Press("LetLoadNextStage");
          }),
          faults);
}

TEST_F(SongRoundFaults, TheWrongFactSongStatementStartsItsClockOnceTheSongIsThere) {
    Check({[this] {
               // The song statement of the attempt the scene opened with, its prefetch failed
               // or still running.
               auto& g = OpenChallenge<WC_Wrong>(5);
               ASSERT_TRUE(Active("_Pregame"));
               g.pProgress = 2;
               g.CreateNextQuestion();
           },
           [this] {
               auto& g = Find<WC_Wrong>();
               return g.canClickAnswer || g._TIMER->counting;
           },
           [this] {
               auto& g = Find<WC_Wrong>();
               return g.canClickAnswer && g._TIMER->counting && g.Player()->IsPlaying();
           }},
          kThree);
}

// Sound effects from a web root download behind their scene: a stalled sound holds up neither
// the set-up nor the frames, and is simply not played until it is there.
TEST_F(ChallengeFaults, TheFlyTurretsShootSilentlyWhileTheirSoundDownloads) {
    auto turretHeard = [this](bool& fired) {
        bool heard = false;
        for (GameFly_Enemy* e : Find<GameFly_Control>()._PoolObs) {
            fired = fired || e->myBullet->imActivated;
            heard = heard || e->mySound->IsPlaying();
        }
        return heard;
    };
    WriteBytes("SOUNDS/Tap.wav", challengetest::ToneBytes(1));
    rt::AudioClipCache::Global().Clear();
    server->Set(Fault::Stalled, "SOUNDS/");
    ASSERT_NO_FATAL_FAILURE(OpenGame(GameType::Action, 9));
    auto* game = &Find<GameFly_Control>();
    ASSERT_TRUE(game->Initialised());
    const rt::SoundEffect shot = game->_PoolObs[0]->shotSound;
    EXPECT_TRUE(shot.Pending());
    Press("ClickStartGame");
    bool fired = false, heard = false;
    ASSERT_TRUE(WaitUntil([&] {
        heard = heard || turretHeard(fired);
        return fired;
    }));
    EXPECT_FALSE(heard);
    ASSERT_TRUE(WaitUntil([&] {
        heard = heard || turretHeard(fired);
        return !shot.Pending();
    }));
    EXPECT_FALSE(heard);
    EXPECT_EQ(shot.Get(), nullptr);  // given up: the game plays on without it

    // The next game asks again, and its turrets are heard.
    server->Set(Fault::None);
    ASSERT_NO_FATAL_FAILURE(OpenGame(GameType::Action, 9));
    game = &Find<GameFly_Control>();
    ASSERT_TRUE(WaitUntil([&] { return game->_PoolObs[0]->shotSound.Get() != nullptr; }));
    Press("ClickStartGame");
    fired = false;
    EXPECT_TRUE(WaitUntil([&] { return turretHeard(fired); }));
    rt::AudioClipCache::Global().Clear();
}

TEST_F(NetworkFaults, AFeedbackSoundAskedForWhileTheSoundsDownloadIsNotWaitedFor) {
    WriteBytes("SOUNDS/Tap.wav", challengetest::ToneBytes(1));
    rt::AudioClipCache::Global().Clear();
    server->Set(Fault::Stalled, "SOUNDS/");
    engine->LoadSceneNow("Home");
    Frames(2);
    GoodiesManager* sounds = GoodiesManager::Instance();
    ASSERT_NE(sounds, nullptr);
    ASSERT_TRUE(sounds->SoundsPending());
    sounds->PlaySoundTap();  // returns at once: nothing to play yet
    EXPECT_TRUE(sounds->SoundsPending());
    EXPECT_FALSE(sounds->mPLAYER->IsPlaying());
    ASSERT_TRUE(WaitUntil([&] { return !sounds->SoundsPending(); }));
    EXPECT_EQ(sounds->_Tap, nullptr);
    server->Set(Fault::None);
    rt::AudioClipCache::Global().Clear();
}

TEST_F(ChallengeFaults, TheEraQuizAnswersSilentlyWhileItsSoundsDownload) {
    auto open = [this] {
        engine->LoadSceneNow("Unlock-Era");
        Frames(1);
        return &Find<UnlockGame>();
    };
    auto answerRight = [this](UnlockGame& game) {
        ASSERT_TRUE(WaitUntil([&] { return game.CanPickAnswer(); }));
        const int stage = game.Progress();
        game.UserAnswer(true);
        ASSERT_TRUE(WaitUntil([&] { return game.Progress() == stage + 1; }));
    };
    for (const char* name : {"UnlockRight", "UnlockWrong", "UnlockPassed"})
        WriteBytes(std::string("SOUNDS/") + name + ".wav", challengetest::ToneBytes(1));
    rt::AudioClipCache::Global().Clear();
    server->Set(Fault::Stalled, "SOUNDS/");
    UnlockGame* game = open();
    EXPECT_TRUE(game->_SFX[0].Pending());
    bool heard = false;
    ASSERT_NO_FATAL_FAILURE(answerRight(*game));
    ASSERT_TRUE(WaitUntil([&] {
        heard = heard || game->_SFXPlayer->IsPlaying();
        return !game->_SFX[0].Pending() && game->_Completions[0]->ActiveSelf();
    }));
    EXPECT_FALSE(heard);
    EXPECT_EQ(game->_SFX[0].Get(), nullptr);

    server->Set(Fault::None);
    game = open();
    ASSERT_TRUE(WaitUntil([&] { return game->_SFX[0].Get() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(answerRight(*game));
    EXPECT_TRUE(game->_SFXPlayer->IsPlaying());
    rt::AudioClipCache::Global().Clear();
}

// The translation challenge first checks the connection with a GET to the bucket: only an
// answer that never came whole (no connection) stops it at the retry dialog; any answer at all
// means the network is there, and the pre-game panel shows.
TEST_F(ChallengeFaults, TheTranslationProbeStopsOnlyWithoutAConnectionAndRecovers) {
    WritePhoto("VYRGame/Translation/Lyrics000.jpg", 40, 40);
    // A service that is configured (the probe comes before any translation).
    rt::HttpTranslator service(net->Http(), {.address = server->Url()});
    AppTranslator::UseForTests(&service);
    const std::pair<Fault, bool> cases[] = {
        {Fault::Refused, true},         {Fault::NotFound, false},   {Fault::ServerError, false},
        {Fault::Garbage, false},        {Fault::Truncated, true},   {Fault::Stalled, true},
        {Fault::SlowPastTimeout, true}, {Fault::BadPicture, false}, {Fault::Bomb, false},
    };
    for (auto [fault, stops] : cases) {
        SCOPED_TRACE(FaultName(fault));
        server->Set(fault);
        OpenChallenge<WC_Translation>(1);
        ASSERT_TRUE(WaitUntil([&] { return alerts->Open() || Active("_Pregame"); }));
        EXPECT_EQ(RetryDialogOpen(), stops);
        EXPECT_EQ(Active("_Pregame"), !stops);
        EXPECT_EQ(Lives(), 5);
        if (!stops) continue;
        server->Set(Fault::None);
        alerts->Answer(0);
        ASSERT_TRUE(WaitUntil([&] { return Active("_Pregame") || alerts->Open(); }));
        EXPECT_TRUE(Active("_Pregame"));
        EXPECT_EQ(alerts->Open(), nullptr);
    }
    AppTranslator::UseForTests(nullptr);
}

}  // namespace
