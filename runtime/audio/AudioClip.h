#pragma once
// A sound decoded once into 16-bit PCM at its own rate (the mixer resamples as it plays): a
// 22 kHz mono song takes a quarter of what float samples at the mixer's rate took. Mono stays
// mono and stereo stays stereo; more channels are folded into two. Clips are shared (players
// hold shared_ptrs).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class AudioClip {
    struct Key {};

  public:
    // The rate the mixer runs at.
    static constexpr int kRate = 48000;
    // Silent frames kept after the last one so that interpolation may read past the end.
    static constexpr int kGuardFrames = 3;
    // The longest sound decoded; a longer file is no clip.
    static constexpr int kLongestSeconds = 600;

    // A WAV, OGG or MP3 file; nullptr (with the reason in error) when the file is missing,
    // is not audio, holds no samples or lasts longer than kLongestSeconds.
    static std::shared_ptr<AudioClip> Load(const std::string& path, std::string* error = nullptr);
    // The same from bytes in memory (a downloaded clip). name is for diagnostics.
    static std::shared_ptr<AudioClip> FromBytes(const void* data, size_t size,
                                                std::string name = {},
                                                std::string* error = nullptr);
    // Interleaved samples at any rate (generated sounds, tests); nullptr when empty.
    static std::shared_ptr<AudioClip> FromSamples(const std::vector<float>& interleaved,
                                                  int channels, int sampleRate,
                                                  std::string name = {});
    // 16-bit interleaved samples at any rate, taken over; nullptr when empty.
    static std::shared_ptr<AudioClip> FromPcm(std::vector<int16_t> interleaved, int channels,
                                              int sampleRate, std::string name = {});

    // A stored sample times this is the sample in -1..1.
    static constexpr float kToFloat = 1.0f / 32767.0f;

    AudioClip(Key, std::vector<int16_t> samples, int channels, int sourceRate, std::string name);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    // The clip's own rate (its file's), at which it is stored.
    int Rate() const { return rate_; }
    int SourceRate() const { return rate_; }
    // Frames at Rate(), guard frames excluded.
    int64_t Frames() const { return frames_; }
    // Seconds.
    double Length() const { return double(frames_) / rate_; }
    // Interleaved samples (times kToFloat): Frames() frames, then kGuardFrames of silence.
    const int16_t* Data() const { return samples_.data(); }
    size_t Bytes() const { return samples_.size() * sizeof(int16_t); }

  private:
    std::vector<int16_t> samples_;
    int channels_;
    int rate_;
    int64_t frames_;
    std::string name_;
};

}  // namespace rt
