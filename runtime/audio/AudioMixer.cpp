#include "runtime/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioClipCache.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Math.h"

namespace rt {

namespace {

using State = AudioMixer::VoiceState;

enum class Op : uint8_t { Clip, Play, Pause, UnPause, Stop, Seek, Params, Release };

// One instruction for the audio side; plain data, copied through the ring.
struct Command {
    uint64_t seq = 0;
    int32_t voice = 0;
    Op op = Op::Params;
    int32_t channels = 1;
    const int16_t* data = nullptr;
    int64_t frames = 0;
    double rate = 1;      // the clip's frames per output frame at pitch 1
    double position = 0;  // frames of the clip
    float pitch = 1;
    float volume = 1;
    bool loop = false;
};

// Single producer (main thread), single consumer (audio thread).
class CommandRing {
  public:
    bool Push(const Command& c) {
        uint32_t head = head_.load(std::memory_order_relaxed);
        uint32_t next = (head + 1) % kSize;
        if (next == tail_.load(std::memory_order_acquire)) return false;
        buf_[head] = c;
        head_.store(next, std::memory_order_release);
        return true;
    }
    bool Pop(Command& c) {
        uint32_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) return false;
        c = buf_[tail];
        tail_.store((tail + 1) % kSize, std::memory_order_release);
        return true;
    }

  private:
    static constexpr uint32_t kSize = 1024;
    std::array<Command, kSize> buf_{};
    std::atomic<uint32_t> head_{0};
    std::atomic<uint32_t> tail_{0};
};

// A voice as the audio side sees it. The plain fields belong to whoever runs Mix; the
// atomics are what the main thread reads back.
struct Voice {
    const int16_t* data = nullptr;
    int64_t frames = 0;
    int channels = 1;
    double rate = 1;  // the clip's frames per output frame at pitch 1
    double pos = 0;   // frames of the clip
    float pitch = 1;
    float volume = 1;
    float gain = 0;  // volume x master reached at the end of the last buffer
    bool loop = false;
    State state = State::Stopped;
    uint64_t pendingAck = 0;

    std::atomic<double> shownPos{0};
    std::atomic<State> shownState{State::Stopped};
    std::atomic<uint64_t> appliedSeq{0};
};
static_assert(std::atomic<double>::is_always_lock_free);
static_assert(std::atomic<uint64_t>::is_always_lock_free);

// The main thread's side of a voice.
struct Slot {
    bool used = false;
    uint64_t lastSeq = 0;
    std::shared_ptr<AudioClip> clip;     // kept alive while the audio side may read it
    double clipRate = AudioClip::kRate;  // frames a second of the clip set last
};

// Cubic (Catmull-Rom) interpolation between p1 and p2.
inline float Cubic(float p0, float p1, float p2, float p3, float t) {
    float a = -0.5f * p0 + 1.5f * p1 - 1.5f * p2 + 0.5f * p3;
    float b = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
    float c = -0.5f * p0 + 0.5f * p2;
    return ((a * t + b) * t + c) * t + p1;
}

// Adds n output frames of a clip read from position x in steps of step clip frames; the clip
// is resampled to the output rate on the way.
template <int C>
void Render(const int16_t* d, int64_t frames, double x, double step, int n, float* out, float gain,
            float gstep) {
    for (int j = 0; j < n; ++j, x += step, gain += gstep) {
        int64_t i = int64_t(x);
        i = std::clamp<int64_t>(i, 0, frames);  // the guard frames make i + 1 and i + 2 readable
        float t = float(x - double(i));
        const int16_t* s = d + i * C;
        const float g = gain * AudioClip::kToFloat;
        float v[C];
        for (int c = 0; c < C; ++c) {
            float p1 = s[c];
            v[c] = Cubic(i > 0 ? float(s[c - C]) : p1, p1, s[C + c], s[2 * C + c], t) * g;
        }
        if constexpr (C == 1) {
            out[2 * j] += v[0];
            out[2 * j + 1] += v[0];
        } else {
            out[2 * j] += v[0];
            out[2 * j + 1] += v[1];
        }
    }
}

// Plays a voice for up to frames frames (or only moves it when out is null). Reaching either
// end stops the voice, or wraps it when looping.
void Advance(Voice& v, float* out, int frames, float target) {
    float gain = v.gain;
    const float gstep = frames > 0 ? (target - gain) / float(frames) : 0;
    int done = 0;
    while (done < frames && v.state == State::Playing) {
        const double step = v.pitch * v.rate;
        if (step == 0 || !std::isfinite(step) || !v.data) break;
        const double p = v.pos;
        // Frames before the position leaves the clip, kept in double: at a near-zero pitch it
        // does not fit an integer.
        double reach;
        if (step > 0) {
            double room = double(v.frames) - p;
            reach = room > 0 ? std::ceil(room / step) : 0;
        } else {
            reach = p >= 0 ? std::floor(p / -step) + 1 : 0;
        }
        const bool ends = reach <= double(frames - done);
        const int m = ends ? int(reach) : frames - done;
        if (out && m > 0) {
            if (v.channels == 1)
                Render<1>(v.data, v.frames, p, step, m, out + 2 * done, gain, gstep);
            else
                Render<2>(v.data, v.frames, p, step, m, out + 2 * done, gain, gstep);
        }
        gain += gstep * float(m);
        v.pos = p + double(m) * step;
        done += m;
        if (ends) {
            if (v.loop) {
                double len = double(v.frames);
                v.pos = std::fmod(v.pos, len);
                if (v.pos < 0) v.pos += len;
            } else {
                v.state = State::Stopped;
                v.pos = 0;
            }
        }
    }
    v.gain = target;
}

}  // namespace

struct AudioMixer::Impl {
    std::array<Voice, kMaxVoices> voices;
    std::array<Slot, kMaxVoices> slots;
    CommandRing ring;
    std::deque<Command> overflow;  // commands the full ring could not take yet (main thread)
    std::vector<std::pair<uint64_t, std::shared_ptr<AudioClip>>> retired;
    std::atomic<uint64_t> processedSeq{0};
    std::atomic<float> master{1};
    uint64_t nextSeq = 1;
    SDL_AudioDeviceID device = 0;
    double carry = 0;  // fractional frames of game time not yet mixed (silent mode)

    static void Callback(void* user, Uint8* stream, int len) {
        auto* mixer = static_cast<AudioMixer*>(user);
        mixer->Mix(reinterpret_cast<float*>(stream), len / int(sizeof(float) * kChannels));
    }

    uint64_t Send(Command c) {
        c.seq = nextSeq++;
        slots[size_t(c.voice)].lastSeq = c.seq;
        if (!overflow.empty() || !ring.Push(c)) overflow.push_back(c);
        return c.seq;
    }

    void Retire(int voice, uint64_t seq) {
        Slot& s = slots[size_t(voice)];
        if (s.clip) retired.emplace_back(seq, std::move(s.clip));
        s.clip.reset();
    }

    void Apply(const Command& c) {
        Voice& v = voices[size_t(c.voice)];
        v.pitch = c.pitch;
        v.volume = c.volume;
        v.loop = c.loop;
        v.pendingAck = c.seq;
        const double len = double(v.frames);
        switch (c.op) {
            case Op::Clip:
            case Op::Release:
                v.data = c.data;
                v.frames = c.data ? c.frames : 0;
                v.channels = c.channels;
                v.rate = c.rate;
                v.state = State::Stopped;
                v.pos = 0;
                break;
            case Op::Play:
                if (!v.data) break;
                v.pos = std::clamp(c.position, 0.0, double(v.frames));
                v.state = State::Playing;
                v.gain = c.volume * master.load(std::memory_order_relaxed);
                break;
            case Op::Pause:
                if (v.state == State::Playing) v.state = State::Paused;
                break;
            case Op::UnPause:
                if (v.state == State::Paused) v.state = State::Playing;
                break;
            case Op::Stop:
                v.state = State::Stopped;
                v.pos = 0;
                break;
            case Op::Seek:
                if (v.state != State::Stopped) v.pos = std::clamp(c.position, 0.0, len);
                break;
            case Op::Params:
                break;
        }
    }
};

AudioMixer& AudioMixer::Of(Engine& engine) {
    if (auto* m = engine.GetSystem<AudioMixer>()) return *m;
    bool device = !engine.Config().headless;
    return static_cast<AudioMixer&>(
        engine.AddSystem(std::make_unique<AudioMixer>(device, &engine)));
}

AudioMixer::AudioMixer(bool openDevice, Engine* engine)
    : impl_(std::make_unique<Impl>()), engine_(engine) {
    if (!openDevice) return;
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    if (driver && SDL_strcasecmp(driver, "dummy") == 0) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogInfo(std::string("no audio device, sound is silent: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = AudioClip::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &Impl::Callback;
    want.userdata = this;
    // No allowed changes: SDL converts to whatever the hardware wants.
    impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!impl_->device) {
        LogInfo(std::string("cannot open the audio device, sound is silent: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(impl_->device, 0);
}

AudioMixer::~AudioMixer() {
    if (impl_->device) {
        SDL_CloseAudioDevice(impl_->device);  // waits for the callback to return
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool AudioMixer::HasDevice() const {
    return impl_->device != 0;
}

void AudioMixer::SetMasterVolume(float volume) {
    impl_->master.store(Clamp01(volume), std::memory_order_relaxed);
}

float AudioMixer::MasterVolume() const {
    return impl_->master.load(std::memory_order_relaxed);
}

void AudioMixer::Mix(float* out, int frames) {
    Impl& m = *impl_;
    uint64_t last = m.processedSeq.load(std::memory_order_relaxed);
    Command c;
    while (m.ring.Pop(c)) {
        m.Apply(c);
        last = c.seq;
    }
    if (out) std::memset(out, 0, sizeof(float) * size_t(frames) * kChannels);
    const float master = m.master.load(std::memory_order_relaxed);
    for (Voice& v : m.voices) {
        if (v.state == State::Playing) Advance(v, out, frames, v.volume * master);
        v.shownPos.store(v.pos, std::memory_order_relaxed);
        v.shownState.store(v.state, std::memory_order_relaxed);
        if (v.pendingAck != v.appliedSeq.load(std::memory_order_relaxed))
            v.appliedSeq.store(v.pendingAck, std::memory_order_release);
    }
    if (out)
        for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    // From here on no earlier clip is read again: the main thread may free retired ones.
    m.processedSeq.store(last, std::memory_order_release);
}

void AudioMixer::EndFrame(float dt) {
    Impl& m = *impl_;
    while (!m.overflow.empty() && m.ring.Push(m.overflow.front())) m.overflow.pop_front();
    if (!m.device) {
        // Silent: the voices move on the engine's real-time clock, as a device would play.
        float seconds = engine_ ? engine_->Clock().unscaledDeltaTime : dt;
        m.carry += double(seconds) * AudioClip::kRate;
        int frames = int(std::floor(m.carry));
        m.carry -= frames;
        Mix(nullptr, frames);
    }
    uint64_t done = m.processedSeq.load(std::memory_order_acquire);
    std::erase_if(m.retired, [done](auto& r) { return r.first <= done; });
}

void AudioMixer::OnComponentDestroyed(Component& c) {
    if (auto* player = dynamic_cast<AudioPlayer*>(&c)) player->DetachFromMixer();
}

int AudioMixer::AcquireVoice() {
    for (int i = 0; i < kMaxVoices; ++i) {
        Slot& s = impl_->slots[size_t(i)];
        if (s.used) continue;
        s.used = true;
        return i;
    }
    return -1;
}

void AudioMixer::ReleaseVoice(int voice) {
    if (voice < 0 || voice >= kMaxVoices || !impl_->slots[size_t(voice)].used) return;
    Command c;
    c.voice = voice;
    c.op = Op::Release;
    impl_->Retire(voice, impl_->Send(c));
    impl_->slots[size_t(voice)].used = false;
}

namespace {
Command Make(int voice, Op op, const AudioMixer::VoiceParams& p) {
    Command c;
    c.voice = voice;
    c.op = op;
    c.pitch = p.pitch;
    c.volume = p.volume;
    c.loop = p.loop;
    return c;
}
}  // namespace

void AudioMixer::SetClip(int voice, std::shared_ptr<AudioClip> clip, const VoiceParams& p) {
    Command c = Make(voice, Op::Clip, p);
    if (clip) {
        c.data = clip->Data();
        c.frames = clip->Frames();
        c.channels = clip->Channels();
        c.rate = double(clip->Rate()) / AudioClip::kRate;
    }
    impl_->Retire(voice, impl_->Send(c));
    impl_->slots[size_t(voice)].clipRate = clip ? clip->Rate() : AudioClip::kRate;
    impl_->slots[size_t(voice)].clip = std::move(clip);
}

void AudioMixer::Play(int voice, double startSeconds, const VoiceParams& p) {
    Command c = Make(voice, Op::Play, p);
    c.position = startSeconds * impl_->slots[size_t(voice)].clipRate;
    impl_->Send(c);
}

void AudioMixer::Pause(int voice, const VoiceParams& p) {
    impl_->Send(Make(voice, Op::Pause, p));
}

void AudioMixer::UnPause(int voice, const VoiceParams& p) {
    impl_->Send(Make(voice, Op::UnPause, p));
}

void AudioMixer::Stop(int voice, const VoiceParams& p) {
    impl_->Send(Make(voice, Op::Stop, p));
}

void AudioMixer::Seek(int voice, double seconds, const VoiceParams& p) {
    Command c = Make(voice, Op::Seek, p);
    c.position = seconds * impl_->slots[size_t(voice)].clipRate;
    impl_->Send(c);
}

void AudioMixer::SetParams(int voice, const VoiceParams& p) {
    impl_->Send(Make(voice, Op::Params, p));
}

AudioMixer::VoiceView AudioMixer::View(int voice) const {
    const Voice& v = impl_->voices[size_t(voice)];
    VoiceView view;
    view.acked =
        v.appliedSeq.load(std::memory_order_acquire) >= impl_->slots[size_t(voice)].lastSeq;
    view.state = v.shownState.load(std::memory_order_relaxed);
    view.seconds =
        v.shownPos.load(std::memory_order_relaxed) / impl_->slots[size_t(voice)].clipRate;
    return view;
}

int AudioMixer::VoicesInUse() const {
    return int(std::count_if(impl_->slots.begin(), impl_->slots.end(),
                             [](const Slot& s) { return s.used; }));
}

void AudioMixer::OnSceneBuilt() {
    AudioClipCache::Global().UnloadUnused();
}

}  // namespace rt
