#pragma once

#include <cstddef>
#include <vector>

#include "tools/make-content/VoicePreset.h"

namespace makecontent {

class Rng;

// Renders notes of a preset, mixed into a sample buffer.
class Instrument {
  public:
    explicit Instrument(const VoicePreset& preset) : preset_(preset) {}

    // Adds a note of `midi` pitch (fractional allowed) held for `held` seconds from sample
    // `start`, release tail included; samples past the buffer's end are dropped.
    void Note(std::vector<float>& out, size_t start, float midi, float held, float velocity,
              Rng& rng) const;

    const VoicePreset& Preset() const { return preset_; }

  private:
    void Pluck(std::vector<float>& out, size_t start, float hz, float held, float velocity,
               Rng& rng) const;

    VoicePreset preset_;
};

}  // namespace makecontent
