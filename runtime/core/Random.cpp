/*
 * Expands one 64-bit seed into four state words and advances them with each 32-bit draw, from
 * which the bounded integers and floats are made. Results therefore depend on the seed and on the
 * order of calls, and an integer range may use up more than one draw. The launch helpers only
 * choose a seed value; they do not seed a generator.
 */
#include "runtime/core/Random.h"

#include <chrono>
#include <random>

namespace rt {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    s_[0] = uint32_t(a);
    s_[1] = uint32_t(a >> 32);
    s_[2] = uint32_t(b);
    s_[3] = uint32_t(b >> 32);
    // An all-zero state would yield zeros forever, since the step only shifts, rotates and XORs
    // the words.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::NextU32() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first, because the distance between two ints can overflow int. A span of 6 gives a
    // limit of 4294967292, so the top four draws are retried.
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(min));
    // Rejection sampling keeps the draw exactly uniform.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t v;
    do v = NextU32();
    while (v >= limit);
    return int(int64_t(min) + int64_t(v % span));
}

float Random::Range(float min, float max) {
    // A float holds 24 bits exactly; dividing by 2^24 - 1 lets the largest draw reach 1.
    float u = float(NextU32() >> 8) / float((1u << 24) - 1);  // [0, 1] inclusive
    return min + (max - min) * u;
}

Random& Random::Global() {
    static Random r;
    return r;
}

uint64_t Random::EntropySeed() {
    uint64_t seed = 0;
    try {
        std::random_device device;
        seed = (uint64_t(device()) << 32) ^ device();
    } catch (...) {
        // No entropy source: the clock alone still differs between launches.
    }
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    uint64_t mix = uint64_t(now);
    return seed ^ SplitMix(mix);
}

uint64_t Random::LaunchSeed(long long given, bool scripted) {
    if (given >= 0) return uint64_t(given);
    return scripted ? kDefaultSeed : EntropySeed();
}

}  // namespace rt
