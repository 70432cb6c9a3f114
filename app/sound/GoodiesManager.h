#pragma once
// The sound manager: one audio player for the home menu's background song and the short
// feedback sounds of every game (a feedback sound replaces whatever plays), plus the member
// pictures the action games use. One long-lived instance ("GOODIES_MANAGER").
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/render/Texture.h"

namespace rt {
class AudioClip;
class AudioPlayer;
class ClipTask;
}  // namespace rt

class GoodiesManager : public rt::Component {
  public:
    GoodiesManager();
    ~GoodiesManager() override;
    static GoodiesManager* Instance();

    static constexpr float kSongFadeSeconds = 1;

    rt::AudioPlayer* mPLAYER = nullptr;
    std::shared_ptr<rt::AudioClip> _Completion, _Correct, _Error, _Tap, _Wrong1, _Wrong2, _Applause,
        _Explode;
    // Member 0..6, read on first use (the home menu shows none of them).
    std::array<rt::Sprite, 7> _AvatarOfMembers;

    // Decodes the feedback sounds on the decode worker: start-up does not wait for them. From
    // a local root a sound asked for before it is ready is waited for then; from a web root it
    // is a download, never waited for: a sound not there yet is not played.
    void LoadSoundsAsync(const std::string& contentRoot);
    // Whether some feedback sounds are still decoding or downloading.
    bool SoundsPending() const { return !pendingSounds_.empty(); }
    void Update() override;

    // Takes the node's audio player.
    void CallInit();
    // Nothing while something plays; otherwise a random song, decoded on the worker, fading
    // in from silence once it is ready.
    void PlayARandomSong();
    void StopYourSong();
    void PlaySoundCompletion();
    void PlaySoundCorrect();
    void PlaySoundError();
    void PlaySoundTap();
    void PlaySoundWrong1();
    void PlaySoundWrong2();
    void PlaySoundApplause();
    void PlaySoundExplosion();

  private:
    struct PendingSound {
        std::shared_ptr<rt::ClipTask> task;
        std::shared_ptr<rt::AudioClip>* into;
    };
    void PlayClip(const std::shared_ptr<rt::AudioClip>& clip);
    void StopFade();
    void CollectSounds(bool wait);
    void StartSong(const std::shared_ptr<rt::AudioClip>& song);
    uint64_t fade_ = 0;  // the song's fade-in tween
    std::vector<PendingSound> pendingSounds_;
    bool waitForSounds_ = true;               // false for a web root's
    std::shared_ptr<rt::ClipTask> songTask_;  // the song being decoded, while still wanted
};
