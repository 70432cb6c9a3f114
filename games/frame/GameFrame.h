#pragma once
// The base of every game and challenge controller: the lifecycle every category shares.
//
// Scene entry: the game's containers and the overlay are hidden; with `loadingFrame` the
// loading indicator shows for one frame while the home menu's song stops; then the frame claims
// its game's identity, calls the one set-up hook `InitThings`, registers with the overlay for
// replay ("MakeANewGame") and, when its catalogue row is pausable, for "GameToPause" /
// "GameToResume", and calls `Ready` (the category's first step: a new game, the pre-game panel,
// the stage check). `MakeANewGame` is both the start and the replay. The timed sequences of a
// round are started with StartPlayRoutine and stopped, with the scene's tweens, by StopRound.
// The score goes to the overlay's game-over panel through HandOverScore.
//
// The nodes the builder hands over are the controller's scene-data struct (SceneData.h); its
// handed fields are checked when the scene wakes, and with one missing the game is not set up.
//
// The catalogue gives the frame its own row when the scene is built, so the game over, the
// stars and the missions count the game that runs, whoever opened its scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameInfo.h"
#include "games/frame/GameOverlay.h"
#include "games/frame/SceneData.h"
#include "runtime/core/Component.h"
#include "runtime/routine/Routine.h"

class TimerControl;
namespace rt {
class AudioClip;
class ClipTask;
}  // namespace rt

// What differs between the categories in the shared lifecycle.
struct GameFrameDef {
    bool loadingFrame = true;     // one frame with the loading indicator before the set-up
    bool registersReplay = true;  // the overlay's replay button calls "MakeANewGame"
};

// What a handed field cannot say (a pool that must not be empty), listed by NeedSceneData and
// checked with the struct's fields.
class SceneDataCheck {
  public:
    template <class T>
    void Need(const char* field, const T* value) {
        if (!value) missing_.push_back(field);
    }
    // The unset handed fields of the scene's panels (a two-player game's players), named under
    // the panel: "_PLAYERs[1]._CTNWon".
    template <class Panels>
    void NeedPanels(const std::string& name, const Panels& panels) {
        for (size_t i = 0; i < panels.size(); ++i)
            if (panels[i])
                for (const std::string& field : panels[i]->UnsetFields())
                    missing_.push_back(name + "[" + std::to_string(i) + "]." + field);
    }
    const std::vector<std::string>& Missing() const { return missing_; }

  private:
    std::vector<std::string> missing_;
};

// What a stopped round does with the scene's running tweens.
enum class RoundTweens { Complete, Kill };

// The scene data (FrameSceneData: the start layer or pre-game panel) is checked when the scene
// wakes; the game is set up only when the builder handed all of it.
class GameFrame : public rt::Component, public virtual FrameSceneData {
  public:
    void Awake() override;
    void Start() override;

    // Starts or restarts a game; also the overlay's replay operation, so it resets fully.
    virtual void MakeANewGame() {}
    virtual void GameToPause() {}
    virtual void GameToResume() {}
    // Hides the game's own containers (the start layer here; categories add theirs).
    virtual void AllContainerToHide();

    bool Initialised() const { return initialised_; }

    // Called by the catalogue's scene registration after the builder, before the scene wakes.
    void SetGame(const GameInfo& game) { game_ = &game; }
    // The row of the scene's game; null in a scene built outside the catalogue.
    const GameInfo* Game() const { return game_; }
    bool Pausable() const { return game_ && game_->pausable; }
    // The scene data the builder did not hand over (logged as an error when the scene woke);
    // with any missing the game is not set up, so its code may rely on every listed field.
    const std::vector<std::string>& MissingSceneData() const { return missingSceneData_; }

  protected:
    explicit GameFrame(GameFrameDef def = {}) : frameDef_(def) {}

    // The game's own set-up, once, after the entry frame: pools, players, level lists.
    virtual void InitThings() {}
    // The category's first step after the set-up.
    virtual void Ready() {}
    // Scene data beyond the handed fields that the game cannot do without.
    virtual void NeedSceneData(SceneDataCheck& check) const { (void)check; }

    // A timed sequence of the running round: StopRound stops it.
    rt::RoutineId StartPlayRoutine(rt::Routine routine);
    // Stops the round's sequences and completes or drops the scene's tweens (never the
    // overlay's: its animations are not the game's to stop).
    void StopRound(RoundTweens tweens);
    // Only the scene's tweens, completed or dropped; the round's sequences run on.
    void KillSceneTweens(RoundTweens tweens);
    // The overlay's game-over panel with the score (stars, best score, bonus, missions).
    void HandOverScore(int score);

    using SongThen = std::function<void(std::shared_ptr<rt::AudioClip>)>;
    using SongFetch = std::function<std::shared_ptr<rt::ClipTask>()>;
    // Whether the content root is on the web (http or https): a song is then a download, which
    // WaitForSong waits for, never a load on the main thread.
    static bool SongsFromWeb();
    // A song decoding on the worker (downloading first from a web root; a cached one completes
    // at once); null for no song.
    static std::shared_ptr<rt::ClipTask> DecodeSong(int song);
    // Waits for the song task that fetch gives (a running one is waited for): meanwhile the
    // overlay shows its loading indicator with its way home, and the clock, if any, holds. Then
    // the overlay shows `shown`, the clock runs on and then gets the clip. A failed song opens
    // the connection-error dialog: "Try again" calls fetch anew and waits again, "Quit" goes
    // home. The wait is a play routine: StopRound ends it, and so does leaving the scene.
    void WaitForSong(SongFetch fetch, OverlayFlags shown, TimerControl* clock, SongThen then);
    using SongsThen = std::function<void(std::vector<std::shared_ptr<rt::AudioClip>>)>;
    // Several songs at once (null clips for none, -1): they all start decoding now. From a local
    // root they are waited for frame by frame and a song that fails is a null clip. From a web
    // root each is waited for in turn through WaitForSong, so a failed one asks to try again
    // ("Try again" asks anew for it and for the later ones that failed too). Then the overlay
    // shows `shown` and then gets the clips in the order of the songs.
    void WaitForSongs(std::vector<int> songs, OverlayFlags shown, TimerControl* clock,
                      SongsThen then);

    // Makes the frame's game the one being played (MyVari::_PlayingGameType/ID): its row's
    // identity, or the one given for a scene built outside the catalogue.
    void ClaimIdentity(GameType fallbackType, int fallbackId) const;
    // The row's identity; without a row, the one whoever opened the scene set stays.
    void ClaimIdentity() const;

  private:
    rt::Routine RunEntry();
    void SetUpNow();
    rt::Routine RunSongWait(SongFetch fetch, OverlayFlags shown, TimerControl* clock,
                            SongThen then);
    void AskToRetrySong(SongFetch fetch, OverlayFlags shown, TimerControl* clock, SongThen then);
    struct SongsWait;
    rt::Routine RunLocalSongs(std::shared_ptr<SongsWait> wait);
    void WaitForSongsFrom(size_t i, std::shared_ptr<SongsWait> wait);
    rt::Routine RunStaleSong(size_t i, std::shared_ptr<SongsWait> wait);

    GameFrameDef frameDef_;
    const GameInfo* game_ = nullptr;
    bool initialised_ = false;
    std::vector<rt::RoutineId> playRoutines_;
    std::vector<std::string> missingSceneData_;
};
