#pragma once
// The spot-the-difference level list, one stage a line:
//   base name _LVL_ spot _spots_ spot _spots_ spot _LVL_ information text _LVL_ link
// where a spot is x _ y _com_ width _ height: the anchored position, then the size, of the
// difference's tap area on an authoring container 620 units wide (stages 0 to 14; the later
// stages were authored at display size and are used unscaled).
#include <array>
#include <string>

#include "games/puzzle/LevelEntry.h"
#include "games/puzzle/LevelList.h"

struct DiffSpot {
    float x = 0, y = 0, width = 0, height = 0;
};

struct DiffStage {
    std::string baseName;  // the two photos are baseName + "a.jpg" and baseName + "b.jpg"
    std::array<DiffSpot, 3> spots;
    std::string info;  // about the photo, in English
    std::string link;  // a video page about the photo; may start with the fan-site placeholder
};

class DiffLevelList {
  public:
    static inline const std::string _SplitBetweenLevel = "_LVL_";
    static inline const std::string _SplitBetweenSpots = "_spots_";
    static inline const std::string _SplitBetweenComponent = "_com_";
    static inline const std::string _SplitBetweenNumbers = "_";
    static inline const std::string _FilePrefix = "DIF";  // what the authoring aid names photos
    static inline const std::array<std::string, 2> _FileSuffix = {"a.jpg", "b.jpg"};
    static constexpr int kSpotCount = 3;
    static constexpr float _EditedWidthOldPuzzle = 620;
    static constexpr int kFirstUnscaledStage = 15;
    static inline const std::string kFile = "levels/diff.txt";

    static LevelEntry<DiffStage> ParseLine(const std::string& line);
    static LevelList<DiffStage> Read(const std::string& text, const std::string& name = kFile);
    // A spot as the list writes it: "x_y_com_width_height".
    static LevelEntry<DiffSpot> ParseSpot(const std::string& text);
    // The inverse of ParseLine (the authoring aid writes the first two fields this way).
    static std::string FormatLine(const DiffStage& stage);
    static std::string FormatSpots(const std::array<DiffSpot, 3>& spots);

    // Container width / 620 below stage 15, else 1.
    static float Scale(int stage, float containerWidth);
    static std::string PhotoFile(const DiffStage& stage, int photo);
};
