// The name-tag photos, VYRGame/NameTag/<photo file>, from content/levels/name_tag.txt: the
// members of each line side by side in front of a backdrop, each face exactly under its cover,
// so that once the covers are gone every tag is seen on the right face. Under a cover only the
// clothes in the member's colour and a little hair show: the clue the player tags by.
//
// Where the covers land: the game shows the photo over a container authored 620 units wide and
// 400 tall, the covers anchored at its centre (y up). The photo is 930 x 600, 1.5 pixels a unit.

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/make-content/Canvas.h"
#include "tools/make-content/ContentTables.h"
#include "tools/make-content/Generators.h"
#include "tools/make-content/JobOutput.h"
#include "tools/make-content/LevelLines.h"
#include "tools/make-content/MemberArt.h"
#include "tools/make-content/Rng.h"

namespace makecontent {

namespace {

constexpr int kStageCount = 39;
constexpr int kWidth = 930;
constexpr int kHeight = 600;
constexpr float kPixelsPerUnit = 1.5f;
constexpr int kJpegQuality = 88;
// The face fills this much of its cover's height; the shoulders reach below it.
constexpr float kFaceInCover = 0.8f;

struct CoverBox {
    int member = 0;
    float cx = 0, cy = 0, w = 0, h = 0;  // pixels, y down
};

struct TagLine {
    std::string photo;
    std::vector<CoverBox> covers;
};

TagLine ReadTags(const std::filesystem::path& file, int stage, int members) {
    const std::string where = LevelWhere(file, stage);
    const auto parts = SplitExact(LevelLine(file, stage), "_PZZ_");
    if (parts.size() != 2) throw std::runtime_error(where + ": expected photo _PZZ_ covers");
    TagLine line{parts[0], {}};
    for (const auto& cover : SplitExact(parts[1], "_COVER_")) {
        const auto info = SplitExact(cover, "_INF_");
        if (info.size() != 2) throw std::runtime_error(where + ": bad cover " + cover);
        const auto rect = SplitExact(info[1], "_RECT_");
        if (rect.size() != 2) throw std::runtime_error(where + ": bad cover " + cover);
        const auto pos = SplitExact(rect[0], "_"), size = SplitExact(rect[1], "_");
        if (pos.size() != 2 || size.size() != 2)
            throw std::runtime_error(where + ": bad cover " + cover);
        const int member = static_cast<int>(LevelNumber(info[0], where));
        if (member < 0 || member >= members)
            throw std::runtime_error(where + ": no member " + info[0]);
        CoverBox box{member, kWidth / 2.0f + kPixelsPerUnit * LevelNumber(pos[0], where),
                     kHeight / 2.0f - kPixelsPerUnit * LevelNumber(pos[1], where),
                     kPixelsPerUnit * LevelNumber(size[0], where),
                     kPixelsPerUnit * LevelNumber(size[1], where)};
        line.covers.push_back(box);
    }
    return line;
}

}  // namespace

void AddNameTagJobs(const ContentTables&, JobList& jobs) {
    for (int s = 0; s < kStageCount; ++s) {
        jobs.push_back({"nametag", s, 1.5, [s](const JobContext& context, JobOutput& output) {
                            const ContentTables& t = *context.tables;
                            const TagLine line = ReadTags(context.tablesDir / "levels/name_tag.txt",
                                                          s, static_cast<int>(t.members.size()));
                            Canvas c(kWidth, kHeight);
                            Rng rng = Rng::For(context.seed, "nametag", static_cast<uint64_t>(s));
                            PaintPhotoBackdrop(c, s + 1, MemberColour(t, line.covers[0].member),
                                               rng);
                            for (size_t k = 0; k < line.covers.size(); ++k) {
                                const CoverBox& b = line.covers[k];
                                MemberFace(c, t, b.member, b.cx, b.cy, kFaceInCover * b.h,
                                           static_cast<int>((s + k) % 4));
                            }
                            c.Vignette(0.2f);
                            c.Grain(rng, 0.01f);
                            const std::string file = "VYRGame/NameTag/" + line.photo;
                            if (!c.SaveJpg(output.Prepare(file), kJpegQuality))
                                throw std::runtime_error("cannot save " + file);
                        }});
    }
}

}  // namespace makecontent
