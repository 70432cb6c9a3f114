#pragma once
// The art games' part of the game frame: the song library and a song order that repeats from
// its start after the whole library, song decoding ahead of need, and the game's own audio
// player. After the set-up the overlay shows only its home button beside the pre-game panel; the
// games whose catalogue row is pausable answer "GameToPause" / "GameToResume".
//
// States: initialising (loading indicator) -> pre-game panel -> playing -> game over (overlay
// panel) -> playing again on replay, or the home scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/frame/GameFrame.h"
#include "games/frame/GameOverlay.h"
#include "runtime/routine/Routine.h"

class TimerControl;
namespace rt {
class AudioClip;
class AudioPlayer;
class ClipTask;
}  // namespace rt

// What every art game's builder hands its controller.
struct ArtSceneData : virtual FrameSceneData {
    Handed<rt::Node> _PlayUI{this, "_PlayUI"};  // play screen
};

class ArtGame : public GameFrame, public virtual ArtSceneData {
  public:
    std::vector<std::string> _LibSongs;  // titles, indexed by song index
    std::vector<int> rdSongOrder;        // a permutation of the song indexes

    // Starts or restarts a game; also the overlay's replay operation, so it resets fully.
    void MakeANewGame() override = 0;
    // Hides the game's own containers (never the controller's node).
    void AllContainerToHide() override;
    // The song at position of the order; a position at the library size wraps to 0 first (the
    // order repeats, not reshuffled). -1 without a library.
    int SongAtPosition(int& position) const;
    const std::string& TitleOf(int song) const;
    bool Paused() const { return paused_; }

  protected:
    ArtGame() = default;
    // The pre-game panel shown, with the overlay's home button.
    void Ready() override;

    // The library and the order 0, 1, ..., n-1 (not shuffled yet).
    void LoadSongLibrary();
    // The next game's order: a shuffle of the last one.
    void ReshuffleSongOrder();
    // The clip of a song (null when it has none), taken from the decode started by PrefetchSong
    // when that was this song and is done. Then drops the decoded songs that no player holds:
    // a song is 9 MB of samples, and a long game must not keep every song it played.
    std::shared_ptr<rt::AudioClip> LoadSong(int song);
    // Calls then with the song's clip (null when it has none). From a local root, or when the
    // prefetch has it, at once, as LoadSong. From a web root the song downloads on the worker
    // instead, through the frame's WaitForSong (loading indicator and way home, clock held,
    // "Try again" or "Quit" for a failed song); then the overlay shows `shown`.
    void WithSong(int song, OverlayFlags shown, TimerControl* clock, SongThen then);
    // Starts decoding the song on the worker, so that the next question opens without the
    // decode's pause.
    void PrefetchSong(int song);
    // A player on the controller's node (which is never hidden): not playing on creation.
    rt::AudioPlayer& CreatePlayer(bool loop);
    // Stops the running game's sequences and drops the scene's tweens (never the overlay's).
    void StopPlay() { StopRound(RoundTweens::Kill); }

    // The quizzes' pause: the countdown and the song, if it plays, hold; false when already
    // paused. Resuming plays the song on and lets the countdown run again when asked.
    bool PauseSongAndClock(rt::AudioPlayer* song, TimerControl* clock);
    void ResumeSongAndClock(rt::AudioPlayer* song, TimerControl* clock, bool clockToo = true);
    // Forgets a pause (a new game, a stopped song).
    void ClearPause() { paused_ = songPaused_ = false; }
    void ForgetPausedSong() { songPaused_ = false; }

  private:
    // The prefetch's clip when it is this song's and done; the prefetch of this song is
    // forgotten either way.
    std::shared_ptr<rt::AudioClip> TakePrefetched(int song);

    bool paused_ = false;
    bool songPaused_ = false;
    std::shared_ptr<rt::ClipTask> prefetch_;
    int prefetchSong_ = -1;
};
