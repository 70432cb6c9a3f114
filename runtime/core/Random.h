#pragma once
// The global random generator (xoshiro128**): same seed, same draws on every platform.
#include <cstdint>

namespace rt {

class Random {
  public:
    explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Uniform integer in [min, max); returns min when max <= min.
    int Range(int min, int maxExclusive);
    // Uniform float in [min, max].
    float Range(float min, float max);
    float Value() { return Range(0.0f, 1.0f); }

    static Random& Global();

  private:
    uint32_t s_[4];
};

}  // namespace rt
