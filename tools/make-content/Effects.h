#pragma once

#include <vector>

namespace makecontent {

// Buffer-wide effects shared by the songs and the sound clips.

// Feedback echo: `delay` seconds, each repeat `feedback` times the last, mixed in at `mix`.
void AddEcho(std::vector<float>& buffer, double delay, float feedback, float mix);

// Small room reverb (four damped combs and two all-passes); `size` 0..1, `mix` wet level.
void AddReverb(std::vector<float>& buffer, float size, float mix);

// Soft saturation, then scaled so the loudest sample reaches `peak`; `fadeIn` and `fadeOut`
// seconds of linear fade at the ends avoid clicks.
void Master(std::vector<float>& buffer, float drive, float peak, double fadeIn, double fadeOut);

}  // namespace makecontent
