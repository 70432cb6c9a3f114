#pragma once
// A player of one clip at a time, mixed with every other player. Setting a clip stops the
// player. Play starts from the time set while stopped, else from the start (from the end for
// a negative pitch); Play while playing restarts. Reaching an end stops the player, or wraps
// it when looping. A player that is disabled or whose node is deactivated stops.
//
// The time is the position in the clip in seconds, following the audio actually mixed. The
// pitch is a playback rate: 3 plays three times as fast, -1 plays backwards. Without an
// audio device the player advances on the engine's real-time clock, as a device would
// (the time scale does not slow it down). Main thread only.
#include <memory>

#include "runtime/core/Component.h"

namespace rt {

class AudioClip;
class AudioMixer;
class TweenHandle;

class AudioPlayer : public Component {
  public:
    // Play when the player becomes enabled (each time its node is activated) if it has a clip.
    bool playOnAwake = true;

    AudioPlayer() = default;
    explicit AudioPlayer(std::shared_ptr<AudioClip> clip) : clip_(std::move(clip)) {}
    ~AudioPlayer() override;

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const;
    bool IsPaused() const;

    double Time() const;
    // Clamped to the clip. While stopped, the next Play starts there.
    void SetTime(double seconds);

    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);

    // Fades the volume over duration seconds of game time (a tween owned by the node).
    TweenHandle FadeVolume(float to, float duration);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioMixer;
    enum class State { Stopped, Playing, Paused };
    bool EnsureVoice();
    void DetachFromMixer();
    State Current() const;

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    AudioMixer* mixer_ = nullptr;
    int voice_ = -1;
    State state_ = State::Stopped;  // as last asked of the mixer
    double startAt_ = -1;           // a time set while stopped, for the next Play
    double guess_ = 0;              // the time to report until the mixer has caught up
};

}  // namespace rt
