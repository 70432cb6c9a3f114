/*
 * Builds the memories stages in two passes. The first sorts the lines into stages by their tag,
 * collecting entries and noting the first fault of each stage; the second turns each stage number
 * into either a complete stage or an error entry. Lines of one stage need not be adjacent, since
 * the tag alone decides where an entry goes. Problems gathers the messages of both passes, while
 * Stage answers from the finished result.
 */
#include "games/puzzle/MemoLevelList.h"

#include <set>

#include "games/puzzle/LevelListText.h"

namespace {

// The stage a tag names, or -1: "Level" and a number without leading zeros.
int StageOfTag(const std::string& tag, int stageCount) {
    const std::string& prefix = MemoLevelList::kTagPrefix;
    if (tag.compare(0, prefix.size(), prefix) != 0) return -1;
    std::string digits = tag.substr(prefix.size());
    auto n = LevelListText::Integer(digits, false);
    // Rebuilding the tag from the number enforces the exact spelling: "Level03" parses as 3, but
    // Tag(3) is "Level3", so it is refused.
    if (!n || *n >= stageCount || MemoLevelList::Tag(*n) != tag) return -1;
    return *n;
}

std::string CheckEntry(const MemoEntry& e) {
    if (e.question.empty()) return "the question is empty";
    // The set drops duplicates, so fewer than four members means two answers are equal. The
    // comparison is exact: "Yes" and "yes" count as different. Information and link are not
    // checked here because a stage uses only those of its first entry.
    std::set<std::string> answers = {e.correct, e.wrong[0], e.wrong[1], e.wrong[2]};
    if (answers.count("")) return "an answer is empty";
    if (answers.size() != 4) return "the four answers are not all different";
    return {};
}

}  // namespace

std::string MemoLevelList::FileFor(const std::string& languageEnglishName) {
    return "levels/memories_" + languageEnglishName + ".txt";
}

MemoLevelList::MemoLevelList(const std::string& text, int stageCount, std::string listName)
    : name_(std::move(listName)) {
    // A negative count would become a huge size when converted for the vectors below.
    if (stageCount < 0) stageCount = 0;
    std::vector<MemoStage> found(static_cast<size_t>(stageCount));
    // Holds the first line error of each stage; an empty string means that no line of it has
    // failed so far.
    std::vector<std::string> broken(static_cast<size_t>(stageCount));
    std::vector<std::string> lines = LevelListText::Lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string where = name_ + " line " + std::to_string(i + 1) + ": ";
        auto f = LevelListText::Fields(lines[i], libSplit);
        int s = StageOfTag(f[0], stageCount);
        // A line without a valid tag belongs to no stage, so it is reported but breaks none.
        if (s < 0) {
            problems_.push_back(where + "the tag " + LevelListText::Quote(f[0]) +
                                " names no stage from " + Tag(0) + " to " + Tag(stageCount - 1));
            continue;
        }
        std::string error;
        MemoEntry e;
        if (f.size() != size_t(kFieldCount)) {
            error = "expected " + std::to_string(kFieldCount) + " fields separated by " + libSplit +
                    ", found " + std::to_string(f.size());
        } else {
            // The order follows the line: question, right answer, three wrong answers,
            // information, link. f[0] is the tag, already used above.
            e = MemoEntry{f[1], f[2], {f[3], f[4], f[5]}, f[6], f[7]};
            error = CheckEntry(e);
        }
        if (!error.empty()) {
            problems_.push_back(where + error);
            // One broken entry breaks its stage: playing it with four questions, or with a
            // question read from the wrong field, would be a wrong stage.
            if (broken[size_t(s)].empty()) broken[size_t(s)] = where + error;
            continue;
        }
        auto& entries = found[size_t(s)].entries;
        // A sixth well-formed entry is reported and dropped, and the stage stays playable with its
        // first five. A malformed one never gets this far, as it has already broken the stage
        // above.
        if (int(entries.size()) == kEntriesPerStage) {
            problems_.push_back(where + "stage " + std::to_string(s) + " already has " +
                                std::to_string(kEntriesPerStage) +
                                " entries; this one is not used");
            continue;
        }
        entries.push_back(std::move(e));
    }
    // Adds exactly one result per stage number, in order, so that the index into stages_ is the
    // stage number.
    for (int s = 0; s < stageCount; ++s) {
        auto& st = found[size_t(s)];
        std::string error = broken[size_t(s)];
        // The count is checked only for stages without a line error; otherwise a stage with four
        // good lines and one bad one would be reported twice.
        if (error.empty() && int(st.entries.size()) < kEntriesPerStage)
            error = name_ + ": stage " + std::to_string(s) + " (" + Tag(s) + ") has " +
                    std::to_string(st.entries.size()) + " of its " +
                    std::to_string(kEntriesPerStage) + " entries";
        // Info and Link read entries.front(), which exists only because the test above has set an
        // error for a stage short of entries.
        if (error.empty() && (st.Info().empty() || st.Link().empty()))
            error = name_ + ": stage " + std::to_string(s) +
                    " has no information text or link in its first entry";
        if (!error.empty()) {
            // A line error was already put into problems_ in the first pass; only errors found in
            // this one are added.
            if (error != broken[size_t(s)]) problems_.push_back(error);
            stages_.push_back(LevelEntry<MemoStage>::Fail(error));
        } else {
            stages_.push_back(LevelEntry<MemoStage>{std::move(st), {}});
        }
    }
}

LevelEntry<MemoStage> MemoLevelList::Stage(int s) const {
    if (s < 0 || s >= StageCount())
        return LevelEntry<MemoStage>::Fail(name_ + ": no stage " + std::to_string(s));
    return stages_[size_t(s)];
}
