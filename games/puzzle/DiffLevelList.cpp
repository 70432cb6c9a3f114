/*
 * Translates between text lines and DiffStage values, which hold a photo base name, three spots,
 * an information text and a link. Reading goes from the line to its fields, then to the spots and
 * their numbers, and stops at the first fault with a message. The Format methods write the same
 * order back with the same separators, while Scale and PhotoFile derive a stage's scale and photo
 * names.
 */
#include "games/puzzle/DiffLevelList.h"

#include <sstream>

namespace {

// The classic locale keeps the decimal sign a point on every system. The stream's default
// precision keeps six significant digits, so 1234.567 is written as 1234.57.
std::string Num(float v) {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << v;
    return s.str();
}

}  // namespace

LevelEntry<DiffSpot> DiffLevelList::ParseSpot(const std::string& text) {
    using LE = LevelEntry<DiffSpot>;
    auto halves = LevelListText::Fields(text, _SplitBetweenComponent);
    if (halves.size() != 2)
        return LE::Fail("a spot is x_y_com_width_height, not " + LevelListText::Quote(text));
    auto pos = LevelListText::Fields(halves[0], _SplitBetweenNumbers);
    auto size = LevelListText::Fields(halves[1], _SplitBetweenNumbers);
    if (pos.size() != 2 || size.size() != 2)
        return LE::Fail("a spot is x_y_com_width_height, not " + LevelListText::Quote(text));
    // Only the position may carry a minus sign; the size is read as unsigned.
    auto x = LevelListText::Number(pos[0], true), y = LevelListText::Number(pos[1], true);
    auto w = LevelListText::Number(size[0], false), h = LevelListText::Number(size[1], false);
    if (!x || !y)
        return LE::Fail("the position of " + LevelListText::Quote(text) + " is no number");
    if (!w || !h)
        return LE::Fail("the size of " + LevelListText::Quote(text) + " is no unsigned number");
    if (*w <= 0 || *h <= 0)
        return LE::Fail("the spot " + LevelListText::Quote(text) + " has no area to tap");
    return LE{DiffSpot{*x, *y, *w, *h}, {}};
}

LevelEntry<DiffStage> DiffLevelList::ParseLine(const std::string& line) {
    using LE = LevelEntry<DiffStage>;
    auto fields = LevelListText::Fields(line, _SplitBetweenLevel);
    if (fields.size() != 4)
        return LE::Fail("expected 4 fields (photo, spots, information, link) separated by " +
                        _SplitBetweenLevel + ", found " + std::to_string(fields.size()));
    DiffStage stage;
    stage.baseName = fields[0];
    // Both photo names are built from the base; the longer one must still be a plain name.
    if (!LevelListText::IsPlainFileName(stage.baseName) ||
        !LevelListText::IsPlainFileName(stage.baseName + _FileSuffix[0]))
        return LE::Fail("the photo name " + LevelListText::Quote(stage.baseName) +
                        " is not a plain file name");
    auto spots = LevelListText::Fields(fields[1], _SplitBetweenSpots);
    // stage.spots is an array of fixed size, so the count has to be right before the loop below
    // fills it by index.
    if (spots.size() != kSpotCount)
        return LE::Fail("expected " + std::to_string(kSpotCount) + " spots separated by " +
                        _SplitBetweenSpots + ", found " + std::to_string(spots.size()));
    for (size_t i = 0; i < spots.size(); ++i) {
        auto spot = ParseSpot(spots[i]);
        // Spots count from 0, so a fault in the first one is reported as spot 0, followed by
        // ParseSpot's own message.
        if (!spot.Ok()) return LE::Fail("spot " + std::to_string(i) + ": " + spot.error);
        stage.spots[i] = *spot.stage;
    }
    stage.info = fields[2];
    stage.link = fields[3];
    if (stage.info.empty()) return LE::Fail("the information text is empty");
    if (stage.link.empty()) return LE::Fail("the link is empty");
    return LE{std::move(stage), {}};
}

LevelList<DiffStage> DiffLevelList::Read(const std::string& text, const std::string& name) {
    return LevelList<DiffStage>(text, ParseLine, name);
}

std::string DiffLevelList::FormatSpots(const std::array<DiffSpot, 3>& spots) {
    std::string out;
    for (size_t i = 0; i < spots.size(); ++i) {
        const DiffSpot& s = spots[i];
        // The separator goes before each spot but the first, so three spots get two.
        if (i) out += _SplitBetweenSpots;
        out += Num(s.x) + _SplitBetweenNumbers + Num(s.y) + _SplitBetweenComponent + Num(s.width) +
               _SplitBetweenNumbers + Num(s.height);
    }
    return out;
}

// The texts must not contain the level separator themselves, since ParseLine accepts exactly four
// fields.
std::string DiffLevelList::FormatLine(const DiffStage& stage) {
    return stage.baseName + _SplitBetweenLevel + FormatSpots(stage.spots) + _SplitBetweenLevel +
           stage.info + _SplitBetweenLevel + stage.link;
}

// Stages before kFirstUnscaledStage follow the container: one half as wide as
// _EditedWidthOldPuzzle gives 0.5. From that stage on the result is 1, whatever the width.
float DiffLevelList::Scale(int stage, float containerWidth) {
    return stage < kFirstUnscaledStage ? containerWidth / _EditedWidthOldPuzzle : 1.0f;
}

// Photo 0 takes the first suffix, and any other number takes the second.
std::string DiffLevelList::PhotoFile(const DiffStage& stage, int photo) {
    return stage.baseName + _FileSuffix[photo == 0 ? 0 : 1];
}
