/*
 * Turns a voice preset into sound by adding one note at a time to a buffer that may already hold
 * others. Note sends plucked voices to Pluck; for the other kinds it builds an oscillator lambda
 * and hands it to RenderLoop, which applies the envelope and vibrato and mixes the result. The
 * lambdas keep their phases and decays in Note's locals and advance them on each call, so they
 * must be called once per sample, in order. Random draws come from the caller's generator, so the
 * order of notes affects the result.
 */
#include "tools/make-content/Instrument.h"

#include <algorithm>
#include <cmath>

#include "tools/make-content/Dsp.h"
#include "tools/make-content/LowPassFilter.h"
#include "tools/make-content/Rng.h"

namespace makecontent {

namespace {

// The loop shared by the oscillator kinds: envelope, vibrato and mixing; `osc(i, t, f)`
// returns the raw oscillator sample for frequency f.
template <typename Osc>
void RenderLoop(const VoicePreset& p, std::vector<float>& out, size_t start, size_t length,
                float hz, float held, float amp, Osc osc) {
    constexpr float dt = 1.0f / kSampleRate;
    Envelope::Runner envelope(p.envelope, held, dt);
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) * dt;
        const float env = envelope.Next();
        // The tail ends early once the envelope is below 0.007, about -43 dB. The Released test
        // keeps a quiet attack from ending the note at its first samples.
        if (envelope.Released() && env < 7e-3f) break;
        float f = hz;
        if (p.vibratoDepth > 0 && t > p.vibratoDelay) {
            // Vibrato grows to full depth over 0.3 s after the delay: 0.15 s past it, fade is 0.5.
            const float fade = std::min(1.0f, (t - p.vibratoDelay) / 0.3f);
            // 2^(x/12) for the small x of a vibrato.
            f *= 1.0f + 0.05776f * fade * p.vibratoDepth * TableSin(t * p.vibratoRate);
        }
        out[start + i] += osc(i, t, f) * env * amp;
    }
}

}  // namespace

void Instrument::Note(std::vector<float>& out, size_t start, float midi, float held, float velocity,
                      Rng& rng) const {
    const VoicePreset& p = preset_;
    const float hz = MidiToHz(midi);
    if (p.kind == VoicePreset::Kind::Pluck) {
        Pluck(out, start, hz, held, velocity, rng);
        return;
    }
    // This must come before the subtraction below, which is unsigned and would wrap for a start
    // past the end.
    if (start >= out.size()) return;
    const size_t length = std::min(
        out.size() - start, static_cast<size_t>((held + p.envelope.Tail()) * kSampleRate) + 1);
    constexpr double dt = 1.0 / kSampleRate;
    const float amp = velocity * p.gain;
    // Bright timbres are tamed in the top octaves, where aliasing would show.
    const float nyquistGuard = std::clamp(4000.0f / hz, 0.15f, 1.0f);
    // A random starting phase keeps notes that begin together from lining up their waves.
    double phase = rng.Unit();

    switch (p.kind) {
        case VoicePreset::Kind::Fm: {
            double modPhase = 0;
            float indexDecay = 1.0f;
            // Per-sample factor that brings indexDecay down to 1/e after p.indexDecay seconds; the
            // floor of 1 ms avoids a division by zero.
            const float indexStep =
                std::exp(-static_cast<float>(dt) / std::max(p.indexDecay, 1e-3f));
            RenderLoop(p, out, start, length, hz, held, amp, [&](size_t, float, float f) {
                const float depth =
                    p.index * (p.indexSustain + (1 - p.indexSustain) * indexDecay) * nyquistGuard;
                indexDecay *= indexStep;
                // The modulation depth is in radians while phases count cycles, hence the factor
                // 0.5 / kPi.
                const float s = TableSin(phase + TableSin(modPhase) * depth * (0.5 / kPi));
                modPhase += f * p.ratio * dt;
                // A large ratio can move the modulator more than one cycle per sample, so whole
                // cycles are removed with floor; the carrier needs just one subtraction.
                if (modPhase >= 1.0) modPhase -= std::floor(modPhase);
                phase += f * dt;
                if (phase >= 1.0) phase -= 1.0;
                return s;
            });
            break;
        }
        case VoicePreset::Kind::Analog: {
            double phase2 = rng.Unit();
            // Cents to a frequency ratio: 12 cents give 2^0.01, about 1.007.
            const double detune = std::pow(2.0, p.detuneCents / 1200.0);
            LowPassFilter filter;
            float boost = 1.0f;
            // The factor 16 matches the filter update below, which applies this step once every 16
            // samples.
            const float boostStep =
                std::exp(-16.0f * static_cast<float>(dt) / std::max(p.cutoffDecay, 1e-3f));
            // Wave 0 is a sawtooth, any other value a square. PolyBlep rounds off each jump: the
            // square rises at phase 0 and falls at 0.5, so the second correction uses the phase
            // moved by half a cycle, 0.7 becoming 0.2.
            auto osc = [&](double ph, double step) {
                if (p.wave == 0) return static_cast<float>(2 * ph - 1) - PolyBlep(ph, step);
                double other = ph + 0.5;
                if (other >= 1.0) other -= 1.0;
                return (ph < 0.5 ? 1.0f : -1.0f) + PolyBlep(ph, step) - PolyBlep(other, step);
            };
            RenderLoop(p, out, start, length, hz, held, amp, [&](size_t i, float, float f) {
                const double inc = f * dt;
                float s = osc(phase, inc);
                if (p.detuneCents != 0) {
                    s = 0.6f * (s + osc(phase2, inc * detune));
                    phase2 += inc * detune;
                    if (phase2 >= 1.0) phase2 -= 1.0;
                }
                phase += inc;
                if (phase >= 1.0) phase -= 1.0;
                // The coefficients are refreshed every 16 samples to save work. Sample 0 is
                // included, so the filter is set before its first input. The cutoff is a multiple
                // of the note's frequency: at 440 Hz, cutoff 4 with cutoffBoost 6 starts at 4400
                // Hz and sinks towards 1760 Hz.
                if ((i & 15) == 0) {
                    filter.Set(f * (p.cutoff + p.cutoffBoost * boost) * nyquistGuard, p.resonance);
                    boost *= boostStep;
                }
                return filter.LowPass(s);
            });
            break;
        }
        case VoicePreset::Kind::Organ: {
            // Harmonics above the Nyquist frequency are left out.
            size_t count = 0;
            while (count < p.harmonics.size() &&
                   hz * static_cast<float>(count + 1) < kSampleRate * 0.45f)
                ++count;
            RenderLoop(p, out, start, length, hz, held, amp, [&](size_t, float, float f) {
                float s = 0;
                for (size_t h = 0; h < count; ++h) {
                    if (p.harmonics[h] != 0)
                        s += p.harmonics[h] * TableSin(phase * static_cast<double>(h + 1));
                }
                // All harmonics share this phase. They are whole multiples of it, so wrapping by
                // one cycle causes no jump in any of them.
                phase += f * dt;
                if (phase >= 1.0) phase -= 1.0;
                return s * 0.6f;
            });
            break;
        }
        case VoicePreset::Kind::Pluck:
            break;
    }
}

// Karplus-Strong: a burst of noise circulating in a delay line one period long, softened a
// little at every pass. An all-pass stage tunes the fractional part of the period.
void Instrument::Pluck(std::vector<float>& out, size_t start, float hz, float held, float velocity,
                       Rng& rng) const {
    const VoicePreset& p = preset_;
    if (start >= out.size()) return;
    // The two-sample average in the loop delays by half a sample, which is taken off the period
    // here. The line holds the whole part and the all-pass supplies the rest: a fraction of 0.25
    // gives c = 0.6.
    const double period = kSampleRate / static_cast<double>(hz) - 0.5;
    const size_t n = std::max<size_t>(2, static_cast<size_t>(period));
    const double frac = period - static_cast<double>(n);
    const float c = static_cast<float>((1 - frac) / (1 + frac));
    std::vector<float> line(n);
    float smooth = 0;
    const float brightness = std::clamp(p.brightness, 0.05f, 1.0f);
    // The noise passes a one-pole smoother first. Brightness 1 leaves it unchanged, lower values
    // give a duller pluck.
    for (auto& v : line) {
        smooth += brightness * (rng.Noise() - smooth);
        v = smooth;
    }
    // Per-pass gain that makes the string fall by 60 dB in ringTime.
    const float loss = std::pow(10.0f, -3.0f / (p.ringTime * hz));
    const size_t length = std::min(
        out.size() - start, static_cast<size_t>((held + p.envelope.Tail()) * kSampleRate) + 1);
    float apIn = 0, apOut = 0, prev = 0, damp = 1;
    const float dampStep = std::exp(-1.0f / (std::max(p.envelope.release, 1e-3f) * kSampleRate));
    const size_t heldSamples = static_cast<size_t>(held * kSampleRate);
    const size_t attack = static_cast<size_t>(0.002 * kSampleRate);
    size_t pos = 0;
    const float amp = velocity * p.gain * 1.6f;
    for (size_t i = 0; i < length; ++i) {
        const float cur = line[pos];
        const float averaged = loss * 0.5f * (cur + prev);
        prev = cur;
        const float tuned = c * averaged + apIn - c * apOut;
        apIn = averaged;
        apOut = tuned;
        line[pos] = tuned;
        pos = pos + 1 == n ? 0 : pos + 1;
        // The string is damped once the note is let go.
        if (i > heldSamples) {
            // Damping scales the output, not the string itself. It reaches the 0.007 cut-off after
            // about five release times, unless length ends the note sooner.
            damp *= dampStep;
            if (damp < 7e-3f) break;
        }
        // A 2 ms ramp hides the click of starting on raw noise.
        const float rise = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
        out[start + i] += cur * amp * damp * rise;
    }
}

}  // namespace makecontent
