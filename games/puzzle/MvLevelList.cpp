/*
 * Reads the photo and video name pairs of the MV-scene list and derives the quiz's option pool
 * from the stages that parsed.
 */
#include "games/puzzle/MvLevelList.h"

#include <algorithm>

LevelEntry<MvStage> MvLevelList::ParseLine(const std::string& line) {
    using LE = LevelEntry<MvStage>;
    auto f = LevelListText::Fields(line, libSplit);
    if (f.size() != 2)
        return LE::Fail("expected 2 fields (photo, video name) separated by " + libSplit +
                        ", found " + std::to_string(f.size()));
    // Checking with the extension makes it count towards the 100-character limit and turns an
    // empty name into ".jpg", which is refused.
    if (!LevelListText::IsPlainFileName(f[0] + ".jpg"))
        return LE::Fail("the photo name " + LevelListText::Quote(f[0]) +
                        " is not a plain file name");
    if (f[1].empty()) return LE::Fail("the video name is empty");
    return LE{MvStage{f[0], f[1]}, {}};
}

LevelList<MvStage> MvLevelList::Read(const std::string& text, const std::string& name) {
    return LevelList<MvStage>(text, ParseLine, name);
}

std::vector<std::string> MvLevelList::VideoNames(const LevelList<MvStage>& list) {
    std::vector<std::string> names;
    // The search through names keeps the order of first appearance, which a set would lose: A, B,
    // A gives A, B. Ok comes first because a failed entry has no stage to read.
    for (const auto& e : list.Entries())
        if (e.Ok() && std::find(names.begin(), names.end(), e.stage->videoName) == names.end())
            names.push_back(e.stage->videoName);
    return names;
}
