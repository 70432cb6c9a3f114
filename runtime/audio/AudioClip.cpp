#include "runtime/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rt {

namespace {

float ToFloat(float v) {
    return v;
}
float ToFloat(int16_t v) {
    return float(v) * AudioClip::kToFloat;
}
int16_t ToSample(float v) {
    return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// Reads a whole file through libsndfile into interleaved 16-bit samples of at most two
// channels. Floats are read a chunk at a time and clipped here: past full scale a sample
// stays at the limit instead of wrapping round. A file longer than
// AudioClip::kLongestSeconds is refused: its header may claim any length and a few
// compressed bytes may decode to hours, which would take the app's memory.
bool ReadAll(SNDFILE* file, const SF_INFO& info, std::vector<int16_t>& out, int& channels) {
    const int src = info.channels;
    if (src <= 0 || info.samplerate <= 0) return false;
    channels = src == 1 ? 1 : 2;
    out.clear();
    const int64_t longest = int64_t(AudioClip::kLongestSeconds) * info.samplerate;
    if (info.frames > 0 && info.frames <= longest)
        out.reserve(size_t(info.frames + AudioClip::kGuardFrames) * channels);
    constexpr sf_count_t kChunk = 4096;
    std::vector<float> chunk(size_t(kChunk) * src);
    for (;;) {
        sf_count_t got = sf_readf_float(file, chunk.data(), kChunk);
        if (got <= 0) break;
        if (int64_t(out.size() / size_t(channels)) + got > longest) {
            out.clear();
            return false;
        }
        if (src <= 2) {
            for (sf_count_t i = 0; i < got * src; ++i) out.push_back(ToSample(chunk[size_t(i)]));
            continue;
        }
        // Surround: left takes the even channels, right the odd ones.
        for (sf_count_t f = 0; f < got; ++f) {
            float l = 0, r = 0;
            const float* frame = &chunk[size_t(f) * src];
            for (int c = 0; c < src; ++c) (c % 2 == 0 ? l : r) += frame[c];
            int half = (src + 1) / 2;
            out.push_back(ToSample(l / float(half)));
            out.push_back(ToSample(r / float(src - half)));
        }
    }
    return !out.empty();
}

// Cubic (Catmull-Rom) resampling of interleaved frames from one rate to another.
template <int C, class In>
void ResampleInto(const In* in, int64_t inFrames, int16_t* out, int64_t outFrames, double step) {
    auto at = [&](int64_t i, int c) {
        i = std::clamp<int64_t>(i, 0, inFrames - 1);
        return ToFloat(in[i * C + c]);
    };
    for (int64_t o = 0; o < outFrames; ++o) {
        double x = double(o) * step;
        int64_t i = int64_t(x);
        float t = float(x - double(i));
        const bool inside = i >= 1 && i + 2 < inFrames;  // no clamping needed
        for (int c = 0; c < C; ++c) {
            float p0, p1, p2, p3;
            if (inside) {
                const In* s = in + (i - 1) * C + c;
                p0 = ToFloat(s[0]);
                p1 = ToFloat(s[C]);
                p2 = ToFloat(s[2 * C]);
                p3 = ToFloat(s[3 * C]);
            } else {
                p0 = at(i - 1, c);
                p1 = at(i, c);
                p2 = at(i + 1, c);
                p3 = at(i + 2, c);
            }
            float a = -0.5f * p0 + 1.5f * p1 - 1.5f * p2 + 0.5f * p3;
            float b = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
            float d = -0.5f * p0 + 0.5f * p2;
            out[o * C + c] = ToSample(((a * t + b) * t + d) * t + p1);
        }
    }
}

template <class In>
std::vector<int16_t> Resample(const In* in, size_t count, int channels, int from, int to) {
    const int64_t inFrames = int64_t(count) / channels;
    const int64_t outFrames = std::max<int64_t>(1, (inFrames * to + from / 2) / from);
    std::vector<int16_t> out;
    // Room for the clip's guard frames: adding them later must not copy a whole song.
    out.reserve(size_t(outFrames + AudioClip::kGuardFrames) * channels);
    out.resize(size_t(outFrames) * channels);
    const double step = double(from) / to;
    if (channels == 1)
        ResampleInto<1>(in, inFrames, out.data(), outFrames, step);
    else
        ResampleInto<2>(in, inFrames, out.data(), outFrames, step);
    return out;
}

std::shared_ptr<AudioClip> FromFile(SNDFILE* file, const SF_INFO& info, std::string name,
                                    std::string* error) {
    std::vector<int16_t> samples;
    int channels = 0;
    bool ok = ReadAll(file, info, samples, channels);
    sf_close(file);
    if (!ok) {
        if (error) *error = "no audio samples in " + name;
        return nullptr;
    }
    return AudioClip::FromPcm(std::move(samples), channels, info.samplerate, std::move(name));
}

// libsndfile's virtual I/O over a block of memory.
struct MemoryFile {
    const unsigned char* data;
    sf_count_t size;
    sf_count_t pos;
};

sf_count_t MemLength(void* user) {
    return static_cast<MemoryFile*>(user)->size;
}
sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->size : 0;
    m->pos = std::clamp<sf_count_t>(base + offset, 0, m->size);
    return m->pos;
}
sf_count_t MemRead(void* ptr, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    sf_count_t n = std::clamp<sf_count_t>(m->size - m->pos, 0, count);
    std::memcpy(ptr, m->data + m->pos, size_t(n));
    m->pos += n;
    return n;
}
sf_count_t MemWrite(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t MemTell(void* user) {
    return static_cast<MemoryFile*>(user)->pos;
}

}  // namespace

AudioClip::AudioClip(Key, std::vector<int16_t> samples, int channels, int sourceRate,
                     std::string name)
    : samples_(std::move(samples)),
      channels_(channels),
      sourceRate_(sourceRate),
      frames_(int64_t(samples_.size()) / channels),
      name_(std::move(name)) {
    samples_.resize(size_t(frames_ + kGuardFrames) * channels_, 0);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(const std::vector<float>& interleaved,
                                                  int channels, int sampleRate, std::string name) {
    if (channels < 1 || channels > 2 || sampleRate <= 0 || interleaved.size() < size_t(channels))
        return nullptr;
    std::vector<int16_t> samples;
    if (sampleRate == kRate) {
        samples.reserve(interleaved.size() + size_t(kGuardFrames) * channels);
        for (float v : interleaved) samples.push_back(ToSample(v));
    } else {
        samples = Resample(interleaved.data(), interleaved.size(), channels, sampleRate, kRate);
    }
    samples.resize(samples.size() / channels * channels);
    return std::make_shared<AudioClip>(Key{}, std::move(samples), channels, sampleRate,
                                       std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::vector<int16_t> interleaved, int channels,
                                              int sampleRate, std::string name) {
    if (channels < 1 || channels > 2 || sampleRate <= 0 || interleaved.size() < size_t(channels))
        return nullptr;
    interleaved.resize(interleaved.size() / channels * channels);
    if (sampleRate != kRate) {
        // The source goes before the clip is made: a song is never held twice at its end.
        std::vector<int16_t> source = std::move(interleaved);
        interleaved = Resample(source.data(), source.size(), channels, sampleRate, kRate);
    }
    return std::make_shared<AudioClip>(Key{}, std::move(interleaved), channels, sampleRate,
                                       std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string* error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        if (error) *error = path + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    return FromFile(file, info, path, error);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(const void* data, size_t size, std::string name,
                                                std::string* error) {
    if (!data || size == 0) {
        if (error) *error = "no bytes for clip " + name;
        return nullptr;
    }
    MemoryFile mem{static_cast<const unsigned char*>(data), sf_count_t(size), 0};
    SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &mem);
    if (!file) {
        if (error) *error = name + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    // mem lives until FromFile has read everything and closed the file.
    return FromFile(file, info, std::move(name), error);
}

}  // namespace rt
