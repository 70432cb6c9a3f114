// The rhythm challenge's downloaded note files (a time a line) and the orbs placed from them:
// every orb stays inside the band, whatever the times are.
#include <cmath>

#include "challenges/rhythm/BeatNotes.h"
#include "runtime/core/Random.h"
#include "tests/fuzz/FuzzTarget.h"

VYR_FUZZ_TARGET(beat_notes) {
    int skipped = 0;
    const std::vector<float> times = beat::ParseNoteFile(input, &skipped);
    if (skipped < 0) __builtin_trap();
    beat::OrbPlacer placer;
    placer.Reset({4, 3, 2, 1, 0});
    rt::Random random(7);
    for (float t : times) {
        if (!(t >= 0) || !std::isfinite(t)) __builtin_trap();
        const beat::OrbPlacer::Orb orb = placer.Next(t, random);
        if (!(orb.x >= placer.left && orb.x <= placer.right)) __builtin_trap();
        if (orb.style < 0 || orb.style > 4) __builtin_trap();
    }
    const beat::StageEntry entry = beat::SplitStage(input);
    if (entry.fileName.size() > input.size()) __builtin_trap();
}
