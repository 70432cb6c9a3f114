/*
 * Turns the player's calls into commands on one mixer voice and answers for state and time from
 * what the mixer reports back. A voice is taken on the first Play with a clip and kept through
 * stops until DetachFromMixer. The mixer applies commands later, so state_ and guess_ record what
 * was asked, and Current and Time answer from them until the voice's view is acknowledged. A time
 * set while stopped waits in startAt_ until Play uses it up.
 */
#include "runtime/audio/AudioPlayer.h"

#include <algorithm>

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"
#include "runtime/tween/Tween.h"

namespace rt {

namespace {
AudioMixer::VoiceParams ParamsOf(const AudioPlayer& p) {
    return {p.Pitch(), p.Volume(), p.Loop()};
}
}  // namespace

AudioPlayer::~AudioPlayer() {
    // Normally the mixer has already let go (OnComponentDestroyed); this covers a player
    // whose node was freed without the engine's destruction hooks.
    Engine* e = Engine::Current();
    // The comparison keeps a mixer_ that no longer belongs to the current engine from being
    // followed.
    if (voice_ >= 0 && e && e->GetSystem<AudioMixer>() == mixer_) DetachFromMixer();
}

bool AudioPlayer::EnsureVoice() {
    if (voice_ >= 0) return true;
    Engine* e = Engine::Current();
    if (!e) return false;
    mixer_ = &AudioMixer::Of(*e);
    voice_ = mixer_->AcquireVoice();
    if (voice_ < 0) {
        LogWarning("every audio voice is in use; " + node().Name() + " stays silent");
        return false;
    }
    mixer_->SetClip(voice_, clip_, ParamsOf(*this));
    return true;
}

void AudioPlayer::DetachFromMixer() {
    if (voice_ >= 0 && mixer_) mixer_->ReleaseVoice(voice_);
    voice_ = -1;
    mixer_ = nullptr;
    state_ = State::Stopped;
}

AudioPlayer::State AudioPlayer::Current() const {
    if (voice_ < 0) return State::Stopped;
    AudioMixer::VoiceView v = mixer_->View(voice_);
    // Just after Play the view is still stale, so IsPlaying gives true from state_ before anything
    // has been mixed.
    if (!v.acked) return state_;
    switch (v.state) {
        case AudioMixer::VoiceState::Playing:
            return State::Playing;
        case AudioMixer::VoiceState::Paused:
            return State::Paused;
        default:
            return State::Stopped;
    }
}

void AudioPlayer::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    state_ = State::Stopped;
    // A start time set for the old clip does not carry over to the new one.
    startAt_ = -1;
    guess_ = 0;
    if (voice_ >= 0) mixer_->SetClip(voice_, clip_, ParamsOf(*this));
}

void AudioPlayer::Play() {
    if (!clip_ || !EnsureVoice()) return;
    // A negative startAt_ means none was set. With a 10 s clip and pitch -1, Play starts at 10,
    // but after SetTime(4) while stopped it starts at 4.
    double start = startAt_ >= 0 ? startAt_ : (pitch_ < 0 ? clip_->Length() : 0.0);
    mixer_->Play(voice_, start, ParamsOf(*this));
    state_ = State::Playing;
    guess_ = start;
    startAt_ = -1;
}

void AudioPlayer::Pause() {
    if (Current() != State::Playing) return;
    // Must be read before the command goes out: after that the view is unacknowledged and Time
    // would return the old guess_.
    guess_ = Time();
    mixer_->Pause(voice_, ParamsOf(*this));
    state_ = State::Paused;
}

void AudioPlayer::UnPause() {
    if (Current() != State::Paused) return;
    guess_ = Time();
    mixer_->UnPause(voice_, ParamsOf(*this));
    state_ = State::Playing;
}

void AudioPlayer::Stop() {
    startAt_ = -1;
    guess_ = 0;
    // state_ still says Playing after a clip has run out by itself, so the command is skipped only
    // when state_ and Current both say stopped.
    if (voice_ < 0 || (state_ == State::Stopped && Current() == State::Stopped)) {
        state_ = State::Stopped;
        return;
    }
    mixer_->Stop(voice_, ParamsOf(*this));
    state_ = State::Stopped;
}

bool AudioPlayer::IsPlaying() const {
    return Current() == State::Playing;
}

bool AudioPlayer::IsPaused() const {
    return Current() == State::Paused;
}

double AudioPlayer::Time() const {
    double idle = startAt_ >= 0 ? startAt_ : 0.0;
    if (voice_ < 0) return idle;
    AudioMixer::VoiceView v = mixer_->View(voice_);
    if (!v.acked) return guess_;
    if (v.state == AudioMixer::VoiceState::Stopped) return idle;
    return v.seconds;
}

void AudioPlayer::SetTime(double seconds) {
    double t = std::max(0.0, seconds);
    if (clip_) t = std::min(t, clip_->Length());
    guess_ = t;
    // While playing or paused the voice itself is moved; guess_ covers the time until the mixer
    // has done so.
    if (Current() == State::Stopped) {
        startAt_ = t;
        return;
    }
    mixer_->Seek(voice_, t, ParamsOf(*this));
}

void AudioPlayer::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    if (voice_ >= 0) mixer_->SetParams(voice_, ParamsOf(*this));
}

void AudioPlayer::SetVolume(float volume) {
    volume = Clamp01(volume);
    if (volume == volume_) return;
    volume_ = volume;
    if (voice_ >= 0) mixer_->SetParams(voice_, ParamsOf(*this));
}

void AudioPlayer::SetPitch(float pitch) {
    if (pitch == pitch_) return;
    pitch_ = pitch;
    if (voice_ >= 0) mixer_->SetParams(voice_, ParamsOf(*this));
}

TweenHandle AudioPlayer::FadeVolume(float to, float duration) {
    return tw::Value(
        node(), [this] { return Volume(); }, [this](float v) { SetVolume(v); }, to, duration);
}

void AudioPlayer::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioPlayer::OnDisable() {
    Stop();
}

}  // namespace rt
