/*
 * Turns the text of a member-window list into stages. Read hands each line to ParseLine through
 * the LevelList constructor, and ParseLine splits it, resolves the member against the caller's
 * names and checks the numbers. The first check that fails ends the line with an error entry, to
 * which LevelList adds the list name and line number.
 */
#include "games/puzzle/EnlLevelList.h"

#include <cctype>

namespace {

std::string Upper(std::string s) {
    // toupper is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

int EnlLevelList::MemberIndex(const std::string& name, const std::vector<std::string>& members) {
    for (size_t i = 0; i < members.size(); ++i)
        if (Upper(members[i]) == Upper(name)) return int(i);
    return -1;
}

LevelEntry<EnlStage> EnlLevelList::ParseLine(const std::string& line,
                                             const std::vector<std::string>& members) {
    using LE = LevelEntry<EnlStage>;
    auto f = LevelListText::Fields(line, kSeparator);
    if (f.size() != 7)
        return LE::Fail(
            "expected 7 fields (member, photo, x, y, width, height, rotation) "
            "separated by " +
            kSeparator + ", found " + std::to_string(f.size()));
    EnlStage s;
    s.member = f[0];
    s.memberIndex = MemberIndex(f[0], members);
    if (s.memberIndex < 0)
        return LE::Fail("the member " + LevelListText::Quote(f[0]) + " is not one of the group");
    s.photo = f[1];
    // The check runs on the name with ".jpg" added, so an empty photo field becomes ".jpg" and
    // fails for its leading dot.
    if (!LevelListText::IsPlainFileName(s.PhotoFile()))
        return LE::Fail("the photo name " + LevelListText::Quote(f[1]) +
                        " is not a plain file name");
    // Position and rotation may be negative; a size may not, so "-5" yields no number there, while
    // "0" parses and is caught by the test below.
    auto x = LevelListText::Number(f[2], true), y = LevelListText::Number(f[3], true);
    auto w = LevelListText::Number(f[4], false), h = LevelListText::Number(f[5], false);
    auto r = LevelListText::Number(f[6], true);
    if (!x || !y) return LE::Fail("the window position is no number");
    if (!w || !h || *w <= 0 || *h <= 0)
        return LE::Fail("the window size must be two numbers greater than 0");
    if (!r) return LE::Fail("the rotation " + LevelListText::Quote(f[6]) + " is no number");
    s.x = *x, s.y = *y, s.width = *w, s.height = *h, s.rotation = *r;
    return LE{std::move(s), {}};
}

LevelList<EnlStage> EnlLevelList::Read(const std::string& text,
                                       const std::vector<std::string>& members,
                                       const std::string& name) {
    // Capturing members by reference is enough because the LevelList constructor parses all lines
    // at once and does not keep the parser.
    return LevelList<EnlStage>(
        text, [&members](const std::string& line) { return ParseLine(line, members); }, name);
}
