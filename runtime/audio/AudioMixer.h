#pragma once
// Mixes every audio player into the SDL audio device. The device callback runs on SDL's audio
// thread: players talk to it only through a lock-free command ring (main thread -> audio) and
// per-voice atomics (audio -> main), and the callback never allocates, locks or blocks.
// Without a device (headless engine, SDL_AUDIODRIVER=dummy, no audio available) the mixer
// runs silent on the engine's clock, through the same mixing code, so positions and ends
// come out exactly as they would on a device.
#include <memory>

#include "runtime/core/System.h"

namespace rt {

class AudioClip;
class AudioPlayer;
class Engine;

class AudioMixer : public System {
  public:
    static constexpr int kChannels = 2;  // output is interleaved stereo at AudioClip::kRate
    static constexpr int kMaxVoices = 128;

    enum class VoiceState : unsigned char { Stopped, Playing, Paused };
    struct VoiceParams {
        float pitch = 1;
        float volume = 1;
        bool loop = false;
    };
    // What the audio side last reported for a voice. acked is false while commands sent to
    // it have not been mixed yet; the other fields are then stale.
    struct VoiceView {
        bool acked = true;
        VoiceState state = VoiceState::Stopped;
        double seconds = 0;
    };

    // The mixer of the engine, created and registered on first use. A headless engine gets
    // a silent mixer.
    static AudioMixer& Of(Engine& engine);

    // openDevice false: silent, advanced by EndFrame (or by calling Mix directly).
    explicit AudioMixer(bool openDevice, Engine* engine = nullptr);
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    bool HasDevice() const;
    void SetMasterVolume(float volume);
    float MasterVolume() const;

    // Applies the pending commands, then renders frames of stereo into out (overwriting
    // it), or only advances the voices when out is null. Called by the device callback, or
    // by EndFrame when silent; public for benchmarks. Allocation-free.
    void Mix(float* out, int frames);

    void EndFrame(float dt) override;
    // Clips only the old scene played are decoded again if asked for, not kept.
    void OnSceneBuilt() override;
    void OnComponentDestroyed(Component& c) override;

    // --- voices, for AudioPlayer (main thread) ---------------------------------------------
    int AcquireVoice();  // -1 when every voice is taken
    void ReleaseVoice(int voice);
    void SetClip(int voice, std::shared_ptr<AudioClip> clip, const VoiceParams& p);
    void Play(int voice, double startSeconds, const VoiceParams& p);
    void Pause(int voice, const VoiceParams& p);
    void UnPause(int voice, const VoiceParams& p);
    void Stop(int voice, const VoiceParams& p);
    void Seek(int voice, double seconds, const VoiceParams& p);
    void SetParams(int voice, const VoiceParams& p);
    VoiceView View(int voice) const;
    int VoicesInUse() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Engine* engine_;
};

}  // namespace rt
