#pragma once

#include <string>

namespace makecontent {

class Canvas;
class Rng;
struct ContentTables;

// A 16:9 still with a member in front of a night or sunset scene and a caption, as used for
// music-video thumbnails (with a play sign) and news pictures.
void PaintSceneStill(Canvas& canvas, const ContentTables& tables, int member,
                     const std::string& caption, const std::string& badge, bool video, Rng& rng);

}  // namespace makecontent
