#pragma once
// The memories level lists, one per language. Each stage has five entries (lines):
//   tag x|x question x|x right answer x|x wrong x|x wrong x|x wrong x|x information x|x link
// The tag is "Level" followed by the stage number without leading zeros; a stage's entries are
// the lines whose tag equals its own exactly (so "Level1" never takes the lines of "Level10"),
// in file order. The number of stages is fixed by the game, not by the number of lines.
#include <array>
#include <string>
#include <vector>

#include "games/puzzle/LevelEntry.h"

struct MemoEntry {
    std::string question;
    std::string correct;
    std::array<std::string, 3> wrong;
    std::string info, link;
};

struct MemoStage {
    std::vector<MemoEntry> entries;  // exactly five
    // Read from the first entry.
    const std::string& Info() const { return entries.front().info; }
    const std::string& Link() const { return entries.front().link; }
};

class MemoLevelList {
  public:
    static inline const std::string libSplit = "x|x";
    static inline const std::string kTagPrefix = "Level";
    static constexpr int kEntriesPerStage = 5;
    static constexpr int kFieldCount = 8;

    MemoLevelList() = default;
    MemoLevelList(const std::string& text, int stageCount, std::string listName);

    // "levels/memories_<EnglishName>.txt"
    static std::string FileFor(const std::string& languageEnglishName);
    static std::string Tag(int stage) { return kTagPrefix + std::to_string(stage); }
    // "MM" + stage + ".jpg"
    static std::string PhotoFile(int stage) { return "MM" + std::to_string(stage) + ".jpg"; }

    int StageCount() const { return int(stages_.size()); }
    LevelEntry<MemoStage> Stage(int s) const;
    // Everything in the list that does not fit: malformed lines, lines of no stage, stages
    // short of entries, extra entries (ignored).
    const std::vector<std::string>& Problems() const { return problems_; }
    const std::string& Name() const { return name_; }

  private:
    std::string name_;
    std::vector<LevelEntry<MemoStage>> stages_;
    std::vector<std::string> problems_;
};
