/*
 * Turns audio files, memory blocks and raw samples into clips of interleaved 16-bit sound with one
 * or two channels. Load and FromBytes open their source with libsndfile and share FromFile, which
 * decodes through ReadAll, closes the handle and passes the samples to FromPcm; FromSamples takes
 * floats directly. Each path ends in the constructor, which appends silent guard frames. Failure
 * gives a null pointer, with a reason where the caller passed an error string.
 */
#include "runtime/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rt {

namespace {

// Scales by 32767 on both sides, so 1.0 gives 32767, -1.0 gives -32767 and 0.5 rounds to 16384;
// clamping first keeps the cast in range.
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
    // The header's frame count serves only to reserve memory, and only when plausible; the guard
    // frames are included so that the constructor's resize needs no new block.
    if (info.frames > 0 && info.frames <= longest)
        out.reserve(size_t(info.frames + AudioClip::kGuardFrames) * channels);
    constexpr sf_count_t kChunk = 4096;
    std::vector<float> chunk(size_t(kChunk) * src);
    for (;;) {
        sf_count_t got = sf_readf_float(file, chunk.data(), kChunk);
        if (got <= 0) break;
        // Counts what was really decoded, before the chunk is added, so a wrong header cannot
        // carry the clip past the limit.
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
            // Each side is averaged over its own channels: with five, half is 3, so left is the
            // mean of channels 0, 2 and 4 and right that of 1 and 3.
            int half = (src + 1) / 2;
            out.push_back(ToSample(l / float(half)));
            out.push_back(ToSample(r / float(src - half)));
        }
    }
    return !out.empty();
}

std::shared_ptr<AudioClip> FromFile(SNDFILE* file, const SF_INFO& info, std::string name,
                                    std::string* error) {
    std::vector<int16_t> samples;
    int channels = 0;
    bool ok = ReadAll(file, info, samples, channels);
    // Closed before the result is looked at, so neither outcome leaks the handle.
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
    // Kept inside the block: in 100 bytes, -10 from the end lands on 90 and a seek beyond the end
    // on 100.
    m->pos = std::clamp<sf_count_t>(base + offset, 0, m->size);
    return m->pos;
}
sf_count_t MemRead(void* ptr, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    // Near the end only the rest is given: with 10 bytes left a request for 64 returns 10, and the
    // next one 0.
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

// frames_ is counted from samples_ after the move, so samples_ must be declared before it in the
// class.
AudioClip::AudioClip(Key, std::vector<int16_t> samples, int channels, int rate, std::string name)
    : samples_(std::move(samples)),
      channels_(channels),
      rate_(rate),
      frames_(int64_t(samples_.size()) / channels),
      name_(std::move(name)) {
    // Added after frames_ was counted, so the silence is in the buffer but not in the clip's
    // length.
    samples_.resize(size_t(frames_ + kGuardFrames) * channels_, 0);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(const std::vector<float>& interleaved,
                                                  int channels, int sampleRate, std::string name) {
    if (channels < 1 || channels > 2 || sampleRate <= 0 || interleaved.size() < size_t(channels))
        return nullptr;
    std::vector<int16_t> samples;
    samples.reserve(interleaved.size() + size_t(kGuardFrames) * channels);
    for (float v : interleaved) samples.push_back(ToSample(v));
    // Drops an incomplete last frame: seven stereo samples become six.
    samples.resize(samples.size() / channels * channels);
    return std::make_shared<AudioClip>(Key{}, std::move(samples), channels, sampleRate,
                                       std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::vector<int16_t> interleaved, int channels,
                                              int sampleRate, std::string name) {
    if (channels < 1 || channels > 2 || sampleRate <= 0 || interleaved.size() < size_t(channels))
        return nullptr;
    interleaved.resize(interleaved.size() / channels * channels);
    return std::make_shared<AudioClip>(Key{}, std::move(interleaved), channels, sampleRate,
                                       std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string* error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        // No handle exists after a failed open, so the null argument asks libsndfile for its last
        // open error.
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
