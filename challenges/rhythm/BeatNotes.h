#pragma once
// The rules of the rhythm challenge that need no scene: the stage list, the note files and
// where each orb is placed, so they can be tested on their own.
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Random;
}

namespace beat {

inline constexpr int kStageCount = 33;

// One entry of the stage list, "ftb12_Title": the file name before the first "_", the title
// after it.
struct StageEntry {
    std::string fileName;
    std::string title;
};
StageEntry SplitStage(std::string_view entry);
// The stage to play for a stored position: past the last stage (or below 0) the list starts
// over at 0.
int StageToPlay(int stored, int count = kStageCount);

// Notes later than this (seconds) belong to no song.
inline constexpr float kLatestNote = 3600;

// One note time: digits with at most one decimal point ("12", "3.25", ".5", "7."), nothing
// else, at most kLatestNote; false for anything that is not such a number.
bool ParseNoteTime(std::string_view line, float& seconds);
// The times of a note file, one a line (LF or CR LF). A line that is not a time is left out
// (and counted in skipped), so a damaged line never turns into an orb at the start.
std::vector<float> ParseNoteFile(std::string_view text, int* skipped = nullptr);

// Where the orbs of a stage go. Notes fall at `speed` units per second and the music starts
// `delay` seconds after the play does, so the orb of a note at t sits at
// startY + speed * (t + delay) in the falling group, and reaches the ship's top as the note
// sounds. Sideways, an orb stays within `spread` units per second of gap from the last one,
// turning back near the band's edges; a gap of `styleGap` or more starts a new orb style.
class OrbPlacer {
  public:
    float startY = 0;
    float speed = 160;
    float delay = 1;
    float spread = 300;
    float styleGap = 0.5f;
    float left = -145, right = 145;
    static constexpr float kEdge = 20;

    struct Orb {
        float x = 0, y = 0;
        int style = 0;
    };

    // A new stage: the styles in the given order (a shuffle of 0..4), the first note next.
    void Reset(std::vector<int> styleOrder);
    // The orb of the next note, at time t (notes come in the order they sound).
    Orb Next(float t, rt::Random& random);
    float XInSafeZone(float x) const;
    int Placed() const { return placed_; }

  private:
    std::vector<int> styles_{0, 1, 2, 3, 4};
    int styleIndex_ = 0;
    int placed_ = 0;
    float lastX_ = 0, lastTime_ = 0;
};

}  // namespace beat
