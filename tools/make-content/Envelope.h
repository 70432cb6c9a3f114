#pragma once

#include <algorithm>
#include <cmath>

namespace makecontent {

// Attack-decay-sustain-release amplitude curve of one note. Attack rises linearly; decay and
// release fall exponentially with the given time constants, as struck and plucked sounds do.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.2f;
    float sustain = 0.7f;
    float release = 0.15f;

    // The level of a note held for `held` seconds, sample by sample (dt apart), with
    // multiplications only.
    class Runner {
      public:
        Runner(const Envelope& e, float held, float dt)
            : e_(e),
              held_(held),
              dt_(dt),
              decayStep_(std::exp(-dt / std::max(e.decay, 1e-4f))),
              releaseStep_(std::exp(-dt / std::max(e.release, 1e-4f))) {}

        float Next() {
            float level;
            if (t_ < held_) {
                if (t_ < e_.attack) {
                    level = t_ / e_.attack;
                } else {
                    level = e_.sustain + (1.0f - e_.sustain) * decay_;
                    decay_ *= decayStep_;
                }
                last_ = level;
            } else {
                level = last_ * release_;
                release_ *= releaseStep_;
            }
            t_ += dt_;
            return level;
        }
        bool Released() const { return t_ > held_; }

      private:
        const Envelope& e_;
        float held_, dt_, decayStep_, releaseStep_;
        float t_ = 0, decay_ = 1, release_ = 1, last_ = 0;
    };

    // Seconds after the release after which the note is inaudible under the rest of the mix
    // (-43 dB).
    float Tail() const { return release * 5.0f; }
};

}  // namespace makecontent
