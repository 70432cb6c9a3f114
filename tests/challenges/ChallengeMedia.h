#pragma once
// Small media the challenge tests put into their content buckets.
#include <cmath>
#include <cstdint>
#include <string>

namespace challengetest {

// A playable song for the fixtures: a WAV tone (the decoder reads what the bytes are, not
// what the name says).
inline std::string ToneBytes(double seconds) {
    const int rate = 22050;
    const uint32_t frames = uint32_t(seconds * rate);
    std::string out;
    auto put = [&out](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
    };
    out += "RIFF";
    put(36 + frames * 2, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    out += "data";
    put(frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i)
        put(uint32_t(int16_t(8000 * std::sin(i * 0.06))) & 0xFFFF, 2);
    return out;
}

}  // namespace challengetest
