/*
 * Turns the text of a level list into stages a game can play, or into error entries that say what
 * is wrong. Read hands ParseLine to LevelList; ParseLine separates the photo from the covers and
 * passes each cover to ParseCover. The first problem found ends the line with an error, so a stage
 * is never handed on with part of its covers missing.
 */
#include "games/puzzle/TagLevelList.h"

namespace {

// The longer separators contain the plain "_", so they must be split off first.
// "3_INF_120_45_RECT_80_90" gives "3" and "120_45_RECT_80_90", then "120_45" and "80_90", and ends
// as member 3 at (120, 45) with size 80 x 90.
LevelEntry<TagCover> ParseCover(const std::string& text) {
    using LE = LevelEntry<TagCover>;
    const std::string shape = "a cover is member_INF_x_y_RECT_width_height, not ";
    auto info = LevelListText::Fields(text, TagLevelList::_SplitInfo);
    if (info.size() != 2) return LE::Fail(shape + LevelListText::Quote(text));
    auto rect = LevelListText::Fields(info[1], TagLevelList::_SplitRectFactor);
    if (rect.size() != 2) return LE::Fail(shape + LevelListText::Quote(text));
    auto pos = LevelListText::Fields(rect[0], TagLevelList::_SplitNumber);
    auto size = LevelListText::Fields(rect[1], TagLevelList::_SplitNumber);
    if (pos.size() != 2 || size.size() != 2) return LE::Fail(shape + LevelListText::Quote(text));
    auto member = LevelListText::Integer(info[0], false);
    // The upper limit also keeps the member a valid index into the seven flags of ParseLine.
    if (!member || *member > 6)
        return LE::Fail("the member " + LevelListText::Quote(info[0]) + " is not 0 to 6");
    auto x = LevelListText::Number(pos[0], true), y = LevelListText::Number(pos[1], true);
    auto w = LevelListText::Number(size[0], false), h = LevelListText::Number(size[1], false);
    if (!x || !y)
        return LE::Fail("the position of " + LevelListText::Quote(text) + " is no number");
    if (!w || !h || *w <= 0 || *h <= 0)
        return LE::Fail("the size of " + LevelListText::Quote(text) +
                        " must be two numbers greater than 0");
    return LE{TagCover{*member, *x, *y, *w, *h}, {}};
}

}  // namespace

LevelEntry<TagStage> TagLevelList::ParseLine(const std::string& line) {
    using LE = LevelEntry<TagStage>;
    auto halves = LevelListText::Fields(line, _SplitPuzzle);
    if (halves.size() != 2)
        return LE::Fail("expected the photo file, " + _SplitPuzzle + " and the covers, found " +
                        std::to_string(halves.size()) + " parts");
    TagStage stage;
    stage.photoFile = halves[0];
    if (!LevelListText::IsPlainFileName(stage.photoFile))
        return LE::Fail("the photo file " + LevelListText::Quote(stage.photoFile) +
                        " is not a plain file name");
    auto covers = LevelListText::Fields(halves[1], _SplitCover);
    if (covers.size() > size_t(kMaxCovers))
        return LE::Fail("at most " + std::to_string(kMaxCovers) + " covers, found " +
                        std::to_string(covers.size()));
    bool hidden[7] = {};
    // The number in the message counts from 0, so "cover 0" is the first one on the line.
    for (size_t i = 0; i < covers.size(); ++i) {
        auto cover = ParseCover(covers[i]);
        if (!cover.Ok()) return LE::Fail("cover " + std::to_string(i) + ": " + cover.error);
        if (hidden[cover.stage->member])
            return LE::Fail("member " + std::to_string(cover.stage->member) +
                            " is hidden twice, but there is one tag per member");
        hidden[cover.stage->member] = true;
        stage.covers.push_back(*cover.stage);
    }
    return LE{std::move(stage), {}};
}

LevelList<TagStage> TagLevelList::Read(const std::string& text, const std::string& name) {
    return LevelList<TagStage>(text, ParseLine, name);
}
