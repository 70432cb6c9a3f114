/*
 * Filters a signal one sample at a time. Set computes the coefficients and leaves the state alone,
 * so the cutoff can move in mid-sound. Each output method advances the state, so call just one per
 * input sample.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "tools/make-content/Dsp.h"

namespace makecontent {

// Two-pole state-variable low-pass (topology-preserving transform form): stable under fast
// cutoff sweeps, which the synth voices and drum sounds rely on.
class LowPassFilter {
  public:
    void Set(float cutoffHz, float resonance) {
        // The upper limit keeps the tangent's argument below a quarter turn, where it would blow
        // up.
        const float fc = std::clamp(cutoffHz, 20.0f, kSampleRate * 0.45f);
        g_ = static_cast<float>(std::tan(kPi * fc / kSampleRate));
        // Damping runs from 2 down to 0.1, never reaching zero.
        k_ = 2.0f - 2.0f * std::clamp(resonance, 0.0f, 0.95f);
        a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    }

    float LowPass(float x) {
        Step(x);
        return low_;
    }
    float HighPass(float x) {
        Step(x);
        return x - k_ * band_ - low_;
    }
    float BandPass(float x) {
        Step(x);
        return band_;
    }

  private:
    void Step(float x) {
        const float v3 = x - ic2_;
        const float v1 = a1_ * ic1_ + g_ * a1_ * v3;
        const float v2 = ic2_ + g_ * v1;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        band_ = v1;
        low_ = v2;
    }

    float g_ = 0.5f, k_ = 1.4f, a1_ = 0.5f;
    float ic1_ = 0, ic2_ = 0, band_ = 0, low_ = 0;
};

}  // namespace makecontent
