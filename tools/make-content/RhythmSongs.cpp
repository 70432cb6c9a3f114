// The rhythm challenge's stages, VYRGame/FeelTheBeat/ftb<n>.mp3 with ftb<n>time.txt. Each
// stage is a short song composed on a grid of sixteenth notes, and its note file lists the
// times of the lead melody's notes on that same grid, so every orb the player catches is a note
// they hear. Later stages are faster and busier: more off-beats, then pairs of sixteenths.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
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
#include "tools/make-content/Rng.h"
#include "tools/make-content/SongVoices.h"

namespace makecontent {

const int kRhythmStages = 33;

namespace {

constexpr int kStepsPerBar = 16;
constexpr int kIntroBars = 2;  // drums and chords only: the player finds the beat first
constexpr double kTargetSeconds = 26.0;
constexpr double kTailSeconds = 1.2;
// Low constant bitrate: the clips are short and only have to sound clear on a phone speaker.
constexpr double kMp3Compression = 0.9;
// The MPEG encoder and decoder together put this much silence before the first sample (576 +
// 529 samples); the note times include it, so they fall on the beats as the song is heard.
constexpr double kMp3Delay = 1105.0 / kSampleRate;

const std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};

// Chord roots (scale degrees) of a four-bar phrase.
const std::array<std::array<int, 4>, 6> kProgressions = {{
    {0, 4, 5, 3},
    {0, 5, 3, 4},
    {5, 3, 0, 4},
    {0, 3, 4, 4},
    {0, 2, 3, 4},
    {3, 4, 0, 0},
}};

// Onsets of one bar of melody, one character per sixteenth ('x' a note). Eighth-note patterns
// come first; the later entries add sixteenths, which the later stages draw from.
const std::array<const char*, 12> kBarRhythms = {
    "x...x...x...x...", "x.......x.x.x...", "x...x.x.x.......", "x.x.x...x...x...",
    "x...x...x.x.x.x.", "x.x.x.x.x...x...", "x.x...x.x.x.x...", "x.x.x.x.x.x.x.x.",
    "x...x.xxx...x...", "x.xxx...x.x.x...", "x.x.x.xxx.x.xx..", "xx..x.x.xx..x.x.",
};

// Struck and plucked leads, whose notes start sharply on the beat: marimba, bell, nylon
// guitar, chip square (the kinds of the song library's leads).
constexpr int kLeadKinds[] = {11, 0, 5, 10};

// Seconds as the note file writes them: up to three decimals, no trailing zeros.
std::string TimeText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.3f", seconds);
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// The scale degree of the chord on `root` (root, third or fifth) nearest to `degree`.
int NearestChordTone(int degree, int root) {
    for (int distance = 0; distance < 3; ++distance) {
        for (const int d : {degree - distance, degree + distance}) {
            const int rel = ((d - root) % 7 + 7) % 7;
            if (rel == 0 || rel == 2 || rel == 4) return d;
        }
    }
    return degree;
}

// One bar of melody: its rhythm and the degree of each of its notes.
struct Cell {
    const char* rhythm = kBarRhythms[0];
    std::vector<int> degrees;
};

struct RhythmStage {
    std::vector<float> samples;
    std::string noteFile;
};

RhythmStage ComposeStage(int stage, uint64_t seed) {
    Rng rng = Rng::For(seed, "rhythm", static_cast<uint64_t>(stage));
    const double level = static_cast<double>(stage) / (kRhythmStages - 1);  // 0 first, 1 last
    // Whole beats per minute, so every step lands on a time the note file writes exactly.
    const int bpm = 92 + static_cast<int>(std::lround(36 * level)) + rng.Range(-3, 4);
    const double stepSeconds = 60.0 / bpm / 4.0;
    const double barSeconds = stepSeconds * kStepsPerBar;
    // Whole four-bar phrases when they fit, else a phrase and a half.
    const int melodyBars =
        std::max(4, static_cast<int>(std::lround(kTargetSeconds / barSeconds)) - kIntroBars - 1) /
        2 * 2;
    const int bars = kIntroBars + melodyBars + 1;  // the last bar: one closing chord
    const bool minor = rng.Chance(0.4);
    const auto& scale = minor ? kMinor : kMajor;
    const int tonic = 60 + rng.Range(-5, 6);
    const auto& progression = kProgressions[static_cast<size_t>(rng.Range(0, 6))];
    // The rhythms a stage may use: the easiest stages keep to quarters and eighths.
    const int hardest = std::min<int>(kBarRhythms.size(), 4 + static_cast<int>(level * 8.99));
    const int easiest = std::max(0, hardest - 6);

    auto midi = [&](int base, int degree) {
        const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
        return static_cast<float>(base + 12 * octave +
                                  scale[static_cast<size_t>(degree - 7 * octave)]);
    };
    auto at = [&](int step) { return static_cast<size_t>(step * stepSeconds * kSampleRate); };

    const size_t length = static_cast<size_t>((bars * barSeconds + kTailSeconds) * kSampleRate);
    std::vector<float> lead(length, 0.0f), backing(length, 0.0f), drums(length, 0.0f);
    Rng voices = Rng::For(seed, "rhythm-voices", static_cast<uint64_t>(stage));
    const Instrument leadVoice(LeadPreset(kLeadKinds[stage % 4], voices));
    const Instrument pad(ChordPreset(0, voices));
    const Instrument bass(BassPreset(1, voices));
    DrumKitPreset kitPreset;
    kitPreset.kickDecay = 0.25f + 0.1f * static_cast<float>(rng.Unit());
    const DrumKit kit(kitPreset);

    std::string notes;
    int degree = rng.Range(0, 5);
    // Most four-bar phrases play their first two bars twice, so the tune is one the player
    // can learn.
    std::array<Cell, 2> phrase;
    bool repeatPhrase = false;
    for (int bar = 0; bar < bars; ++bar) {
        const int root = progression[static_cast<size_t>(bar % 4)];
        const int base = bar * kStepsPerBar;
        const bool last = bar == bars - 1;
        // Chords and bass under every bar.
        for (const int d : {root, root + 2, root + 4})
            pad.Note(backing, at(base), midi(tonic - 12, d), static_cast<float>(barSeconds), 0.5f,
                     voices);
        if (last) {
            bass.Note(backing, at(base), midi(tonic - 24, 0), static_cast<float>(barSeconds), 0.9f,
                      voices);
            kit.Hit(drums, at(base), Drum::Kick, 0.6f, voices);
            kit.Hit(drums, at(base), Drum::Crash, 0.4f, voices);
            break;
        }
        for (int beat = 0; beat < 4; ++beat) {
            const int step = base + beat * 4;
            bass.Note(backing, at(step), midi(tonic - 24, beat == 3 ? root + 4 : root),
                      static_cast<float>(stepSeconds * 3), beat == 0 ? 0.9f : 0.7f, voices);
            kit.Hit(drums, at(step), beat % 2 == 0 ? Drum::Kick : Drum::Snare, 0.5f, voices);
            kit.Hit(drums, at(step), Drum::ClosedHat, 0.25f, voices);
            kit.Hit(drums, at(step + 2), Drum::ClosedHat, 0.15f, voices);
        }
        if (bar < kIntroBars) continue;

        // The melody: a rhythm of the stage's range, pitches walking the scale and landing on
        // the chord on the beats.
        const int inMelody = bar - kIntroBars;
        if (inMelody % 4 == 0) repeatPhrase = rng.Chance(0.7);
        Cell cell;
        if (inMelody % 4 >= 2 && repeatPhrase) {
            cell = phrase[static_cast<size_t>(inMelody % 2)];
        } else {
            cell.rhythm = kBarRhythms[static_cast<size_t>(rng.Range(easiest, hardest))];
            for (int s = 0; s < kStepsPerBar; ++s) {
                if (cell.rhythm[s] != 'x') continue;
                static const int kMoves[] = {-2, -1, -1, 0, 1, 1, 2, 3, -3};
                degree = std::clamp(degree + kMoves[rng.Range(0, 9)], -2, 9);
                if (s % 4 == 0) degree = NearestChordTone(degree, root);
                cell.degrees.push_back(degree);
            }
            if (inMelody % 4 < 2) phrase[static_cast<size_t>(inMelody % 2)] = cell;
        }
        const char* rhythm = cell.rhythm;
        const std::vector<int>& pitches = cell.degrees;
        size_t next = 0;
        for (int s = 0; s < kStepsPerBar; ++s) {
            if (rhythm[s] != 'x') continue;
            int gap = 1;
            while (s + gap < kStepsPerBar && rhythm[s + gap] != 'x') ++gap;
            const int step = base + s;
            leadVoice.Note(lead, at(step), midi(tonic, pitches[next++]),
                           static_cast<float>(gap * stepSeconds * 0.8), s % 4 == 0 ? 1.0f : 0.85f,
                           voices);
            notes += TimeText(step * stepSeconds + kMp3Delay) + "\n";
        }
    }

    ScaleToRms(lead, 0.15f);
    ScaleToRms(backing, 0.07f);
    ScaleToRms(drums, 0.08f);
    std::vector<float> mix(length);
    for (size_t i = 0; i < length; ++i) mix[i] = lead[i] + backing[i];
    AddReverb(mix, 0.4f, 0.15f);
    for (size_t i = 0; i < length; ++i) mix[i] += drums[i];
    Master(mix, 1.1f, 0.8f, 0.003, 0.8);
    return {std::move(mix), std::move(notes)};
}

}  // namespace

void AddRhythmJobs(const ContentTables&, JobList& jobs) {
    for (int stage = 0; stage < kRhythmStages; ++stage) {
        jobs.push_back(
            {"rhythm", stage, 12.0, [stage](const JobContext& context, JobOutput& out) {
                 const RhythmStage composed = ComposeStage(stage, context.seed);
                 const std::string name = "VYRGame/FeelTheBeat/ftb" + std::to_string(stage + 1);
                 out.WriteBytes(name + ".mp3", AudioFile::EncodeMp3(composed.samples, kSampleRate,
                                                                    kMp3Compression));
                 out.WriteText(name + "time.txt", composed.noteFile);
             }});
    }
}

}  // namespace makecontent
