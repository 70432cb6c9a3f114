/*
 * Turns a text of note times into orbs with a place and a style. ParseNoteFile reads one time per
 * line through ParseNoteTime, and OrbPlacer gives each time an orb that depends on the one before
 * it, so Next must be called in playing order and Reset before a new run.
 */
#include "challenges/rhythm/BeatNotes.h"

#include <algorithm>
#include <charconv>

#include "runtime/core/Random.h"

namespace beat {

// Cuts at the first "_" only: "a_b_c" gives "a" and "b_c". Without one, both parts are the whole
// entry.
StageEntry SplitStage(std::string_view entry) {
    const size_t cut = entry.find('_');
    if (cut == std::string_view::npos) return {std::string(entry), std::string(entry)};
    return {std::string(entry.substr(0, cut)), std::string(entry.substr(cut + 1))};
}

int StageToPlay(int stored, int count) {
    return stored < 0 || stored >= count ? 0 : stored;
}

// Takes digits with at most one point, so signs, spaces and exponents fail. seconds is left
// untouched on false.
bool ParseNoteTime(std::string_view line, float& seconds) {
    bool digit = false, point = false;
    for (const char c : line) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    if (!digit) return false;
    // from_chars reads the C locale's form whatever the process locale is; "7." and ".5" are
    // read by hand around it.
    std::string text(line);
    // ".5" becomes "0.5" and "7." becomes "7". The digit found above guarantees that text is not
    // empty.
    if (text.front() == '.') text.insert(text.begin(), '0');
    if (text.back() == '.') text.pop_back();
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value > kLatestNote) return false;
    seconds = value;
    return true;
}

std::vector<float> ParseNoteFile(std::string_view text, int* skipped) {
    std::vector<float> times;
    int bad = 0;
    size_t at = 0;
    // A newline at the very end adds no line, but an empty line in between counts as skipped.
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        at = end + 1;
        float t = 0;
        if (ParseNoteTime(line, t))
            times.push_back(t);
        else
            ++bad;
    }
    if (skipped) *skipped = bad;
    return times;
}

void OrbPlacer::Reset(std::vector<int> styleOrder) {
    // An empty order keeps the styles already set; Next divides by their count, so there must be
    // at least one.
    if (!styleOrder.empty()) styles_ = std::move(styleOrder);
    styleIndex_ = 0;
    placed_ = 0;
    lastX_ = 0;
    lastTime_ = 0;
}

float OrbPlacer::XInSafeZone(float x) const {
    return std::clamp(x, left, right);
}

OrbPlacer::Orb OrbPlacer::Next(float t, rt::Random& random) {
    float x = 0;
    if (placed_ > 0) {
        const float gap = t - lastTime_;
        // With three styles, index 2 wraps to 0.
        if (gap >= styleGap) styleIndex_ = (styleIndex_ + 1) % int(styles_.size());
        // Never more than the band: a long gap may go anywhere, and stays a number.
        const float s = std::min(std::max(0.0f, gap) * spread, right - left);
        // Near an edge the orb can only move inwards; otherwise it may go either way.
        if (right - lastX_ <= kEdge)
            x = random.Range(lastX_ - s, lastX_);
        else if (lastX_ - left <= kEdge)
            x = random.Range(lastX_, lastX_ + s);
        else
            x = random.Range(lastX_ - s, lastX_ + s);
        x = XInSafeZone(x);
    }
    // Height grows with time: at speed 4 and delay 1, a note at 2 seconds lies 12 above startY.
    Orb orb{x, startY + speed * (t + delay), styles_[size_t(styleIndex_)]};
    lastX_ = x;
    lastTime_ = t;
    ++placed_;
    return orb;
}

}  // namespace beat
