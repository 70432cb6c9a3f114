#pragma once

#include <cstddef>
#include <vector>

namespace makecontent {

class Rng;

enum class Drum { Kick, Snare, Clap, ClosedHat, OpenHat, Tom, Rim, Shaker, Cowbell, Crash };

// Drum and percussion sounds made from sine sweeps and filtered noise. The kit's parameters
// give each song its own drum colour (deep electronic kick, short acoustic one, muffled lo-fi).
struct DrumKitPreset {
    float kickStartHz = 150, kickEndHz = 48, kickSweep = 0.04f, kickDecay = 0.35f;
    float kickClick = 0.3f;
    float snareToneHz = 190, snareTone = 0.4f, snareDecay = 0.16f, snareBright = 5000;
    float hatDecay = 0.04f, hatBright = 7000;
    float tomHz = 110;
    float level = 1.0f;
    float lofiCutoff = 0;  // > 0: the whole kit through a low-pass at this frequency
};

class DrumKit {
  public:
    explicit DrumKit(const DrumKitPreset& preset) : preset_(preset) {}

    // Adds one hit at sample `start`; `pitch` shifts tuned sounds (toms) in semitones.
    void Hit(std::vector<float>& out, size_t start, Drum drum, float velocity, Rng& rng,
             float pitch = 0) const;

  private:
    DrumKitPreset preset_;
};

}  // namespace makecontent
