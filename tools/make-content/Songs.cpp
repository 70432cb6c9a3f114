// The 113 songs of the library, SONGS/m<id>.ogg. Each song is composed from its id and the seed:
// tempo, metre, key, scale, chord progressions, instruments, drum kit and groove are spread over
// the library so that neighbouring ids never share them, and the melody is drawn afresh. Every
// song opens with its own two-bar motif played almost alone, which comes back in each chorus.

#include <algorithm>
#include <array>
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
#include "tools/make-content/Rng.h"
#include "tools/make-content/SongVoices.h"

namespace makecontent {
namespace {

// The window is 15 seconds wide, more than the longest four-bar section (16 beats at 72 beats per
// minute, about 13.3 seconds), so some whole number of sections fits. Narrowing it or allowing
// slower tempos can break that.
constexpr double kMinSeconds = 42.0;
constexpr double kMaxSeconds = 57.0;
// Added after the last bar so that releases, echo and reverb have room to fade. It counts towards
// the length limits.
constexpr double kTailSeconds = 1.6;
constexpr double kVorbisQuality = 0.35;

// Both lists hold semitones above the key note. The degrees rise from 0 and stay below 12, as the
// octave is added separately.
struct Scale {
    // Seven degrees used for chords and melody; a pentatonic or blues scale also narrows the
    // melody to its own notes.
    std::array<int, 7> degrees;
    // Empty means the melody may use all seven degrees. Chords and bass ignore this list.
    std::vector<int> melodyOnly;
};

// Built on first use and kept until the program ends, so a style can hold a pointer to an entry.
// PickStyle steps through the table in threes, so a table whose size is a multiple of 3 would
// leave some scales unused.
const std::vector<Scale>& Scales() {
    static const std::vector<Scale> scales = {
        {{0, 2, 4, 5, 7, 9, 11}, {}},                   // major
        {{0, 2, 3, 5, 7, 8, 10}, {}},                   // natural minor
        {{0, 2, 3, 5, 7, 9, 10}, {}},                   // dorian
        {{0, 2, 4, 5, 7, 9, 10}, {}},                   // mixolydian
        {{0, 2, 3, 5, 7, 8, 11}, {}},                   // harmonic minor
        {{0, 2, 4, 6, 7, 9, 11}, {}},                   // lydian
        {{0, 1, 3, 5, 7, 8, 10}, {}},                   // phrygian
        {{0, 2, 4, 5, 7, 9, 11}, {0, 2, 4, 7, 9}},      // major pentatonic
        {{0, 2, 3, 5, 7, 8, 10}, {0, 3, 5, 7, 10}},     // minor pentatonic
        {{0, 2, 3, 5, 7, 9, 10}, {0, 3, 5, 6, 7, 10}},  // blues
    };
    return scales;
}

// Chord roots (scale degrees) of a four-bar phrase.
using Progression = std::array<int, 4>;

// Degrees count from 0, so in a major key {0, 4, 5, 3} is I, V, vi, IV. The choruses step through
// the table in fives; its size must not become a multiple of 5 if every entry is to have a turn.
const std::vector<Progression>& Progressions() {
    static const std::vector<Progression> progressions = {
        {0, 4, 5, 3}, {5, 3, 0, 4}, {0, 5, 3, 4}, {0, 3, 4, 3}, {1, 4, 0, 0}, {0, 6, 5, 4},
        {0, 3, 0, 4}, {3, 4, 2, 5}, {0, 2, 3, 4}, {5, 4, 3, 4}, {0, 4, 3, 0}, {3, 0, 4, 5},
        {0, 0, 3, 3}, {0, 6, 3, 0}, {5, 2, 3, 0}, {0, 1, 3, 4},
    };
    return progressions;
}

// Each section lasts four bars. Its role decides the melody, the progression, how full the chords
// are and what the drums play.
enum class Role { Intro, Verse, Chorus, Bridge, Outro };

// One note of a melody or part, on the grid of sixteenth-note steps of the song.
struct NoteEvent {
    // Counted from the start of the song, not of the bar: in 4/4 the third bar begins at step 32.
    int step = 0;
    int length = 1;  // steps
    float midi = 60;
    float velocity = 1;
};

// Drum hits use the same song-wide grid as the notes but carry no length.
struct DrumEvent {
    int step = 0;
    Drum drum = Drum::Kick;
    float velocity = 1;
};

// Drum grooves, one character per sixteenth: 'x' hit, 'o' soft hit, '.' rest.
struct Groove {
    // The patterns are read by index for every step of a bar, so each needs at least 16 characters
    // in 4/4 and 12 in 3/4.
    const char* kick;
    const char* snare;
    const char* hat;
    // In these tables a pattern without extra hits is paired with Drum::Crash. Drums leaves out a
    // crash pattern in verses, so one with hits would sound in choruses only.
    const char* extra;
    // The sounds the last three patterns play: the snare line may be a clap or a rim, and the hat
    // line a shaker.
    Drum snareDrum, hatDrum, extraDrum;
};

// Four beats of four sixteenths each: characters 0, 4, 8 and 12 are the beats.
const std::vector<Groove>& Grooves4() {
    static const std::vector<Groove> grooves = {
        {"x...x...x...x...", "....x.......x...", "o.o.o.o.o.o.o.o.", "..x...x...x...x.", Drum::Clap,
         Drum::ClosedHat, Drum::OpenHat},
        {"x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "................",
         Drum::Snare, Drum::ClosedHat, Drum::Crash},
        {"x.........x..x..", "....x..o.o..x..o", "x.xox.x.x.xox.x.", "................",
         Drum::Snare, Drum::ClosedHat, Drum::Crash},
        {"x......x..x.....", "........x.......", "x.x.x.x.x.x.x.x.", "..............o.",
         Drum::Snare, Drum::ClosedHat, Drum::OpenHat},
        {"x...x...x...x...", "....x.......x...", "xoxoxoxoxoxoxoxo", "..x...x...x...x.",
         Drum::Snare, Drum::ClosedHat, Drum::OpenHat},
        {"x..x..x.x..x..x.", "..x..x....x..x..", "xoxoxoxoxoxoxoxo", "x...x.x...x.x...", Drum::Rim,
         Drum::Shaker, Drum::Cowbell},
        {"x.......o.......", "....x.......x...", "x...x...x...x...", "................", Drum::Rim,
         Drum::Shaker, Drum::Crash},
        {"x...x...x...x...", "...x..x....x..x.", "o.o.o.o.o.o.o.o.", "................",
         Drum::Snare, Drum::ClosedHat, Drum::Crash},
        {"x......x..x.....", "........x.......", "x.x.x.xxx.x.x.xx", "...............o", Drum::Clap,
         Drum::ClosedHat, Drum::OpenHat},
        {"x.o...x.x.o.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "......o.......o.",
         Drum::Snare, Drum::ClosedHat, Drum::Tom},
    };
    return grooves;
}

// Grooves for three beats to the bar, twelve characters each. They are kept apart because a
// pattern must match the metre of the song that plays it.
const std::vector<Groove>& Grooves3() {
    static const std::vector<Groove> grooves = {
        {"x...........", "....x...x...", "x.x.x.x.x.x.", "............", Drum::Rim, Drum::ClosedHat,
         Drum::Crash},
        {"x.......x...", "....x.......", "x.x.x.x.x.x.", "..........o.", Drum::Snare,
         Drum::ClosedHat, Drum::OpenHat},
        {"x.....x.....", "...x.....x..", "xoxoxoxoxoxo", "............", Drum::Snare, Drum::Shaker,
         Drum::Crash},
    };
    return grooves;
}

}  // namespace

// Kinds 0 to 10 have their own case and any other number gives the marimba, which is how kind 11
// gets it. A case sets only what differs from the VoicePreset defaults. Whatever the kind, three
// draws are taken from rng, so the choice of instrument doesn't shift the draws that follow.
VoicePreset LeadPreset(int kind, Rng& rng) {
    VoicePreset p;
    switch (kind) {
        case 0:  // bell
            p.kind = VoicePreset::Kind::Fm;
            // In FM a ratio that isn't whole puts the overtones off the harmonic series, which
            // gives the metallic sound of a bell. The ratio of 1 used for piano and brass keeps
            // them harmonic.
            p.ratio = 3.5f;
            p.index = 3.0f;
            p.indexSustain = 0.1f;
            p.indexDecay = 0.4f;
            // The four numbers are attack, decay, sustain level and release, with the times in
            // seconds.
            p.envelope = {0.003f, 0.6f, 0.15f, 0.4f};
            break;
        case 1:  // electric piano
            p.kind = VoicePreset::Kind::Fm;
            p.ratio = 1.0f;
            p.index = 1.8f;
            p.indexSustain = 0.2f;
            p.indexDecay = 0.5f;
            p.envelope = {0.004f, 0.9f, 0.3f, 0.3f};
            break;
        case 2:  // square lead with vibrato
            p.kind = VoicePreset::Kind::Analog;
            p.wave = 1;
            p.cutoff = 3;
            p.cutoffBoost = 4;
            p.cutoffDecay = 0.15f;
            p.vibratoDepth = 0.15f;
            p.envelope = {0.01f, 0.3f, 0.7f, 0.15f};
            p.gain = 0.7f;
            break;
        case 3:  // detuned saw lead
            p.kind = VoicePreset::Kind::Analog;
            p.detuneCents = 9;
            p.cutoff = 4;
            p.cutoffBoost = 8;
            p.cutoffDecay = 0.3f;
            p.resonance = 0.3f;
            p.envelope = {0.01f, 0.4f, 0.6f, 0.2f};
            p.gain = 0.65f;
            break;
        case 4:  // flute
            p.kind = VoicePreset::Kind::Organ;
            // Relative strengths of the harmonics from the fundamental up. Nearly all of it lies
            // in the first, hence the pure tone.
            p.harmonics = {1.0f, 0.18f, 0.06f, 0.02f, 0, 0};
            p.vibratoDepth = 0.22f;
            p.vibratoRate = 5.0f;
            p.envelope = {0.05f, 0.3f, 0.85f, 0.12f};
            break;
        case 5:  // nylon guitar
            p.kind = VoicePreset::Kind::Pluck;
            p.brightness = 0.55f;
            p.ringTime = 1.4f;
            // A plucked string fades by its ring time, so only the release is set here and the
            // rest of the envelope keeps its defaults.
            p.envelope.release = 0.15f;
            break;
        case 6:  // harp
            p.kind = VoicePreset::Kind::Pluck;
            p.brightness = 0.9f;
            p.ringTime = 2.2f;
            p.envelope.release = 0.6f;
            break;
        case 7:  // brass
            p.kind = VoicePreset::Kind::Fm;
            p.ratio = 1.0f;
            p.index = 2.6f;
            p.indexSustain = 0.6f;
            p.indexDecay = 0.12f;
            p.envelope = {0.04f, 0.2f, 0.8f, 0.12f};
            p.vibratoDepth = 0.1f;
            break;
        case 8:  // whistle
            p.kind = VoicePreset::Kind::Organ;
            p.harmonics = {1.0f, 0, 0.03f, 0, 0, 0};
            p.vibratoDepth = 0.35f;
            p.vibratoRate = 6.0f;
            p.envelope = {0.03f, 0.2f, 0.9f, 0.1f};
            break;
        case 9:  // clarinet
            p.kind = VoicePreset::Kind::Organ;
            // The first, third and fifth harmonics dominate, which gives the hollow sound of a
            // clarinet.
            p.harmonics = {1.0f, 0, 0.55f, 0, 0.3f, 0.02f};
            p.envelope = {0.03f, 0.3f, 0.8f, 0.1f};
            p.vibratoDepth = 0.08f;
            break;
        case 10:  // chip square
            p.kind = VoicePreset::Kind::Analog;
            p.wave = 1;
            p.cutoff = 14;
            p.cutoffBoost = 0;
            p.envelope = {0.002f, 0.15f, 0.5f, 0.05f};
            p.gain = 0.5f;
            break;
        default:  // marimba
            p.kind = VoicePreset::Kind::Fm;
            p.ratio = 4.0f;
            p.index = 1.6f;
            // With no sustain in either the index or the envelope, the bright knock is gone after
            // a few hundredths of a second and the note dies away even while held.
            p.indexSustain = 0.0f;
            p.indexDecay = 0.04f;
            p.envelope = {0.002f, 0.3f, 0.0f, 0.2f};
            p.gain = 1.2f;
            break;
    }
    // A little of the song's own colour on top of the instrument.
    p.envelope.decay *= rng.Realf(0.8f, 1.25f);
    // The factors stay near 1, so the instrument remains recognisable: a cutoff of 4 ends up
    // between 3.4 and 4.8.
    p.cutoff *= rng.Realf(0.85f, 1.2f);
    p.index *= rng.Realf(0.8f, 1.2f);
    return p;
}

// Works like LeadPreset, with kinds 0 to 4 and the organ for any other number, but takes a single
// draw from rng.
VoicePreset BassPreset(int kind, Rng& rng) {
    VoicePreset p;
    switch (kind) {
        case 0:  // sub
            p.kind = VoicePreset::Kind::Organ;
            p.harmonics = {1.0f, 0.15f, 0.05f, 0, 0, 0};
            p.envelope = {0.01f, 0.4f, 0.8f, 0.08f};
            p.gain = 1.3f;
            break;
        case 1:  // analog saw
            p.kind = VoicePreset::Kind::Analog;
            p.cutoff = 2.0f;
            // A large boost that falls away within about an eighth of a second opens the filter at
            // the start of each note, so low notes still have a clear attack.
            p.cutoffBoost = 7;
            p.cutoffDecay = 0.12f;
            p.resonance = 0.4f;
            p.envelope = {0.004f, 0.3f, 0.6f, 0.08f};
            p.gain = 0.9f;
            break;
        case 2:  // fm
            p.kind = VoicePreset::Kind::Fm;
            p.ratio = 1.0f;
            p.index = 2.2f;
            p.indexSustain = 0.25f;
            p.indexDecay = 0.15f;
            p.envelope = {0.004f, 0.35f, 0.6f, 0.08f};
            break;
        case 3:  // plucked
            p.kind = VoicePreset::Kind::Pluck;
            p.brightness = 0.3f;
            p.ringTime = 1.2f;
            p.envelope.release = 0.08f;
            p.gain = 1.2f;
            break;
        case 4:  // square
            p.kind = VoicePreset::Kind::Analog;
            p.wave = 1;
            p.cutoff = 2.5f;
            p.cutoffBoost = 3;
            p.envelope = {0.004f, 0.25f, 0.7f, 0.06f};
            p.gain = 0.8f;
            break;
        default:  // organ
            p.kind = VoicePreset::Kind::Organ;
            p.harmonics = {1.0f, 0.6f, 0.2f, 0.1f, 0, 0};
            p.envelope = {0.01f, 0.3f, 0.8f, 0.06f};
            break;
    }
    p.cutoffDecay *= rng.Realf(0.8f, 1.3f);
    return p;
}

// Any kind outside 0 to 6 gives the chip sound, and one draw is taken from rng. Kind 0 has a
// second use: Render plays it softly as the pad under patterned chords.
VoicePreset ChordPreset(int kind, Rng& rng) {
    VoicePreset p;
    switch (kind) {
        case 0:  // warm pad
            p.kind = VoicePreset::Kind::Analog;
            p.detuneCents = 12;
            p.cutoff = 2.0f;
            p.cutoffBoost = 1.0f;
            p.cutoffDecay = 1.0f;
            // A slow attack and long release let held chords melt into each other. Render shortens
            // the release when the song's chords are patterns of short notes.
            p.envelope = {0.3f, 1.0f, 0.8f, 0.6f};
            p.gain = 0.7f;
            break;
        case 1:  // organ
            p.kind = VoicePreset::Kind::Organ;
            p.harmonics = {1.0f, 0.8f, 0.5f, 0.3f, 0.2f, 0.1f};
            p.envelope = {0.01f, 0.5f, 0.9f, 0.08f};
            p.gain = 0.6f;
            break;
        case 2:  // electric piano
            p.kind = VoicePreset::Kind::Fm;
            p.ratio = 1.0f;
            p.index = 1.2f;
            p.indexSustain = 0.2f;
            p.indexDecay = 0.4f;
            p.envelope = {0.004f, 1.2f, 0.3f, 0.3f};
            break;
        case 3:  // strings
            p.kind = VoicePreset::Kind::Analog;
            p.detuneCents = 18;
            p.cutoff = 3.0f;
            p.cutoffBoost = 0.5f;
            p.envelope = {0.2f, 1.0f, 0.85f, 0.5f};
            p.vibratoDepth = 0.08f;
            p.gain = 0.6f;
            break;
        case 4:  // guitar
            p.kind = VoicePreset::Kind::Pluck;
            p.brightness = 0.55f;
            p.ringTime = 1.6f;
            p.envelope.release = 0.2f;
            break;
        case 5:  // choir
            p.kind = VoicePreset::Kind::Organ;
            p.harmonics = {1.0f, 0.3f, 0.4f, 0.1f, 0.15f, 0};
            p.envelope = {0.25f, 0.8f, 0.85f, 0.5f};
            p.vibratoDepth = 0.12f;
            p.gain = 0.7f;
            break;
        case 6:  // bell pad
            p.kind = VoicePreset::Kind::Fm;
            p.ratio = 2.0f;
            p.index = 0.8f;
            p.indexSustain = 0.4f;
            p.indexDecay = 0.8f;
            p.envelope = {0.05f, 1.5f, 0.5f, 0.7f};
            break;
        default:  // chip
            p.kind = VoicePreset::Kind::Analog;
            p.wave = 1;
            p.cutoff = 8;
            p.cutoffBoost = 0;
            p.envelope = {0.002f, 0.2f, 0.4f, 0.05f};
            p.gain = 0.45f;
            break;
    }
    // The variation is in how quickly the chord swells: the warm pad's 0.3 seconds become 0.24 to
    // 0.39.
    p.envelope.attack *= rng.Realf(0.8f, 1.3f);
    return p;
}

namespace {

// Each case changes only some fields and leaves the others at the kit's defaults. Any kind outside
// 0 to 4 gives the punchy kit.
DrumKitPreset KitPreset(int kind, Rng& rng) {
    DrumKitPreset k;
    switch (kind) {
        case 0:  // deep electronic
            k.kickStartHz = 150, k.kickEndHz = 45, k.kickSweep = 0.05f, k.kickDecay = 0.45f;
            k.kickClick = 0.15f, k.hatDecay = 0.035f, k.hatBright = 8000;
            break;
        case 1:  // acoustic
            k.kickStartHz = 120, k.kickEndHz = 55, k.kickSweep = 0.02f, k.kickDecay = 0.18f;
            k.kickClick = 0.5f, k.snareToneHz = 200, k.snareDecay = 0.18f, k.snareBright = 6000;
            break;
        case 2:  // lo-fi
            k.kickDecay = 0.25f, k.lofiCutoff = 3200, k.hatDecay = 0.05f, k.level = 1.2f;
            break;
        case 3:  // electro
            k.kickStartHz = 220, k.kickEndHz = 50, k.kickSweep = 0.015f, k.kickDecay = 0.25f;
            k.hatBright = 9500, k.hatDecay = 0.025f, k.snareTone = 0.6f, k.snareToneHz = 230;
            break;
        case 4:  // brushes
            k.level = 0.65f, k.snareDecay = 0.28f, k.snareBright = 3000, k.snareTone = 0.15f;
            k.kickDecay = 0.2f, k.kickClick = 0.1f, k.hatBright = 5000;
            break;
        default:  // punchy
            k.kickStartHz = 170, k.kickEndHz = 52, k.kickSweep = 0.03f, k.kickDecay = 0.3f;
            k.kickClick = 0.6f, k.snareToneHz = 180, k.snareTone = 0.5f;
            break;
    }
    // Slight retuning keeps songs that share a kit from sounding identical: a kick ending at 45 Hz
    // lands between about 40 and 50 Hz. The tom has no setting per kind and is simply drawn.
    k.kickEndHz *= rng.Realf(0.9f, 1.12f);
    k.snareToneHz *= rng.Realf(0.9f, 1.15f);
    k.tomHz = rng.Realf(90, 140);
    return k;
}

// Everything that makes one song its own.
struct Style {
    // PickStyle fills this in once, and both composing and rendering read it. The tempo it picks
    // lies from 72 up to about 157.
    double bpm = 120;
    int beatsPerBar = 4;
    // Must equal four times beatsPerBar, because a beat is four sixteenths throughout the code.
    int stepsPerBar = 16;
    double swing = 0;  // share of a step by which off-beat eighths are late
    int tonic = 60;    // pitch of the key note in the melody's octave
    // Points into the static table of Scales(), so nothing here owns it. It must be set before
    // DegreeToMidi is called.
    const Scale* scale = nullptr;
    Progression verse{}, chorus{}, bridge{};
    VoicePreset lead, bass, chords;
    // Chord style 0 is a held chord and 1 to 5 are patterns. Bass style 0 is one note per bar and
    // 1 to 5 are moving lines.
    int chordStyle = 0, bassStyle = 0;
    // padUnder puts a held chord beneath a chord pattern; harmonise adds a second voice below the
    // melody in choruses.
    bool padUnder = false, harmonise = false;
    const Groove* groove = nullptr;
    DrumKitPreset kit;
    // The share of its written length for which a note is held; lower values sound more detached.
    // Held chords and pads ignore it.
    float articulation = 0.9f;
    float density = 0.5f, syncopation = 0.5f;
    double echoBeats = 0.75;
    // An echoMix of 0 turns the echo off altogether.
    float echoMix = 0, reverbSize = 0.5f, reverbMix = 0.2f;
    std::vector<Role> sections;
};

// Rounds down for negative a as well, where plain division rounds towards zero: FloorDiv(-1, 7) is
// -1, not 0. Without it degrees below the key note would index the scale with a negative number. b
// must be positive.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Splits the degree into an octave and a place from 0 to 6 in the scale. With base 60 in major,
// degree -1 is octave -1, place 6: 60 - 12 + 11 = 59, the note just below the key note.
float DegreeToMidi(const Style& s, int base, int degree, bool melody) {
    const int octave = FloorDiv(degree, 7);
    const int index = degree - 7 * octave;
    int midi = base + 12 * octave + s.scale->degrees[static_cast<size_t>(index)];
    if (melody && !s.scale->melodyOnly.empty()) {
        // Nearest note of the narrower scale, the lower one on a tie.
        int best = midi, bestDistance = 99;
        // Two semitones each way are enough, since neighbouring notes of the narrow scales in the
        // table are at most three apart. In major pentatonic on 60, a 65 is not allowed; 64 is one
        // away and 67 two, so 64 wins.
        for (int candidate = midi - 2; candidate <= midi + 2; ++candidate) {
            const int pc = ((candidate - base) % 12 + 12) % 12;
            if (std::find(s.scale->melodyOnly.begin(), s.scale->melodyOnly.end(), pc) ==
                s.scale->melodyOnly.end()) {
                continue;
            }
            if (std::abs(candidate - midi) < bestDistance) {
                best = candidate;
                bestDistance = std::abs(candidate - midi);
            }
        }
        midi = best;
    }
    return static_cast<float>(midi);
}

// The chord tone (root, third or fifth of the chord on `root`) nearest to `degree`.
int SnapToChord(int degree, int root) {
    // Within the seven degrees a chord tone is at most one step away, so the search ends early.
    // The lower side is tried first and wins a tie: degree 3 over root 0 becomes 2, not 4.
    for (int distance = 0; distance < 4; ++distance) {
        for (const int d : {degree - distance, degree + distance}) {
            // The second modulo makes the remainder positive when d lies below root, as C++
            // remainders take the sign of the dividend.
            const int rel = ((d - root) % 7 + 7) % 7;
            if (rel == 0 || rel == 2 || rel == 4) return d;
        }
    }
    return degree;
}

// Strong steps are beats one and three in 4/4, and only the downbeat in 3/4. On these the melody
// is pulled to a chord tone.
bool StrongStep(const Style& s, int stepInBar) {
    return s.beatsPerBar == 3 ? stepInBar == 0 : stepInBar % 8 == 0;
}

// Onsets of one bar: downbeats are likely, off-beat eighths less, sixteenths rare unless the
// song is syncopated.
std::vector<int> Rhythm(const Style& s, Rng& rng, float density, int minNotes, int maxNotes) {
    // One weight per sixteenth serves three purposes: the chance of an onset, which step to add
    // when there are too few, and which to drop when there are too many.
    std::vector<float> weight(static_cast<size_t>(s.stepsPerBar));
    for (int i = 0; i < s.stepsPerBar; ++i) {
        float w = i % 4 == 0 ? 0.8f : (i % 4 == 2 ? 0.5f : 0.35f * s.syncopation);
        if (i == 0) w = 1.0f;
        weight[static_cast<size_t>(i)] = w;
    }
    std::vector<int> onsets;
    for (int i = 0; i < s.stepsPerBar; ++i) {
        // The downbeat is set without a draw. At density 0.5 another beat has a chance of 0.8 *
        // 0.5 * 1.5 = 0.6 and an off-beat eighth 0.375. The cap of 0.95 leaves some chance of a
        // rest in dense songs.
        if (i == 0 ||
            rng.Chance(std::min(0.95f, weight[static_cast<size_t>(i)] * density * 1.5f))) {
            onsets.push_back(i);
        }
    }
    // Adds the heaviest free step until there are enough. minNotes must not exceed the steps in a
    // bar, or no free step would be left to find.
    while (static_cast<int>(onsets.size()) < minNotes) {
        int best = -1;
        float bestWeight = -1;
        for (int i = 0; i < s.stepsPerBar; ++i) {
            if (std::find(onsets.begin(), onsets.end(), i) != onsets.end()) continue;
            // The random extra is wide enough to let an off-beat eighth beat a light sixteenth or
            // come close to a beat, so bars filled up this way differ.
            const float w = weight[static_cast<size_t>(i)] + rng.Realf(0, 0.3f);
            if (w > bestWeight) best = i, bestWeight = w;
        }
        onsets.push_back(best);
        // The onsets must stay in rising order, because FillLengths measures each note up to the
        // next one.
        std::sort(onsets.begin(), onsets.end());
    }
    while (static_cast<int>(onsets.size()) > maxNotes) {
        // The search starts at 1 so that the downbeat is not dropped; for this maxNotes must be at
        // least 1. Among equal weights the earliest goes first.
        size_t worst = 1;
        for (size_t i = 1; i < onsets.size(); ++i) {
            if (weight[static_cast<size_t>(onsets[i])] < weight[static_cast<size_t>(onsets[worst])])
                worst = i;
        }
        onsets.erase(onsets.begin() + static_cast<long>(worst));
    }
    return onsets;
}

// A melody as scale degrees on the step grid of its phrase.
struct MelodyNote {
    // Counted from the start of the phrase. AddMelody adds the bar where the phrase is placed, so
    // one phrase can be used many times.
    int step;
    int length;
    // Relative to the key note: 7 is an octave above it, and negative values lie below.
    int degree;
};
using Phrase = std::vector<MelodyNote>;

// Each note lasts until the next begins, and the last until the end of the phrase but no longer
// than lastMax. Onsets 0, 6 and 8 in 32 steps with a limit of 8 get lengths 6, 2 and 8. The notes
// must be sorted by step.
void FillLengths(Phrase& phrase, int phraseSteps, int lastMax) {
    for (size_t i = 0; i < phrase.size(); ++i) {
        const int next = i + 1 < phrase.size() ? phrase[i + 1].step : phraseSteps;
        phrase[i].length = std::max(1, next - phrase[i].step);
        if (i + 1 == phrase.size()) phrase[i].length = std::min(phrase[i].length, lastMax);
    }
}

// Random walk over the onsets of `bars` bars, strong beats landing on chord tones.
Phrase Walk(const Style& s, Rng& rng, const std::vector<std::vector<int>>& rhythm,
            const std::vector<int>& chordRoots, int start, int lo, int hi) {
    // Ten of the fourteen moves are one or two degrees, so the line mostly steps and seldom leaps.
    // The count must match the range drawn below.
    static const int kSteps[] = {-1, 1, -1, 1, -2, 2, -2, 2, 3, -3, 4, 0, 1, -1};
    Phrase phrase;
    int degree = start;
    bool first = true;
    for (size_t bar = 0; bar < rhythm.size(); ++bar) {
        for (const int onset : rhythm[bar]) {
            // The first note takes start as it is, so the caller decides where the phrase begins.
            if (!first) degree += kSteps[rng.Range(0, 14)];
            // Bounces off the limits instead of sticking to them: with lo at -2, a fall to -4
            // becomes 0. The clamp afterwards catches a bounce that overshoots the other limit.
            if (degree < lo) degree = lo + (lo - degree);
            if (degree > hi) degree = hi - (degree - hi);
            degree = std::clamp(degree, lo, hi);
            // Snapping follows the clamp, so a strong note may end up one degree outside the
            // range: over root 0, a note at -2 goes to -3.
            if (first || StrongStep(s, onset)) degree = SnapToChord(degree, chordRoots[bar]);
            first = false;
            phrase.push_back({static_cast<int>(bar) * s.stepsPerBar + onset, 1, degree});
        }
    }
    // Lengths can only be set once all onsets are known. The last note gets at most two beats,
    // which leaves a breath before whatever follows.
    FillLengths(phrase, static_cast<int>(rhythm.size()) * s.stepsPerBar, 8);
    return phrase;
}

// The same phrase moved by `shift` degrees and fitted to new chords.
Phrase Sequence(const Style& s, const Phrase& phrase, int shift,
                const std::vector<int>& chordRoots) {
    // Rhythm and lengths are copied unchanged, which is what lets the listener recognise the
    // phrase. Only notes on strong steps are refitted to the new chords; the others keep their
    // shifted degree.
    Phrase moved = phrase;
    for (auto& note : moved) {
        note.degree += shift;
        // Picks the chord by the note's bar. If the phrase has more bars than there are roots, the
        // last root is used again; the list must not be empty.
        const size_t bar = static_cast<size_t>(note.step / s.stepsPerBar);
        if (StrongStep(s, note.step % s.stepsPerBar)) {
            note.degree =
                SnapToChord(note.degree, chordRoots[std::min(bar, chordRoots.size() - 1)]);
        }
    }
    return moved;
}

}  // namespace

void ScaleToRms(std::vector<float>& buffer, float target) {
    double sum = 0;
    for (const float v : buffer) sum += static_cast<double>(v) * v;
    const double rms = std::sqrt(sum / std::max<size_t>(1, buffer.size()));
    if (rms < 1e-6) return;
    const float gain = static_cast<float>(target / rms);
    for (float& v : buffer) v *= gain;
}

namespace {

// Writes one song in two stages. The constructor picks a style and composes lists of notes and
// drum hits on a grid of sixteenths; Render then turns those lists into samples. Phrases hold
// scale degrees relative to their own start, and become pitches at song-wide steps only when a
// section is arranged.
class SongWriter {
  public:
    // PickStyle must run first, because composing reads the style it sets. Both draw from rng_ in
    // turn, so an added draw in PickStyle also changes the melody of the song.
    SongWriter(int id, uint64_t seed)
        : id_(id), seed_(seed), rng_(Rng::For(seed, "song", static_cast<uint64_t>(id))) {
        PickStyle(seed);
        Compose();
    }

    // Each kind of part gets its own buffer, so that it can be levelled separately and only lead
    // and chords go through the reverb. The buffers share one length, the bars plus the tail: 24
    // bars of 4/4 at 120 beats per minute give 48 + 1.6 seconds.
    std::vector<float> Render() {
        const double barSeconds = 60.0 / style_.bpm * style_.beatsPerBar;
        const double total = static_cast<double>(bars_) * barSeconds + kTailSeconds;
        const size_t length = static_cast<size_t>(total * kSampleRate);
        std::vector<float> lead(length, 0.0f), chords(length, 0.0f), bass(length, 0.0f),
            drums(length, 0.0f);
        // Playing has its own random stream, so changes in the sound don't alter the composed
        // notes.
        Rng voices = Rng::For(seed_, "song-voices", static_cast<uint64_t>(id_));
        Play(Instrument(style_.lead), lead_, lead, 0.34f, voices);
        VoicePreset counter = style_.lead;
        // The second voice is quieter and goes into the lead's buffer, so it shares the lead's
        // echo and level and stays in the background.
        counter.gain *= 0.45f;
        Play(Instrument(counter), counter_, lead, 0.34f, voices);
        // Short chord notes (arpeggios, stabs) ring out briefly, or they pile up into a wash.
        VoicePreset chordVoice = style_.chords;
        if (style_.chordStyle != 0)
            chordVoice.envelope.release = std::min(chordVoice.envelope.release, 0.15f);
        Play(Instrument(chordVoice), chords_, chords, 0.15f, voices);
        // This takes a draw from voices, so its place between the calls to Play affects the sound
        // of the parts after it.
        VoicePreset pad = ChordPreset(0, voices);
        pad.gain *= 0.5f;
        Play(Instrument(pad), pad_, chords, 0.15f, voices);
        Play(Instrument(style_.bass), bass_, bass, 0.34f, voices);
        const DrumKit kit(style_.kit);
        for (const auto& hit : drums_) {
            // Over the four sixteenths of a beat the tom's offset goes 0, -3, -6, -9, so a roll on
            // toms falls. This works because each bar starts on a multiple of four steps.
            kit.Hit(drums, SampleAt(hit.step), hit.drum, hit.velocity * 0.5f, voices,
                    hit.drum == Drum::Tom ? static_cast<float>(hit.step % 4) * -3.0f : 0.0f);
        }
        if (style_.echoMix > 0) {
            // The delay follows the tempo: 0.75 beats at 120 beats per minute is 0.375 seconds.
            // The echo comes before levelling, so it counts towards the lead's loudness.
            AddEcho(lead, style_.echoBeats * 60.0 / style_.bpm, 0.35f, style_.echoMix);
        }
        // Instruments differ a lot in loudness; each part is brought to its place in the mix.
        Rng balance = Rng::For(seed_, "song-balance", static_cast<uint64_t>(id_));
        // The ranges of these factors keep the lead loudest: its lowest target is 0.126, while
        // bass and drums reach at most about 0.105. Widening them can bury the melody.
        ScaleToRms(lead, 0.14f * balance.Realf(0.9f, 1.15f));
        ScaleToRms(chords, 0.065f * balance.Realf(0.8f, 1.2f));
        ScaleToRms(bass, 0.095f * balance.Realf(0.85f, 1.1f));
        ScaleToRms(drums, 0.09f * balance.Realf(0.8f, 1.15f));
        std::vector<float> mix(length);
        for (size_t i = 0; i < length; ++i) mix[i] = lead[i] + chords[i];
        // Bass and drums are added after the reverb, so the low end and the beat stay dry and
        // clear.
        AddReverb(mix, style_.reverbSize, style_.reverbMix);
        for (size_t i = 0; i < length; ++i) mix[i] += bass[i] + drums[i];
        // Works on the finished sum, so every part has to be mixed in before it.
        Master(mix, 1.1f, 0.8f, 0.003, 1.2);
        return mix;
    }

  private:
    // Makes its choices from two streams. The spread stream is seeded the same for every id and
    // supplies the offsets, while rng_ belongs to this song. The calls to cycle must therefore
    // stay equal in number and order for all songs; a new one in the middle shifts the offsets of
    // those after it.
    void PickStyle(uint64_t seed) {
        Style& s = style_;
        // Offsets from the seed shift every spread, so another seed gives another library.
        Rng spread = Rng::For(seed, "song-spread", 0);
        // Neighbouring ids step through each choice; `turn` also shifts it once per round of
        // `count` ids, so that two choices with the same count do not move in lockstep.
        auto cycle = [&](int multiplier, int count, int turn = 0) {
            const int offset = spread.Range(0, count);
            // No multiplier used here shares a factor with its count, so that many ids in a row
            // visit every value once. For the lead (5, 12, 5) with offset 0, ids 0, 1 and 2 give
            // 0, 5 and 10. Id 12 gives 65 % 12 = 5 instead of starting again at 0.
            return (id_ * multiplier + (id_ / count) * turn + offset) % count;
        };
        s.bpm = 72 + cycle(37, 85) + rng_.Real(0, 1);
        // One value in eight gives 3/4, so one song in eight is a waltz. The metre comes before
        // the groove, which has to be picked from the table of matching length.
        s.beatsPerBar = cycle(3, 8) == 0 ? 3 : 4;
        s.stepsPerBar = s.beatsPerBar * 4;
        const int key = cycle(7, 12);
        s.scale = &Scales()[static_cast<size_t>(cycle(3, static_cast<int>(Scales().size())))];
        const int leadKind = cycle(5, 12, 5);
        s.lead = LeadPreset(leadKind, rng_);
        s.bass = BassPreset(cycle(7, 6, 2), rng_);
        s.chords = ChordPreset(cycle(3, 8, 3), rng_);
        s.chordStyle = cycle(5, 6);
        s.bassStyle = cycle(1, 6);
        s.kit = KitPreset(cycle(11, 6, 1), rng_);
        const auto& grooves = s.beatsPerBar == 3 ? Grooves3() : Grooves4();
        s.groove = &grooves[static_cast<size_t>(cycle(13, static_cast<int>(grooves.size()), 3))];
        // About a quarter of the songs swing, with off-beat eighths late by 15 to 33 percent of a
        // sixteenth.
        s.swing = rng_.Chance(0.25) ? rng_.Real(0.15, 0.33) : 0.0;
        // Held chords already fill the background, so the pad is only considered for patterns.
        s.padUnder = s.chordStyle != 0 && rng_.Chance(0.5);
        s.harmonise = rng_.Chance(0.45);

        // High voices (bells, flutes, whistles) sit an octave above the others.
        const bool high = leadKind == 0 || leadKind == 4 || leadKind == 8 || leadKind == 11;
        // Keys above 5 drop an octave, which keeps the key note between 55 and 65, or 67 and 77
        // for high voices. Key 7 gives 60 + 7 - 12 = 55.
        s.tonic = 60 + key - (key > 5 ? 12 : 0) + (high ? 12 : 0);

        const auto& progressions = Progressions();
        const int count = static_cast<int>(progressions.size());
        const int chorus = cycle(5, count);
        int verse = rng_.Range(0, count);
        // Moving three places in a table of sixteen can't lead back to the same entry, so verse
        // and chorus have different progressions.
        if (verse == chorus) verse = (verse + 3) % count;
        int bridge = rng_.Range(0, count);
        if (bridge == chorus || bridge == verse) bridge = (bridge + 7) % count;
        s.chorus = progressions[static_cast<size_t>(chorus)];
        s.verse = progressions[static_cast<size_t>(verse)];
        s.bridge = progressions[static_cast<size_t>(bridge)];

        s.articulation = rng_.Realf(0.55f, 0.95f);
        s.density = rng_.Realf(0.35f, 0.75f);
        s.syncopation = rng_.Realf(0.1f, 1.0f);
        s.echoMix = rng_.Chance(0.5) ? rng_.Realf(0.15f, 0.35f) : 0.0f;
        s.echoBeats = rng_.Chance(0.5) ? 0.75 : 0.5;
        s.reverbSize = rng_.Realf(0.3f, 0.9f);
        s.reverbMix = rng_.Realf(0.1f, 0.3f);

        // As many four-bar sections as fit the target length.
        const double sectionSeconds = 4 * 60.0 / s.bpm * s.beatsPerBar;
        // Aims near the middle of the allowed window; the loops below then correct the rounding.
        // At 120 beats per minute in 4/4 a section takes 8 seconds: 47.4 / 8 rounds to 6, and the
        // song lasts 49.6 seconds.
        int sections = static_cast<int>(std::lround((49.0 - kTailSeconds) / sectionSeconds));
        while (sections * sectionSeconds + kTailSeconds > kMaxSeconds) --sections;
        while (sections * sectionSeconds + kTailSeconds < kMinSeconds) ++sections;
        static const Role kMiddle[] = {Role::Verse,  Role::Chorus, Role::Verse, Role::Chorus,
                                       Role::Bridge, Role::Chorus, Role::Verse, Role::Chorus,
                                       Role::Chorus, Role::Bridge, Role::Chorus};
        s.sections.push_back(Role::Intro);
        // Takes the middle roles in order between the intro and the closing section. Six sections
        // give intro, verse, chorus, verse, chorus, outro.
        for (int i = 1; i < sections - 1; ++i) s.sections.push_back(kMiddle[(i - 1) % 11]);
        s.sections.push_back(sections >= 4 ? Role::Outro : Role::Chorus);
        // Render sizes its buffers from this, so it must agree with the number of sections that
        // are arranged.
        bars_ = sections * 4;
    }

    // Gives the progression the form that Walk and Sequence expect, one root per bar.
    std::vector<int> Roots(const Progression& p) const { return {p[0], p[1], p[2], p[3]}; }

    // Writes the phrases first and only then lays them out, so each return of a section repeats
    // the same tune. The hook is the motif followed by an answer, which is why the intro can hint
    // at the chorus. All of it draws from rng_, so reordering the steps gives different songs.
    void Compose() {
        const Style& s = style_;
        const auto chorusRoots = Roots(s.chorus);
        // The motif: two bars over the first two chorus chords.
        std::vector<std::vector<int>> motifRhythm = {Rhythm(s, rng_, s.density, 3, 7)};
        // More often than not the second bar varies the first: it drops the last onset and may add
        // one a beat after the new last. From 0, 4, 8, 14 comes 0, 4, 8 and then perhaps 12.
        if (rng_.Chance(0.6)) {
            auto second = motifRhythm[0];
            if (second.size() > 2) second.pop_back();
            if (rng_.Chance(0.5)) second.push_back(std::min(s.stepsPerBar - 2, second.back() + 4));
            // The limit at two steps before the bar's end can put the new onset before or on an
            // existing one. The list is sorted first, because unique only removes equal
            // neighbours.
            std::sort(second.begin(), second.end());
            second.erase(std::unique(second.begin(), second.end()), second.end());
            motifRhythm.push_back(second);
        } else {
            motifRhythm.push_back(Rhythm(s, rng_, s.density * 0.8f, 2, 6));
        }
        // Starts on 0, 2 or 4, the notes of the key chord, and sometimes an octave higher. Walk
        // then fits it to the first chord.
        const int start = rng_.Range(0, 3) * 2 + (rng_.Chance(0.3) ? 7 : 0);
        motif_ = Walk(s, rng_, motifRhythm, {chorusRoots[0], chorusRoots[1]}, start, -2, 11);
        hook_ = motif_;
        Phrase answer =
            Sequence(s, motif_, chorusRoots[2] - chorusRoots[0], {chorusRoots[2], chorusRoots[3]});
        if (!answer.empty())
            answer.back().degree = SnapToChord(answer.back().degree, chorusRoots[3]);
        for (auto note : answer) {
            // The answer's steps start at 0 like the motif's, so it is moved two bars on to follow
            // it in the hook.
            note.step += 2 * s.stepsPerBar;
            hook_.push_back(note);
        }

        const auto verseRoots = Roots(s.verse);
        // Bars three and four reuse the rhythms of bars one and two, with freshly drawn pitches.
        // The lower density keeps the verse calmer than the chorus.
        std::vector<std::vector<int>> verseRhythm = {Rhythm(s, rng_, s.density * 0.8f, 2, 6),
                                                     Rhythm(s, rng_, s.density * 0.7f, 2, 5)};
        verseRhythm.push_back(verseRhythm[0]);
        verseRhythm.push_back(verseRhythm[1]);
        // The verse may climb to degree 7, the motif to 11, which leaves the chorus room to rise
        // above it.
        verse_ = Walk(s, rng_, verseRhythm, verseRoots,
                      SnapToChord(rng_.Range(-1, 3), verseRoots[0]), -3, 7);

        const auto bridgeRoots = Roots(s.bridge);
        std::vector<std::vector<int>> bridgeRhythm;
        for (int b = 0; b < 4; ++b) {
            // One or two onsets per bar make long notes, so the bridge contrasts with the busier
            // sections around it.
            std::vector<int> onsets = {0};
            if (rng_.Chance(0.6))
                onsets.push_back(s.beatsPerBar == 3 ? 8 : 8 + (rng_.Chance(0.3) ? 2 : 0));
            bridgeRhythm.push_back(onsets);
        }
        // Starts near degree 5 and stays between 2 and 12, a higher range than the other phrases
        // have.
        bridge_ = Walk(s, rng_, bridgeRhythm, bridgeRoots, SnapToChord(5, bridgeRoots[0]), 2, 12);

        // Sections must be arranged in playing order, because each chord is voiced close to the
        // one before it.
        for (size_t section = 0; section < s.sections.size(); ++section) {
            Arrange(static_cast<int>(section) * 4, s.sections[section],
                    section + 1 == s.sections.size());
        }
    }

    // Turns a phrase into pitched notes starting at bar barOffset. The shift is applied to
    // degrees, not semitones, so a shifted voice stays in the key. Small random changes in
    // velocity keep repeats from sounding mechanical.
    void AddMelody(const Phrase& phrase, int barOffset, int degreeShift, float velocity,
                   std::vector<NoteEvent>& into) {
        for (const auto& note : phrase) {
            into.push_back({barOffset * style_.stepsPerBar + note.step, note.length,
                            DegreeToMidi(style_, style_.tonic, note.degree + degreeShift, true),
                            velocity * rng_.Realf(0.85f, 1.0f)});
        }
    }

    // Writes four bars: the melody of the role as a whole, then chords, bass and drums bar by bar.
    // Intro and outro borrow the chorus progression, since their melody comes from the hook.
    void Arrange(int bar, Role role, bool last) {
        const Style& s = style_;
        const Progression& prog = role == Role::Verse    ? s.verse
                                  : role == Role::Bridge ? s.bridge
                                                         : s.chorus;
        switch (role) {
            case Role::Intro: {
                // The motif twice, the second time with the answer of the hook.
                AddMelody(motif_, bar, 0, 1.0f, lead_);
                // The hook begins with the notes of the motif, so what follows them is the answer.
                // Its steps go back two bars here because AddMelody adds the bar offset again.
                Phrase second(hook_.begin() + static_cast<long>(motif_.size()), hook_.end());
                for (auto& n : second) n.step -= 2 * s.stepsPerBar;
                AddMelody(second, bar + 2, 0, 0.95f, lead_);
                break;
            }
            case Role::Verse:
                AddMelody(verse_, bar, 0, 0.8f, lead_);
                break;
            case Role::Chorus:
                AddMelody(hook_, bar, 0, 1.0f, lead_);
                // Two degrees lower is a third below within the scale.
                if (s.harmonise) AddMelody(hook_, bar, -2, 0.8f, counter_);
                break;
            case Role::Bridge:
                AddMelody(bridge_, bar, 0, 0.85f, lead_);
                break;
            case Role::Outro: {
                AddMelody(motif_, bar, 0, 1.0f, lead_);
                // Closes on the key note an octave up, held for the last two bars over the key
                // chord.
                lead_.push_back({(bar + 2) * s.stepsPerBar, 2 * s.stepsPerBar,
                                 DegreeToMidi(s, s.tonic, 7, true), 0.9f});
                break;
            }
        }
        for (int b = 0; b < 4; ++b) {
            // The outro ends on the key chord.
            const int root = role == Role::Outro && b >= 2 ? 0 : prog[static_cast<size_t>(b)];
            const bool sparse = role == Role::Intro && b < 2;
            Chords(bar + b, root, role, sparse);
            // In the first two intro bars the bass drops out half of the time, bar by bar, which
            // keeps the opening thin. Elsewhere it plays without a draw.
            if (!(role == Role::Intro && b < 2 && rng_.Chance(0.5)))
                Bass(bar + b, root, prog[static_cast<size_t>((b + 1) % 4)]);
            Drums(bar + b, role, b, last);
        }
    }

    // Builds root, third and fifth an octave below the melody's key note, then tries seven
    // inversions and keeps the one whose average pitch is nearest the last chord's. It updates
    // lastChordCentre_, so call it once per bar and in order.
    std::vector<float> Voicing(int root) {
        std::vector<float> notes;
        for (const int d : {root, root + 2, root + 4})
            notes.push_back(DegreeToMidi(style_, style_.tonic - 12, d, false));
        // Inversion closest to the previous chord, so the harmony moves smoothly.
        std::vector<float> best = notes;
        float bestDistance = 1e9f;
        for (int inversion = -3; inversion <= 3; ++inversion) {
            std::vector<float> v = notes;
            for (int k = 0; k < std::abs(inversion); ++k) {
                // Sorting again on each round finds the current lowest or highest note. From 48,
                // 52, 55 one step up gives 52, 55, 60, and three steps raise the whole chord by an
                // octave.
                std::sort(v.begin(), v.end());
                if (inversion > 0)
                    v.front() += 12;
                else
                    v.back() -= 12;
            }
            float centre = 0;
            for (float n : v) centre += n;
            centre /= 3;
            const float target = lastChordCentre_ > 0 ? lastChordCentre_ : 62.0f;
            // The penalty of 20 keeps the chords from drifting out of the middle register. For a
            // first chord of 48, 52, 55 the centre is 51.67, which is penalised; an octave up it
            // is 63.67, only 1.67 from the target of 62, and wins.
            const float distance =
                std::abs(centre - target) + (centre < 52 || centre > 74 ? 20.0f : 0.0f);
            if (distance < bestDistance) best = v, bestDistance = distance;
        }
        // The chord patterns treat element 0 as the lowest note, so the order matters to them.
        std::sort(best.begin(), best.end());
        float centre = 0;
        for (float n : best) centre += n;
        lastChordCentre_ = centre / 3;
        return best;
    }

    void Chords(int bar, int root, Role role, bool sparse) {
        const Style& s = style_;
        const std::vector<float> chord = Voicing(root);
        const int base = bar * s.stepsPerBar;
        const int steps = s.stepsPerBar;
        const float vel = role == Role::Verse ? 0.75f : role == Role::Bridge ? 0.7f : 0.9f;
        // The opening bars and the bridge use held chords whatever the song's own pattern.
        const int style = sparse || role == Role::Bridge ? 0 : s.chordStyle;
        if (style == 0 || s.padUnder) {
            // A held chord is written once per bar, either as the chord part itself or as the pad
            // beneath a pattern, so the two don't double each other.
            auto& target = style == 0 ? chords_ : pad_;
            for (float n : chord) target.push_back({base, steps, n, vel * (sparse ? 0.7f : 1.0f)});
        }
        switch (style) {
            case 0:
                break;
            case 1:  // eighth-note arpeggio upwards
                for (int i = 0; i < steps / 2; ++i) {
                    // Three chord notes, then the same three an octave up: a 4/4 bar plays 0, 1,
                    // 2, the three raised ones, and 0, 1 again.
                    const float n = chord[static_cast<size_t>(i % 3)] + (i % 6 >= 3 ? 12.0f : 0.0f);
                    chords_.push_back({base + 2 * i, 2, n, vel * (i % 2 ? 0.75f : 0.95f)});
                }
                break;
            case 2:  // sixteenth up-and-down arpeggio
                for (int i = 0; i < steps; ++i) {
                    // Place 3 stands for the lowest note an octave up. Six places don't divide
                    // sixteen steps evenly, so the accents on the beats fall on changing notes.
                    static const int kOrder[] = {0, 1, 2, 3, 2, 1};
                    const int k = kOrder[i % 6];
                    const float n = k == 3 ? chord[0] + 12 : chord[static_cast<size_t>(k)];
                    chords_.push_back({base + i, 1, n, vel * (i % 4 == 0 ? 0.9f : 0.6f)});
                }
                break;
            case 3:  // off-beat stabs
                // Starts at 2 and moves a beat at a time, which hits the eighth between the beats:
                // 2, 6, 10 and 14 in 4/4.
                for (int i = 2; i < steps; i += 4) {
                    for (float n : chord) chords_.push_back({base + i, 1, n, vel});
                }
                break;
            case 4: {  // syncopated comping
                static const int kHits4[] = {0, 3, 6, 10, 12};
                static const int kHits3[] = {0, 4, 6, 8};
                const int* hits = s.beatsPerBar == 3 ? kHits3 : kHits4;
                // Must match the lengths of the two hit lists above. The last hit plus its two
                // steps stays within the bar in both metres.
                const int count = s.beatsPerBar == 3 ? 4 : 5;
                for (int h = 0; h < count; ++h) {
                    for (float n : chord) chords_.push_back({base + hits[h], 2, n, vel * 0.9f});
                }
                break;
            }
            default:  // broken chord, like a guitar picking pattern
                for (int i = 0; i < steps / 2; ++i) {
                    static const int kPick[] = {0, 2, 1, 2};
                    // Each fourth eighth is the lowest note an octave down, like the thumb on a
                    // bass string. The notes last three steps but start every two, so they ring
                    // into each other.
                    const float n =
                        i % 4 == 0 ? chord[0] - 12 : chord[static_cast<size_t>(kPick[i % 4])];
                    chords_.push_back({base + 2 * i, 3, n, vel * 0.85f});
                }
                break;
        }
    }

    void Bass(int bar, int root, int nextRoot) {
        const Style& s = style_;
        // Brings the key note into the range from 31 to 43 by whole octaves: a melody key note of
        // 77 gives 53, then 41. The range spans a full octave, so every key finds a place.
        int bassTonic = s.tonic - 24;
        while (bassTonic > 43) bassTonic -= 12;
        while (bassTonic < 31) bassTonic += 12;
        const float r = DegreeToMidi(s, bassTonic, root, false);
        const float fifth = DegreeToMidi(s, bassTonic, root + 4, false);
        const float third = DegreeToMidi(s, bassTonic, root + 2, false);
        const float next = DegreeToMidi(s, bassTonic, nextRoot, false);
        const int base = bar * s.stepsPerBar;
        const int steps = s.stepsPerBar;
        const int beat = 4;
        switch (s.bassStyle) {
            case 0:
                bass_.push_back({base, steps, r, 1.0f});
                break;
            case 1:
                bass_.push_back({base, steps / 2, r, 1.0f});
                bass_.push_back(
                    {base + steps / 2, steps / 2, s.beatsPerBar == 3 ? r : fifth, 0.85f});
                break;
            case 2:
                for (int i = 0; i < steps; i += 2)
                    bass_.push_back({base + i, 2, r, i % 4 ? 0.7f : 1.0f});
                break;
            case 3: {
                static const int kHits[] = {0, 3, 6, 10, 12};
                for (int h = 0; h < 5; ++h) {
                    // Drops the hit at step 12 in 3/4, where it would belong to the next bar.
                    if (kHits[h] >= steps) break;
                    const float n = h == 2 ? fifth : h == 4 ? r + 12 : r;
                    bass_.push_back({base + kHits[h], h == 2 ? 4 : 3, n, h == 0 ? 1.0f : 0.8f});
                }
                break;
            }
            case 4: {  // walking quarters with a step into the next chord
                // The last note lies a semitone beside the next chord's root: below it when that
                // root is higher than the current fifth, above it otherwise. The line thus leads
                // into the next bar.
                const float walk[] = {r, third, fifth, next + (next > fifth ? -1.0f : 1.0f)};
                for (int q = 0; q < s.beatsPerBar; ++q) {
                    // The last beat takes the leading note in either metre, so 3/4 skips the fifth
                    // and plays root, third, leading note.
                    const float n = q == s.beatsPerBar - 1 ? walk[3] : walk[q];
                    bass_.push_back({base + q * beat, beat, n, q == 0 ? 1.0f : 0.8f});
                }
                break;
            }
            default:
                for (int i = 0; i < steps; i += 2)
                    bass_.push_back({base + i, 2, r + (i % 4 ? 12.0f : 0.0f), 0.85f});
                break;
        }
    }

    // Intro, bridge and the song's last bar have their own drumming and return early. The other
    // bars share the groove, with the last bar of a verse or chorus ending in a fill.
    void Drums(int bar, Role role, int barInSection, bool lastSection) {
        const Style& s = style_;
        const Groove& g = *s.groove;
        const int base = bar * s.stepsPerBar;
        const int steps = s.stepsPerBar;
        // Reads one bar of a pattern. Soft hits get 45 percent of the level, and a draw for each
        // hit varies its strength slightly.
        auto add = [&](const char* pattern, Drum drum, float level) {
            for (int i = 0; i < steps; ++i) {
                const char c = pattern[i];
                if (c == 'x' || c == 'o') {
                    drums_.push_back({base + i, drum,
                                      level * (c == 'x' ? 1.0f : 0.45f) * rng_.Realf(0.85f, 1.0f)});
                }
            }
        };
        // A fill leads into the next section, so the song's final section has none.
        const bool fill =
            barInSection == 3 && (role == Role::Verse || role == Role::Chorus) && !lastSection;
        switch (role) {
            case Role::Intro:
                // The first bar has no drums and the second only the hat, which leaves the motif
                // almost alone.
                if (barInSection < 2) {
                    if (barInSection == 1) add(g.hat, g.hatDrum, 0.6f);
                    return;
                }
                add(g.kick, Drum::Kick, 0.9f);
                add(g.hat, g.hatDrum, 0.7f);
                // A single snare on the last beat announces the first verse.
                if (barInSection == 3) drums_.push_back({base + steps - 4, g.snareDrum, 0.8f});
                return;
            case Role::Bridge:
                add(g.hat, g.hatDrum, 0.55f);
                // A kick at the start of every other bar and a snare halfway through each make the
                // beat feel half as fast.
                if (barInSection % 2 == 0) drums_.push_back({base, Drum::Kick, 0.8f});
                drums_.push_back({base + steps / 2, g.snareDrum, 0.7f});
                return;
            case Role::Outro:
                // The song ends on one kick and crash, which ring under the held key note. The
                // outro's earlier bars go on to the normal groove.
                if (barInSection == 3) {
                    drums_.push_back({base, Drum::Kick, 1.0f});
                    drums_.push_back({base, Drum::Crash, 0.7f});
                    return;
                }
                break;
            default:
                break;
        }
        const float level = role == Role::Verse ? 0.85f : 1.0f;
        if (barInSection == 0 && role == Role::Chorus) drums_.push_back({base, Drum::Crash, 0.6f});
        add(g.kick, Drum::Kick, level);
        add(g.hat, g.hatDrum, level * 0.8f);
        if (role == Role::Chorus || g.extraDrum != Drum::Crash)
            add(g.extra, g.extraDrum, level * 0.7f);
        if (!fill) {
            add(g.snare, g.snareDrum, level);
            return;
        }
        // Fill: the groove's backbeat, then the last beat rolled on snare or toms.
        for (int i = 0; i < steps - 4; ++i) {
            const char c = g.snare[i];
            if (c == 'x' || c == 'o')
                drums_.push_back({base + i, g.snareDrum, level * (c == 'x' ? 1.0f : 0.45f)});
        }
        // One draw decides the sound for the whole roll, so it doesn't switch between drums
        // halfway.
        const bool toms = rng_.Chance(0.5);
        for (int i = steps - 4; i < steps; ++i) {
            // The roll grows from 0.55 to 0.85 over the four sixteenths of the last beat. Kick and
            // hat go on beneath it.
            drums_.push_back({base + i, toms ? Drum::Tom : Drum::Snare,
                              0.55f + 0.1f * static_cast<float>(i - steps + 4)});
        }
    }

    // Every position in time goes through here, so all parts swing together. At 120 beats per
    // minute a step is 0.125 seconds; with a swing of 0.2, step 2 comes at 0.275 instead of 0.25.
    double StepSeconds(int step) const {
        const double stepSeconds = 60.0 / style_.bpm / 4.0;
        double t = step * stepSeconds;
        if (step % 4 == 2) t += style_.swing * stepSeconds;
        return t;
    }
    size_t SampleAt(int step) const { return static_cast<size_t>(StepSeconds(step) * kSampleRate); }

    void Play(const Instrument& instrument, const std::vector<NoteEvent>& notes,
              std::vector<float>& out, float level, Rng& rng) const {
        // Recognises the chord and pad parts by address, so Play must be given the member vectors
        // themselves; a copy would be played with the shortened articulation.
        const bool sustained = &notes == &chords_ && style_.chordStyle == 0;
        for (const auto& n : notes) {
            // The length is measured between swung positions, so a late note ends in time for the
            // next. Pads and held chords keep all of it, so they join without gaps.
            const double held = (StepSeconds(n.step + n.length) - StepSeconds(n.step)) *
                                (sustained || &notes == &pad_ ? 1.0 : style_.articulation);
            instrument.Note(out, SampleAt(n.step), n.midi, static_cast<float>(held),
                            n.velocity * level, rng);
        }
    }

    int id_;
    uint64_t seed_;
    // Used for the style and then for the notes, in that order. Rendering has its own streams.
    Rng rng_;
    Style style_;
    int bars_ = 0;
    // Reusable phrases in scale degrees. The first three serve several sections, so each is
    // composed once.
    Phrase motif_, hook_, verse_, bridge_;
    // The finished parts in pitches on the song's grid. Sections append to them in order.
    std::vector<NoteEvent> lead_, counter_, chords_, pad_, bass_;
    std::vector<DrumEvent> drums_;
    // Average pitch of the last voiced chord; 0 means that there has been none yet.
    float lastChordCentre_ = 0;
};

}  // namespace

// Queues one job per entry of the song table, and the entry's position becomes the id.
void AddSongJobs(const ContentTables& tables, JobList& jobs) {
    for (int id = 0; id < static_cast<int>(tables.songs.size()); ++id) {
        jobs.push_back({"songs", id, 50.0, [id](const JobContext& context, JobOutput& output) {
                            // The writer lives inside the job and is built from the id and seed
                            // alone, so songs share no state and don't depend on the order in
                            // which they are made.
                            SongWriter writer(id, context.seed);
                            const auto samples = writer.Render();
                            output.WriteBytes(
                                "SONGS/m" + std::to_string(id) + ".ogg",
                                AudioFile::EncodeOgg(samples, kSampleRate, kVorbisQuality,
                                                     0x56595200u + static_cast<uint32_t>(id)));
                        }});
    }
}

}  // namespace makecontent
