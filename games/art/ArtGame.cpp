/*
 * Serves songs to the art games by index, with -1 for none, and keeps one decode ahead of need.
 * prefetch_ and prefetchSong_ form a single slot: PrefetchSong fills it, TakePrefetched empties
 * it, and LoadSong and WithSong look there before loading anew. The pause pair shares paused_ and
 * songPaused_, so that resuming plays on only a song the pause itself stopped.
 */
#include "games/art/ArtGame.h"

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
#include "runtime/core/Node.h"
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
    // The wrapped value goes back to the caller: with 10 songs, position 10 becomes 0 and counting
    // continues from there.
    if (position >= int(rdSongOrder.size()) || position < 0) position = 0;
    return rdSongOrder[size_t(position)];
}

const std::string& ArtGame::TitleOf(int song) const {
    static const std::string none;
    return song >= 0 && song < int(_LibSongs.size()) ? _LibSongs[size_t(song)] : none;
}

std::shared_ptr<rt::AudioClip> ArtGame::TakePrefetched(int song) {
    std::shared_ptr<rt::AudioClip> clip;
    if (prefetch_ && prefetchSong_ == song && prefetch_->IsSucceeded()) clip = prefetch_->Result();
    // The slot is emptied even if the decode is unfinished or failed; otherwise PrefetchSong would
    // turn away a later request for this song as a repeat.
    if (prefetchSong_ == song) {
        prefetch_.reset();
        prefetchSong_ = -1;
    }
    return clip;
}

std::shared_ptr<rt::AudioClip> ArtGame::LoadSong(int song) {
    std::shared_ptr<rt::AudioClip> clip = TakePrefetched(song);
    if (!clip) clip = MyUtilities::ASongFromResource(song);
    rt::AudioClipCache::Global().UnloadUnused();
    return clip;
}

void ArtGame::WithSong(int song, OverlayFlags shown, TimerControl* clock, SongThen then) {
    const bool prefetched = prefetch_ && prefetchSong_ == song && prefetch_->IsSucceeded();
    if (song < 0 || prefetched || !SongsFromWeb()) {
        // Here then runs before WithSong returns, whereas on the waiting path it runs from
        // WaitForSong's callback.
        then(LoadSong(song));
        return;
    }
    // A prefetch of this song still running is waited for; a failed one is asked for anew.
    auto fetch = [this, song] {
        if (!prefetch_ || prefetchSong_ != song || prefetch_->IsFaulted()) {
            // Clearing the index first gets past PrefetchSong's repeat check, without which a
            // failed song would not be requested again.
            prefetchSong_ = -1;
            PrefetchSong(song);
        }
        return prefetch_;
    };
    WaitForSong(std::move(fetch), shown, clock,
                [this, song, then = std::move(then)](std::shared_ptr<rt::AudioClip> clip) {
                    // Called only to empty the slot, since the clip has already come in as the
                    // argument.
                    TakePrefetched(song);
                    rt::AudioClipCache::Global().UnloadUnused();
                    then(std::move(clip));
                });
}

void ArtGame::PrefetchSong(int song) {
    if (song < 0 || song == prefetchSong_) return;
    prefetchSong_ = song;
    prefetch_ = rt::LoadClipAsync(App().contentRoot, "SONGS/m" + std::to_string(song));
}

rt::AudioPlayer& ArtGame::CreatePlayer(bool loop) {
    auto& player = node().Add<rt::AudioPlayer>();
    player.playOnAwake = false;
    player.SetLoop(loop);
    return player;
}

bool ArtGame::PauseSongAndClock(rt::AudioPlayer* song, TimerControl* clock) {
    // A second pause would find the song silent and overwrite songPaused_ with false, leaving it
    // silent after the resume.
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
