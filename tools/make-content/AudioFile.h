#pragma once

#include <cstdint>
#include <vector>

namespace makecontent {

// Encoders for mono float samples in [-1, 1]. Both return the whole file in memory.
class AudioFile {
  public:
    // OGG Vorbis. The encoder picks a random stream serial number; it is replaced by `serial`
    // (page checksums recomputed) so the file depends on the samples only.
    static std::vector<uint8_t> EncodeOgg(const std::vector<float>& samples, int sampleRate,
                                          double quality, uint32_t serial);
    // MPEG layer III at a constant bitrate; `compression` 0 (highest bitrate) to 1 (lowest).
    static std::vector<uint8_t> EncodeMp3(const std::vector<float>& samples, int sampleRate,
                                          double compression);
    // 16-bit PCM WAV.
    static std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);
};

}  // namespace makecontent
