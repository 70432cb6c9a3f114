#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioMixer.h"

using rt::AudioClip;
using rt::AudioMixer;

namespace {

std::vector<float> Song(double seconds, int rate, int channels) {
    std::vector<float> s;
    uint32_t noise = 1;
    for (int64_t i = 0; i < int64_t(seconds * rate); ++i) {
        noise = noise * 1664525u + 1013904223u;
        float n = float(noise >> 8) / float(1 << 24) - 0.5f;
        for (int c = 0; c < channels; ++c)
            s.push_back(0.3f * float(std::sin(0.05 * double(i) * (c + 1))) + 0.1f * n);
    }
    return s;
}

}  // namespace

// Eight players at once, two of them backwards, the way the listening challenges play:
// the mixing function the device callback runs, one 1024-frame buffer per iteration.
static void BM_MixEightPlayers(benchmark::State& state) {
    AudioMixer mixer(false);
    auto clip = AudioClip::FromSamples(Song(30, AudioClip::kRate, 2), 2, AudioClip::kRate);
    const float pitches[8] = {1, 1, 0.8f, 1.25f, 3, 0.5f, -1, -1};
    for (float pitch : pitches) {
        int v = mixer.AcquireVoice();
        AudioMixer::VoiceParams p{pitch, 0.4f, true};
        mixer.SetClip(v, clip, p);
        mixer.Play(v, pitch < 0 ? 9.0 : 0.0, p);
    }
    constexpr int kFrames = 1024;
    std::vector<float> out(kFrames * AudioMixer::kChannels);
    for (auto _ : state) {
        mixer.Mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // Seconds of audio produced per second of work: the real-time factor.
    state.counters["x_realtime"] = benchmark::Counter(
        double(state.iterations()) * kFrames / AudioClip::kRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixEightPlayers);

// Decoding a 50-second song (Vorbis at 44.1 kHz, like the generated library) into a clip.
static void BM_DecodeSong(benchmark::State& state) {
    auto path = std::filesystem::temp_directory_path() / "vyr_bench_song.ogg";
    SF_INFO info{};
    info.channels = 2;
    info.samplerate = 44100;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    std::vector<float> song = Song(50, 44100, 2);
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) {
        state.SkipWithError("cannot write the song");
        return;
    }
    // The Vorbis encoder wants modest writes.
    for (size_t at = 0; at < song.size(); at += 8192) {
        size_t n = std::min<size_t>(8192, song.size() - at);
        sf_writef_float(f, song.data() + at, sf_count_t(n / 2));
    }
    sf_close(f);
    for (auto _ : state) {
        auto clip = AudioClip::Load(path.string());
        benchmark::DoNotOptimize(clip);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_DecodeSong)->Unit(benchmark::kMillisecond);
