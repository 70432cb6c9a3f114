#pragma once
// The member-window level list, one stage a line, every field separated by "_":
//   member name _ photo name _ x _ y _ width _ height _ rotation
// The window's anchored position and size are measured on an authoring container 720 units
// wide; the rotation is in degrees about the screen axis. The photo is the photo name + ".jpg",
// so the name itself cannot hold a "_".
#include <string>
#include <vector>

#include "games/puzzle/LevelEntry.h"
#include "games/puzzle/LevelList.h"

struct EnlStage {
    std::string member;  // as written in the list
    int memberIndex = -1;
    std::string photo;  // without extension
    float x = 0, y = 0, width = 0, height = 0, rotation = 0;
    std::string PhotoFile() const { return photo + ".jpg"; }
};

class EnlLevelList {
  public:
    static inline const std::string kSeparator = "_";
    static constexpr float kAuthoringWidth = 720;
    static inline const std::string kFile = "levels/member_window.txt";

    // members: the game's own list of the seven names, in member order; a line's name must
    // equal one of them ignoring case.
    static LevelEntry<EnlStage> ParseLine(const std::string& line,
                                          const std::vector<std::string>& members);
    static LevelList<EnlStage> Read(const std::string& text,
                                    const std::vector<std::string>& members,
                                    const std::string& name = kFile);
    // The index of name in members ignoring (ASCII) case, or -1.
    static int MemberIndex(const std::string& name, const std::vector<std::string>& members);
};
