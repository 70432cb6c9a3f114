#pragma once
// The instruments of the generated songs, shared by every kind of music the generator makes.
#include <vector>

#include "tools/make-content/VoicePreset.h"

namespace makecontent {

class Rng;

// A lead, bass or chord instrument of the given kind (any int; kinds repeat), with a little
// colour of its own drawn from rng.
VoicePreset LeadPreset(int kind, Rng& rng);
VoicePreset BassPreset(int kind, Rng& rng);
VoicePreset ChordPreset(int kind, Rng& rng);
// Scales the buffer so its loudness (RMS) is target; silence stays silence.
void ScaleToRms(std::vector<float>& buffer, float target);

}  // namespace makecontent
