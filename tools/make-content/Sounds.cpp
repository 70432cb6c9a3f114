// Short clips under SOUNDS/: the eight feedback sounds of the sound manager and the three
// sounds of the entry quiz (right answer, wrong answer, quiz passed). Each is a small piece of
// synthesis of its own; they are WAV files because they are short and played often.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/make-content/AudioFile.h"
#include "tools/make-content/ContentTables.h"
#include "tools/make-content/DrumKit.h"
#include "tools/make-content/Dsp.h"
#include "tools/make-content/Effects.h"
#include "tools/make-content/Generators.h"
#include "tools/make-content/Instrument.h"
#include "tools/make-content/JobOutput.h"
#include "tools/make-content/LowPassFilter.h"
#include "tools/make-content/Rng.h"

namespace makecontent {
namespace {

std::vector<float> Silence(double seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * kSampleRate), 0.0f);
}

size_t At(double seconds) {
    return static_cast<size_t>(seconds * kSampleRate);
}

// Struck tone on the FM voice. The modulation depth falls to a tenth in half the decay time, so
// the tone grows purer as it dies: Completion's index of 1.5 with decay 0.5 is down to 0.15 after
// 0.25 s.
VoicePreset Bell(float ratio, float index, float decay) {
    VoicePreset p;
    p.kind = VoicePreset::Kind::Fm;
    p.ratio = ratio;
    p.index = index;
    p.indexSustain = 0.1f;
    p.indexDecay = decay * 0.5f;
    p.envelope = {0.002f, decay, 0.0f, decay};
    return p;
}

// Wave 0 is saw, 1 is square; the second oscillator sits 14 cents away to roughen the tone. The
// boost adds 2 to the cutoff multiple at the note start, so Error's cutoff of 3 opens at 5 times
// the note frequency and settles at 3.
VoicePreset Buzz(int wave, float cutoff) {
    VoicePreset p;
    p.kind = VoicePreset::Kind::Analog;
    p.wave = wave;
    p.detuneCents = 14;
    p.cutoff = cutoff;
    p.cutoffBoost = 2;
    p.envelope = {0.005f, 0.3f, 0.8f, 0.06f};
    return p;
}

// A rising run, then the same notes as a chord with one more on top. The last single note starts
// at 0.27 s and is held 0.12 s, so it is let go just before the chord enters at 0.4 s.
std::vector<float> Completion(Rng& rng) {
    auto out = Silence(1.6);
    const Instrument bell(Bell(2.0f, 1.5f, 0.5f));
    const float notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) bell.Note(out, At(0.09 * i), notes[i], 0.12f, 0.8f, rng);
    for (const float n : {72.0f, 76.0f, 79.0f, 84.0f, 88.0f})
        bell.Note(out, At(0.4), n, 0.7f, 0.45f, rng);
    // Reverb works on what is already in the buffer, so it comes after the last note.
    AddReverb(out, 0.6f, 0.25f);
    return out;
}

std::vector<float> Correct(Rng& rng) {
    auto out = Silence(0.7);
    const Instrument ding(Bell(3.0f, 1.2f, 0.25f));
    ding.Note(out, 0, 88, 0.08f, 0.8f, rng);
    ding.Note(out, At(0.09), 93, 0.25f, 0.9f, rng);
    return out;
}

std::vector<float> Error(Rng& rng) {
    auto out = Silence(0.5);
    const Instrument buzz(Buzz(1, 3));
    buzz.Note(out, 0, 45, 0.14f, 0.7f, rng);
    buzz.Note(out, At(0.17), 41, 0.22f, 0.7f, rng);
    return out;
}

std::vector<float> Tap(Rng& rng) {
    auto out = Silence(0.08);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // The pitch drops from 1500 Hz towards 600 Hz, about 931 Hz after 8 ms. Because it keeps
        // changing, the phase is summed in cycles; frequency times time would bend the sweep.
        phase += (600 + 900 * std::exp(-t / 0.008f)) / kSampleRate;
        out[i] =
            TableSin(phase) * std::exp(-t / 0.015f) + 0.2f * rng.Noise() * std::exp(-t / 0.002f);
    }
    return out;
}

std::vector<float> Wrong1(Rng& rng) {
    auto out = Silence(0.8);
    VoicePreset p;
    p.kind = VoicePreset::Kind::Organ;
    // Even harmonics are zero, which leaves the first, third and fifth and gives a hollow tone.
    p.harmonics = {1.0f, 0.0f, 0.5f, 0.0f, 0.25f, 0.0f};
    p.envelope = {0.01f, 0.2f, 0.7f, 0.1f};
    p.vibratoDepth = 0.3f;
    p.vibratoDelay = 0.05f;
    const Instrument voice(p);
    voice.Note(out, 0, 67, 0.16f, 0.8f, rng);
    voice.Note(out, At(0.2), 62, 0.4f, 0.8f, rng);
    return out;
}

std::vector<float> Wrong2(Rng& rng) {
    auto out = Silence(0.9);
    const Instrument buzz(Buzz(0, 4));
    buzz.Note(out, 0, 38, 0.7f, 0.8f, rng);
    // Sounds together with the note above, 0.6 of a semitone higher, so the two beat against each
    // other.
    buzz.Note(out, 0, 38.6f, 0.7f, 0.6f, rng);
    return out;
}

std::vector<float> Applause(Rng& rng) {
    auto out = Silence(2.8);
    const DrumKit hands{DrumKitPreset{}};
    // Claps thicken for a second, then thin out; a murmur of noise underneath.
    double t = 0;
    while (t < 2.4) {
        const double swell = t < 0.6 ? t / 0.6 : std::max(0.0, 1.0 - (t - 0.6) / 1.8);
        hands.Hit(out, At(t), Drum::Clap, static_cast<float>(0.25 + 0.35 * rng.Unit()), rng);
        // For a draw between 0 and 1 the gap is 4 to 34 ms at full swell and 4 to 204 ms at the
        // floor of 0.15. The floor prevents a division by zero at t = 0, and the fixed 4 ms keeps
        // the loop moving.
        t += 0.004 + 0.03 * rng.Unit() / std::max(0.15, swell);
    }
    LowPassFilter murmur;
    murmur.Set(2500, 0.1f);
    for (size_t i = 0; i < out.size(); ++i) {
        const double s = static_cast<double>(i) / kSampleRate;
        const double bed = s < 0.5 ? s / 0.5 : std::max(0.0, 1.0 - (s - 0.5) / 2.2);
        out[i] += static_cast<float>(bed) * 0.15f * murmur.LowPass(rng.Noise());
    }
    return out;
}

std::vector<float> Explosion(Rng& rng) {
    auto out = Silence(1.8);
    LowPassFilter rumble;
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // The cutoff sweeps from 3620 down towards 120, about 1408 after 0.15 s. Refreshing it
        // once in 16 samples saves work; i = 0 passes the test, so the filter is set before its
        // first sample.
        if ((i & 15) == 0) rumble.Set(120 + 3500 * std::exp(-t / 0.15f), 0.2f);
        float s = rumble.LowPass(rng.Noise()) * std::exp(-t / 0.5f) * 1.6f;
        phase += (40 + 60 * std::exp(-t / 0.1f)) / kSampleRate;
        s += TableSin(phase) * std::exp(-t / 0.3f);
        // Debris: sparse crackles in the tail.
        if (t > 0.1f && rng.Chance(0.0015)) s += rng.Noise() * 0.8f * std::exp(-t / 0.7f);
        out[i] = s;
    }
    AddReverb(out, 0.8f, 0.2f);
    return out;
}

std::vector<float> UnlockRight(Rng& rng) {
    auto out = Silence(1.0);
    VoicePreset marimba = Bell(4.0f, 1.4f, 0.3f);
    // Replaces Bell's 0.1, so the modulation fades out completely and leaves the plain carrier.
    marimba.indexSustain = 0;
    const Instrument voice(marimba);
    const float notes[] = {79, 83, 86, 91};
    for (int i = 0; i < 4; ++i) voice.Note(out, At(0.07 * i), notes[i], 0.1f, 0.9f, rng);
    AddEcho(out, 0.12, 0.3f, 0.3f);
    return out;
}

std::vector<float> UnlockWrong(Rng& rng) {
    auto out = Silence(0.9);
    VoicePreset pluck;
    pluck.kind = VoicePreset::Kind::Pluck;
    pluck.brightness = 0.35f;
    pluck.ringTime = 0.6f;
    pluck.envelope.release = 0.1f;
    const Instrument voice(pluck);
    voice.Note(out, 0, 55, 0.2f, 1.0f, rng);
    voice.Note(out, At(0.22), 49, 0.4f, 1.0f, rng);
    return out;
}

std::vector<float> UnlockPassed(Rng& rng) {
    auto out = Silence(2.6);
    VoicePreset brass;
    brass.kind = VoicePreset::Kind::Fm;
    brass.ratio = 1.0f;
    brass.index = 2.5f;
    brass.indexSustain = 0.6f;
    brass.indexDecay = 0.1f;
    brass.envelope = {0.03f, 0.3f, 0.8f, 0.25f};
    const Instrument horns(brass);
    const std::vector<std::vector<float>> chords = {
        {60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {72, 76, 79, 84}};
    // Starts and holds run parallel to chords, so a new chord needs an entry in both. The first
    // three are held 0.22 s of a 0.3 s slot, which separates them; the last ends at 2.0 s, leaving
    // 0.6 s for release and reverb.
    const double starts[] = {0.0, 0.3, 0.6, 0.9};
    const float holds[] = {0.22f, 0.22f, 0.22f, 1.1f};
    for (size_t c = 0; c < chords.size(); ++c) {
        for (const float n : chords[c]) horns.Note(out, At(starts[c]), n, holds[c], 0.45f, rng);
    }
    const DrumKit kit{DrumKitPreset{}};
    kit.Hit(out, At(0.9), Drum::Crash, 0.6f, rng);
    kit.Hit(out, At(0.9), Drum::Kick, 0.7f, rng);
    AddReverb(out, 0.7f, 0.25f);
    return out;
}

struct Clip {
    const char* name;
    std::vector<float> (*make)(Rng&);
    float peak;
};

// Order matters: the position is the job number and goes into the random seed, so an entry
// inserted in the middle renumbers the later clips and changes their seeds. The name becomes the
// file name.
const Clip kClips[] = {
    {"Completion", Completion, 0.85f},
    {"Correct", Correct, 0.8f},
    {"Error", Error, 0.75f},
    {"Tap", Tap, 0.6f},
    {"Wrong1", Wrong1, 0.75f},
    {"Wrong2", Wrong2, 0.75f},
    {"Applause", Applause, 0.8f},
    {"Explosion", Explosion, 0.9f},
    {"UnlockRight", UnlockRight, 0.8f},
    {"UnlockWrong", UnlockWrong, 0.8f},
    {"UnlockPassed", UnlockPassed, 0.85f},
};

}  // namespace

void AddSoundJobs(const ContentTables&, JobList& jobs) {
    for (int i = 0; i < static_cast<int>(std::size(kClips)); ++i) {
        jobs.push_back({"sounds", i, 1.0, [i](const JobContext& context, JobOutput& output) {
                            const Clip& clip = kClips[i];
                            // A generator of its own, derived from the seed and the index, keeps a
                            // clip independent of the order in which jobs run.
                            Rng rng = Rng::For(context.seed, "sound", static_cast<uint64_t>(i));
                            auto samples = clip.make(rng);
                            Master(samples, 1.0f, clip.peak, 0.001, 0.02);
                            output.WriteBytes(std::string("SOUNDS/") + clip.name + ".wav",
                                              AudioFile::EncodeWav(samples, kSampleRate));
                        }});
    }
}

}  // namespace makecontent
