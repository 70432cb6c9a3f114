/*
 * Processes a whole mono buffer in place at kSampleRate. The echo and the reverb each build a wet
 * buffer as long as the input and add it to the dry signal, so their tails are cut at the end of
 * the buffer and the caller has to leave room for them. Master scales whatever it is given to a
 * fixed peak, so it belongs last: the other two can raise the level again.
 */
#include "tools/make-content/Effects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/make-content/Dsp.h"

namespace makecontent {

void AddEcho(std::vector<float>& buffer, double delay, float feedback, float mix) {
    const size_t d = static_cast<size_t>(delay * kSampleRate);
    if (d == 0 || d >= buffer.size()) return;
    std::vector<float> wet(buffer.size(), 0.0f);
    // Reading wet[i - d] back makes the repeats. With d = 100 and feedback 0.5, a 1 at sample 0
    // gives 1 at 100, 0.5 at 200 and 0.25 at 300.
    for (size_t i = d; i < buffer.size(); ++i) wet[i] = buffer[i - d] + feedback * wet[i - d];
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] += mix * wet[i];
}

void AddReverb(std::vector<float>& buffer, float size, float mix) {
    static constexpr std::array<int, 4> kCombs = {558, 594, 638, 678};
    static constexpr std::array<int, 2> kAllPasses = {278, 220};
    // Clamping keeps the loop gain between 0.70 and 0.96; at 1 or more the combs would not die
    // away.
    const float feedback = 0.70f + 0.26f * std::clamp(size, 0.0f, 1.0f);
    const float damp = 0.35f;
    std::vector<float> wet(buffer.size(), 0.0f);
    for (const int length : kCombs) {
        std::vector<float> line(static_cast<size_t>(length), 0.0f);
        float low = 0;
        size_t pos = 0;
        for (size_t i = 0; i < buffer.size(); ++i) {
            const float out = line[pos];
            low = out * (1 - damp) + low * damp;
            line[pos] = buffer[i] * 0.25f + low * feedback;
            pos = pos + 1 == line.size() ? 0 : pos + 1;
            wet[i] += out;
        }
    }
    for (const int length : kAllPasses) {
        std::vector<float> line(static_cast<size_t>(length), 0.0f);
        size_t pos = 0;
        for (float& sample : wet) {
            const float delayed = line[pos];
            const float in = sample;
            line[pos] = in + delayed * 0.5f;
            sample = delayed - in;
            pos = pos + 1 == line.size() ? 0 : pos + 1;
        }
    }
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] += mix * wet[i];
}

void Master(std::vector<float>& buffer, float drive, float peak, double fadeIn, double fadeOut) {
    float loudest = 0;
    for (float& s : buffer) {
        s = std::tanh(s * drive);
        loudest = std::max(loudest, std::abs(s));
    }
    // A silent buffer gets gain 0 instead of a division by zero.
    const float gain = loudest > 0 ? peak / loudest : 0;
    const size_t in = static_cast<size_t>(fadeIn * kSampleRate);
    const size_t out = static_cast<size_t>(fadeOut * kSampleRate);
    const size_t n = buffer.size();
    for (size_t i = 0; i < n; ++i) {
        float g = gain;
        if (i < in) g *= static_cast<float>(i) / static_cast<float>(in);
        if (out > 0 && i + out > n) g *= static_cast<float>(n - i) / static_cast<float>(out);
        buffer[i] *= g;
    }
}

}  // namespace makecontent
