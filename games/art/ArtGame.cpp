#include "games/art/ArtGame.h"

#include "app/NodeRef.h"
#include "app/PlatformCalls.h"
#include "core/AppServices.h"
#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "core/RandomizeGlobal.h"
#include "core/TimerControl.h"
#include "games/frame/GameOverlay.h"
#include "runtime/audio/AudioClipCache.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/audio/ClipTask.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"
#include "runtime/routine/RoutineScheduler.h"
#include "runtime/tween/Tween.h"

void ArtGame::Ready() {
    // The pre-game panel keeps a way home, as the other games' start screens do.
    GameOverlay::Show(kShowBackHome);
    if (_Pregame) _Pregame->SetActive(true);  // a game without one overrides Ready
}

void ArtGame::AllContainerToHide() {
    GameFrame::AllContainerToHide();
    _PlayUI->SetActive(false);
}

void ArtGame::LoadSongLibrary() {
    _LibSongs = MyConstant::_LIBofSONG;
    rdSongOrder = RandomizeGlobal::CreatAnSimpleIntArray(int(_LibSongs.size()), false);
}

void ArtGame::ReshuffleSongOrder() {
    rdSongOrder = RandomizeGlobal::ShuffleInt(rdSongOrder);
}

int ArtGame::SongAtPosition(int& position) const {
    if (rdSongOrder.empty()) return -1;
    if (position >= int(rdSongOrder.size()) || position < 0) position = 0;
    return rdSongOrder[size_t(position)];
}

const std::string& ArtGame::TitleOf(int song) const {
    static const std::string none;
    return song >= 0 && song < int(_LibSongs.size()) ? _LibSongs[size_t(song)] : none;
}

std::shared_ptr<rt::AudioClip> ArtGame::LoadSong(int song) {
    std::shared_ptr<rt::AudioClip> clip;
    if (prefetch_ && prefetchSong_ == song && prefetch_->IsSucceeded()) clip = prefetch_->Result();
    if (prefetchSong_ == song) {
        prefetch_.reset();
        prefetchSong_ = -1;
    }
    if (!clip) clip = MyUtilities::ASongFromResource(song);
    rt::AudioClipCache::Global().UnloadUnused();
    return clip;
}

namespace {
bool IsWebRoot(const std::string& root) {
    return root.rfind("http://", 0) == 0 || root.rfind("https://", 0) == 0;
}
}  // namespace

void ArtGame::WithSong(int song, OverlayFlags shown, TimerControl* clock, SongThen then) {
    const bool prefetched = prefetch_ && prefetchSong_ == song && prefetch_->IsSucceeded();
    if (song < 0 || prefetched || !IsWebRoot(App().contentRoot)) {
        then(LoadSong(song));
        return;
    }
    if (clock) clock->onPause();
    GameOverlay::Show(kShowLoading);
    StartPlayRoutine(FetchSong(song, shown, clock, std::move(then)));
}

rt::Routine ArtGame::FetchSong(int song, OverlayFlags shown, TimerControl* clock, SongThen then) {
    // A prefetch of this song still running is waited for; a failed one is asked for anew.
    if (!prefetch_ || prefetchSong_ != song || prefetch_->IsFaulted()) {
        prefetchSong_ = -1;
        PrefetchSong(song);
    }
    // Waited for frame by frame, as the other games wait for their decodes: a lambda holding a
    // copy of the task inside the awaited expression released it twice (seen under ASan).
    auto task = prefetch_;
    while (!task->IsCompleted()) co_await rt::WaitEndOfFrame();
    if (!task->IsSucceeded()) {
        rt::LogWarning("song " + std::to_string(song) + " failed: " + task->Error());
        if (prefetch_ == task) {
            prefetch_.reset();
            prefetchSong_ = -1;
        }
        AskToRetrySong(song, shown, clock, std::move(then));
        co_return;
    }
    GameOverlay::Show(shown);
    if (clock) clock->onResume();
    then(LoadSong(song));
}

void ArtGame::AskToRetrySong(int song, OverlayFlags shown, TimerControl* clock, SongThen then) {
    NodeRef ref(&node());
    platform_calls::ShowAlert(
        MyUtilities::TranslatedString("Common/ConnectionErrorTitle"),
        MyUtilities::TranslatedString("Common/ConnectionErrorInfo"),
        {MyUtilities::TranslatedString("Common/TryAgain"),
         MyUtilities::TranslatedString("Common/Quit")},
        [ref, song, shown, clock, then](int button) {
            rt::Node* n = ref.Get();
            ArtGame* game = n ? n->Get<ArtGame>() : nullptr;
            if (!game) return;
            if (button == 0)
                game->StartPlayRoutine(game->FetchSong(song, shown, clock, then));
            else
                MyUtilities::BackToHome();
        });
}

void ArtGame::PrefetchSong(int song) {
    if (song < 0 || song == prefetchSong_) return;
    prefetchSong_ = song;
    prefetch_ = rt::LoadClipAsync(App().contentRoot, "SONGS/m" + std::to_string(song));
}

std::shared_ptr<rt::ClipTask> ArtGame::DecodeSong(int song) {
    if (song < 0) return nullptr;
    return rt::LoadClipAsync(App().contentRoot, "SONGS/m" + std::to_string(song));
}

rt::AudioPlayer& ArtGame::CreatePlayer(bool loop) {
    auto& player = node().Add<rt::AudioPlayer>();
    player.playOnAwake = false;
    player.SetLoop(loop);
    return player;
}

bool ArtGame::PauseSongAndClock(rt::AudioPlayer* song, TimerControl* clock) {
    if (paused_) return false;
    paused_ = true;
    if (clock) clock->onPause();
    songPaused_ = song && song->IsPlaying();
    if (songPaused_) song->Pause();
    return true;
}

void ArtGame::ResumeSongAndClock(rt::AudioPlayer* song, TimerControl* clock, bool clockToo) {
    if (!paused_) return;
    paused_ = false;
    if (songPaused_ && song) song->UnPause();
    songPaused_ = false;
    if (clock && clockToo) clock->onResume();
}
