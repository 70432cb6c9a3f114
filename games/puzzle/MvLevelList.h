#pragma once
// The MV-scene level list, one stage a line: photo name x|x music video name. The option pool
// of the quiz is every distinct video name of the list, in order of first appearance.
#include <string>
#include <vector>

#include "games/puzzle/LevelEntry.h"
#include "games/puzzle/LevelList.h"

struct MvStage {
    std::string photo;  // without extension
    std::string videoName;
    std::string PhotoFile() const { return photo + ".jpg"; }
};

class MvLevelList {
  public:
    static inline const std::string libSplit = "x|x";
    static inline const std::string kFile = "levels/mv_scene.txt";

    static LevelEntry<MvStage> ParseLine(const std::string& line);
    static LevelList<MvStage> Read(const std::string& text, const std::string& name = kFile);
    // Distinct video names (exact comparison) of the stages that could be read, in list order.
    static std::vector<std::string> VideoNames(const LevelList<MvStage>& list);
};
