#pragma once
// The name-tag level list, one stage a line:
//   photo file _PZZ_ cover _COVER_ cover ...
// where a cover is member _INF_ x _ y _RECT_ width _ height: the member (0 to 6) whose face it
// hides, then its anchored position and size on an authoring container 620 units wide. The
// photo file is written with its extension.
#include <string>
#include <vector>

#include "games/puzzle/LevelEntry.h"
#include "games/puzzle/LevelList.h"

struct TagCover {
    int member = 0;
    float x = 0, y = 0, width = 0, height = 0;
};

struct TagStage {
    std::string photoFile;
    std::vector<TagCover> covers;
};

class TagLevelList {
  public:
    static inline const std::string _SplitPuzzle = "_PZZ_";
    static inline const std::string _SplitCover = "_COVER_";
    static inline const std::string _SplitInfo = "_INF_";
    static inline const std::string _SplitRectFactor = "_RECT_";
    static inline const std::string _SplitNumber = "_";
    static constexpr float kAuthoringWidth = 620;
    // One tag per member: a stage can hide at most seven faces, each once.
    static constexpr int kMaxCovers = 7;
    static inline const std::string kFile = "levels/name_tag.txt";

    static LevelEntry<TagStage> ParseLine(const std::string& line);
    static LevelList<TagStage> Read(const std::string& text, const std::string& name = kFile);
};
