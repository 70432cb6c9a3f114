#pragma once
// The frame every art game shares: the scene-entry sequence (loading indicator, the home
// menu's song stopped, set-up after the first frame), registration with the overlay for replay
// ("MakeANewGame") and, for the games that pause, "GameToPause" / "GameToResume"; the song
// library and a song order that repeats from its start after the whole library; the game's
// own audio player; and the timed sequences of one game, which a replay stops.
//
// States: initialising (loading indicator) -> pre-game panel -> playing -> game over (overlay
// panel) -> playing again on replay, or the home scene.
#include <string>
#include <vector>

#include "games/frame/GameFrame.h"
#include "runtime/routine/Routine.h"

namespace rt {
class AudioClip;
class AudioPlayer;
class ClipTask;
}  // namespace rt

struct ArtFrameDef {
    bool pausable = false;  // the overlay's pause button during play
};

class ArtGame : public GameFrame {
  public:
    rt::Node* _Pregame = nullptr;        // pre-game panel; its start control calls MakeANewGame
    rt::Node* _PlayUI = nullptr;         // play screen
    std::vector<std::string> _LibSongs;  // titles, indexed by song index
    std::vector<int> rdSongOrder;        // a permutation of the song indexes

    void Awake() override;
    void Start() override;

    // Starts or restarts a game; also the overlay's replay operation, so it resets fully.
    virtual void MakeANewGame() = 0;
    // Hides the game's own containers (never the controller's node).
    virtual void AllContainerToHide();
    virtual void GameToPause() {}
    virtual void GameToResume() {}

    bool Initialised() const { return initialised_; }
    // The song at position of the order; a position at the library size wraps to 0 first (the
    // order repeats, not reshuffled). -1 without a library.
    int SongAtPosition(int& position) const;
    const std::string& TitleOf(int song) const;

  protected:
    explicit ArtGame(ArtFrameDef def) : def_(def) {}
    // The game's own set-up, after the first frame: players, pools, option panel settings.
    virtual void InitThings() {}

    // The library and the order 0, 1, ..., n-1 (not shuffled yet).
    void LoadSongLibrary();
    // The next game's order: a shuffle of the last one.
    void ReshuffleSongOrder();
    // The clip of a song (null when it has none), taken from the decode started by PrefetchSong
    // when that was this song and is done. Then drops the decoded songs that no player holds:
    // a song is 9 MB of samples, and a long game must not keep every song it played.
    std::shared_ptr<rt::AudioClip> LoadSong(int song);
    // Starts decoding the song on the worker, so that the next question opens without the
    // decode's pause.
    void PrefetchSong(int song);
    // A player on the controller's node (which is never hidden): not playing on creation.
    rt::AudioPlayer& CreatePlayer(bool loop);
    // A timed sequence of the running game: a replay stops it.
    rt::RoutineId StartPlayRoutine(rt::Routine routine);
    // Stops the running game's sequences and the scene's tweens (never the overlay's).
    void StopPlay();

    ArtFrameDef def_;

  private:
    rt::Routine RunInit();
    bool initialised_ = false;
    std::vector<rt::RoutineId> playRoutines_;
    std::shared_ptr<rt::ClipTask> prefetch_;
    int prefetchSong_ = -1;
};
