#pragma once
// The sound manager: one audio player for the home menu's background song and the short
// feedback sounds of every game (a feedback sound replaces whatever plays), plus the member
// pictures the action games use. One long-lived instance ("GOODIES_MANAGER").
#include <array>
#include <memory>
#include <string>

#include "runtime/core/Component.h"
#include "runtime/render/Texture.h"

namespace rt {
class AudioClip;
class AudioPlayer;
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
    std::array<rt::Sprite, 7> _AvatarOfMembers;  // member 0..6

    // Takes the node's audio player.
    void CallInit();
    // Nothing while something plays; otherwise a random song fading in from silence.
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
    void PlayClip(const std::shared_ptr<rt::AudioClip>& clip);
    void StopFade();
    uint64_t fade_ = 0;  // the song's fade-in tween
};
