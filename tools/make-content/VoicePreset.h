#pragma once

#include <array>

#include "tools/make-content/Envelope.h"

namespace makecontent {

// The sound of one melodic instrument.
struct VoicePreset {
    enum class Kind {
        Fm,      // two-operator FM: bells, electric piano, brass-like leads
        Analog,  // saw / square oscillators through a swept low-pass: synth leads, bass, pads
        Pluck,   // plucked string (Karplus-Strong): guitar, harp, koto
        Organ,   // fixed mix of harmonics: organ, flute, soft pads
    };
    Kind kind = Kind::Analog;
    Envelope envelope;
    float gain = 1.0f;

    // Fm
    float ratio = 1.0f;         // modulator frequency / carrier frequency
    float index = 1.0f;         // modulation depth at the start of the note
    float indexSustain = 0.3f;  // part of the depth that remains after indexDecay
    float indexDecay = 0.3f;    // seconds

    // Analog
    int wave = 0;              // 0 saw, 1 square
    float detuneCents = 0;     // second oscillator; 0 = single oscillator
    float cutoff = 4.0f;       // low-pass cutoff as a multiple of the note frequency
    float cutoffBoost = 6.0f;  // extra multiple at the note start, decaying over cutoffDecay
    float cutoffDecay = 0.2f;
    float resonance = 0.2f;

    // Pluck
    float brightness = 0.5f;  // 0 dull, 1 bright
    float ringTime = 1.5f;    // seconds to fall by 60 dB

    // Organ
    std::array<float, 6> harmonics{1.0f, 0.5f, 0.25f, 0.12f, 0.06f, 0.03f};

    // Vibrato
    float vibratoRate = 5.5f;    // Hz
    float vibratoDepth = 0.0f;   // semitones
    float vibratoDelay = 0.25f;  // seconds before the vibrato fades in
};

}  // namespace makecontent
