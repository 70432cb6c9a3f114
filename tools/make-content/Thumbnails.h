#pragma once

#include <string>

namespace makecontent {

class Canvas;
class Rng;
struct ContentTables;

// A 16:9 still with a member in front of a night or sunset scene and a caption, as used for
// music-video thumbnails (with a play sign) and news pictures; `letterbox` adds the black bars
// of a film frame at the top and bottom.
void PaintSceneStill(Canvas& canvas, const ContentTables& tables, int member,
                     const std::string& caption, const std::string& badge, bool video, Rng& rng,
                     bool letterbox = true);

}  // namespace makecontent
