/*
 * Synthesises drum sounds sample by sample and adds them to a buffer that may already hold other
 * sounds. Hit first picks a length for the drum, then sets up its filters and decay curves, and
 * finally runs one loop that builds each sample from sine or square tones and filtered noise.
 * Filters, phases and curves are local to the call, so hits share no state except the random
 * generator and the output buffer. The preset shapes the sounds and is only read.
 */
#include "tools/make-content/DrumKit.h"

#include <algorithm>
#include <cmath>

#include "tools/make-content/Dsp.h"
#include "tools/make-content/LowPassFilter.h"
#include "tools/make-content/Rng.h"

namespace makecontent {

namespace {

// exp(-t / tau) one sample at a time.
class Decay {
  public:
    // The first Next returns 1 and the value falls to about 0.37 after tau seconds of calls. The
    // lower limit on tau avoids a division by zero. A curve moves only when Next is called, so it
    // must be called once per sample.
    explicit Decay(float tau) : step_(std::exp(-1.0f / (std::max(tau, 1e-4f) * kSampleRate))) {}
    float Next() {
        const float v = value_;
        value_ *= step_;
        return v;
    }

  private:
    float step_, value_ = 1;
};

// The phase counts whole cycles, so only its fraction matters: the first half of a cycle gives 1,
// the second -1.
float Square(double phase) {
    return phase - std::floor(phase) < 0.5 ? 1.0f : -1.0f;
}

}  // namespace

void DrumKit::Hit(std::vector<float>& out, size_t start, Drum drum, float velocity, Rng& rng,
                  float pitch) const {
    const DrumKitPreset& k = preset_;
    // Besides skipping a late hit, this keeps the unsigned out.size() - start below from wrapping
    // around.
    if (start >= out.size()) return;
    float seconds = 0.5f;
    switch (drum) {
        case Drum::Kick:
            // After five time constants the curve is down to exp(-5), under 1 percent, so the cut
            // at the end is hardly audible.
            seconds = k.kickDecay * 5;
            break;
        case Drum::Snare:
        case Drum::Clap:
            seconds = 0.45f;
            break;
        case Drum::ClosedHat:
        case Drum::Rim:
        case Drum::Shaker:
            seconds = 0.15f;
            break;
        case Drum::OpenHat:
            seconds = 0.5f;
            break;
        case Drum::Tom:
            seconds = 0.6f;
            break;
        case Drum::Cowbell:
            seconds = 0.4f;
            break;
        case Drum::Crash:
            seconds = 1.6f;
            break;
    }
    const size_t length = std::min(out.size() - start, static_cast<size_t>(seconds * kSampleRate));
    LowPassFilter noiseFilter, lofi, body;
    if (k.lofiCutoff > 0) lofi.Set(k.lofiCutoff, 0.1f);
    const float amp = velocity * k.level;
    // Pitch is in semitones: 12 doubles the frequency and -12 halves it. Only the tom uses it.
    const float tune = std::pow(2.0f, pitch / 12.0f);
    double phase = 0, phase2 = 0;

    // Amplitude and pitch curves of the sound, each exp(-t / tau).
    Decay main(0.1f), sweep(0.01f), click(0.003f);
    switch (drum) {
        case Drum::Kick:
            main = Decay(k.kickDecay), sweep = Decay(k.kickSweep), click = Decay(0.003f);
            break;
        case Drum::Snare:
            noiseFilter.Set(k.snareBright, 0.1f);
            main = Decay(k.snareDecay), sweep = Decay(0.01f), click = Decay(0.05f);
            break;
        case Drum::Clap:
            noiseFilter.Set(1400, 0.5f), main = Decay(0.12f);
            break;
        case Drum::ClosedHat:
            noiseFilter.Set(k.hatBright, 0.3f), main = Decay(k.hatDecay);
            break;
        case Drum::OpenHat:
            noiseFilter.Set(k.hatBright, 0.3f), main = Decay(k.hatDecay * 6);
            break;
        case Drum::Shaker:
            noiseFilter.Set(9000, 0.2f), main = Decay(0.05f);
            break;
        case Drum::Tom:
            main = Decay(0.2f), sweep = Decay(0.05f), click = Decay(0.01f);
            break;
        case Drum::Rim:
            body.Set(1700, 0.7f), main = Decay(0.004f), click = Decay(0.01f);
            break;
        case Drum::Cowbell:
            main = Decay(0.09f);
            break;
        case Drum::Crash:
            noiseFilter.Set(6000, 0.1f), main = Decay(0.5f);
            break;
    }

    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        float s = 0;
        switch (drum) {
            case Drum::Kick: {
                // The phase is summed up rather than computed from t, so the wave stays continuous
                // while the frequency falls. With 150 Hz falling to 50 Hz it is at about 87 Hz
                // after one kickSweep.
                phase += (k.kickEndHz + (k.kickStartHz - k.kickEndHz) * sweep.Next()) / kSampleRate;
                s = TableSin(phase) * main.Next() + k.kickClick * rng.Noise() * click.Next();
                // Soft limiting: 1 becomes 0.625 and 2 becomes 0.91, and no input gets past 1 /
                // 0.6.
                s = s / (1 + std::abs(s) * 0.6f);
                break;
            }
            case Drum::Snare: {
                phase += k.snareToneHz * (1 + 0.5f * sweep.Next()) / kSampleRate;
                const float tone = TableSin(phase) * click.Next() * k.snareTone;
                s = tone + noiseFilter.LowPass(rng.Noise()) * main.Next() * 0.9f;
                break;
            }
            case Drum::Clap: {
                // Three quick bursts and a short tail, like several hands.
                const float burst = std::fmod(t, 0.011f) < 0.004f ? 1.0f : 0.0f;
                // The bursts begin at 0, 11 and 22 ms and last 4 ms each. The decay is not
                // advanced before 33 ms, so the tail starts at full level.
                const float level = t < 0.033f ? burst : main.Next();
                s = noiseFilter.BandPass(rng.Noise()) * 2.5f * level;
                break;
            }
            case Drum::ClosedHat:
                s = noiseFilter.HighPass(rng.Noise()) * main.Next() * 0.3f;
                break;
            case Drum::OpenHat:
                s = noiseFilter.HighPass(rng.Noise()) * main.Next() * 0.22f;
                break;
            case Drum::Shaker:
                // The ramp over the first 20 ms softens the attack; at 10 ms the level is 0.5 *
                // exp(-0.2), about 0.41.
                s = noiseFilter.HighPass(rng.Noise()) * std::min(1.0f, t / 0.02f) * main.Next() *
                    0.3f;
                break;
            case Drum::Tom:
                phase += k.tomHz * tune * (1 + 0.6f * sweep.Next()) / kSampleRate;
                s = TableSin(phase) * main.Next() + 0.1f * rng.Noise() * click.Next();
                break;
            case Drum::Rim:
                // The noise is faded before the filter, not after it, so the resonance can ring on
                // once the 4 ms burst has died away.
                s = body.BandPass(rng.Noise() * main.Next()) * 6.0f +
                    TableSin(t * 1700.0) * click.Next() * 0.5f;
                break;
            case Drum::Cowbell:
                phase += 545.0 / kSampleRate;
                phase2 += 815.0 / kSampleRate;
                s = (Square(phase) + Square(phase2)) * 0.2f * main.Next();
                break;
            case Drum::Crash:
                s = noiseFilter.HighPass(rng.Noise()) * main.Next() * 0.22f;
                break;
        }
        if (k.lofiCutoff > 0) s = lofi.LowPass(s);
        // Added, not assigned, so that overlapping hits mix. Nothing is clipped here, and the sum
        // may exceed 1.
        out[start + i] += s * amp;
    }
}

}  // namespace makecontent
