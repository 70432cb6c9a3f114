#pragma once
// The global random generator (xoshiro128**): same seed, same draws on every platform.
#include <cstdint>

namespace rt {

class Random {
  public:
    // The fixed seed of scripted and test runs, so that they replay the same draws.
    static constexpr uint64_t kDefaultSeed = 0x5eed;

    explicit Random(uint64_t seed = kDefaultSeed) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Uniform integer in [min, max); returns min when max <= min.
    int Range(int min, int maxExclusive);
    // Uniform float in [min, max].
    float Range(float min, float max);
    float Value() { return Range(0.0f, 1.0f); }

    static Random& Global();
    // The seed a launch starts from: the one asked for (given >= 0), else the fixed default
    // for a scripted run, else fresh from the system's entropy so that no two launches
    // play the same orders and layouts.
    static uint64_t LaunchSeed(long long given, bool scripted);
    static uint64_t EntropySeed();

  private:
    uint32_t s_[4];
};

}  // namespace rt
