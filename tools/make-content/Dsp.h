#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace makecontent {

// Sample rate of every generated clip: mono 22.05 kHz keeps the 113 songs quick to make.
constexpr int kSampleRate = 22050;
constexpr double kPi = 3.14159265358979323846;

inline float MidiToHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

// sin(2 pi x) from a table, for oscillators that run millions of times per song.
inline float TableSin(double cycles) {
    static constexpr size_t kSize = 4096;
    static const std::array<float, kSize + 1> table = [] {
        std::array<float, kSize + 1> t{};
        for (size_t i = 0; i <= kSize; ++i)
            t[i] = static_cast<float>(std::sin(2 * kPi * i / kSize));
        return t;
    }();
    // Floor by truncation (cheaper than std::floor without SSE4.1); phases may be negative.
    const double x = cycles * kSize;
    int64_t whole = static_cast<int64_t>(x);
    if (x < static_cast<double>(whole)) --whole;
    const float frac = static_cast<float>(x - static_cast<double>(whole));
    const size_t i = static_cast<size_t>(whole) & (kSize - 1);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// Correction that removes most aliasing from the jump of a naive saw or square wave.
inline float PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

}  // namespace makecontent
