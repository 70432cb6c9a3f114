// The MV-scene stills, VYRGame/MVScene_2023/<photo>.jpg, from content/levels/mv_scene.txt: each
// still has the look of its video (the same sky, skyline and member as the video's thumbnail in
// the MV list, drawn from the same draws) without its title, plus lights of its own so that two
// stills of one video still differ. 960 x 540.

#include <stdexcept>
#include <string>

#include "tools/make-content/Canvas.h"
#include "tools/make-content/ContentTables.h"
#include "tools/make-content/Generators.h"
#include "tools/make-content/JobOutput.h"
#include "tools/make-content/LevelLines.h"
#include "tools/make-content/MemberArt.h"
#include "tools/make-content/Rng.h"
#include "tools/make-content/Thumbnails.h"

namespace makecontent {

namespace {

constexpr int kStageCount = 94;
constexpr int kWidth = 960;
constexpr int kHeight = 540;
constexpr int kJpegQuality = 88;

}  // namespace

void AddMvSceneJobs(const ContentTables&, JobList& jobs) {
    for (int s = 0; s < kStageCount; ++s) {
        jobs.push_back({"mvscene", s, 1.0, [s](const JobContext& context, JobOutput& output) {
                            const ContentTables& t = *context.tables;
                            const auto file = context.tablesDir / "levels/mv_scene.txt";
                            const std::string where = LevelWhere(file, s);
                            const auto f = SplitExact(LevelLine(file, s), "x|x");
                            if (f.size() != 2)
                                throw std::runtime_error(where + ": expected 2 fields");
                            int video = -1;
                            for (size_t i = 0; i < t.mvs.size(); ++i)
                                if (t.mvs[i].name == f[1]) video = static_cast<int>(i);
                            if (video < 0)
                                throw std::runtime_error(where + ": no music video named " + f[1]);
                            Canvas c(kWidth, kHeight);
                            // The thumbnail's own draws, so the still has the video's look.
                            Rng look = Rng::For(context.seed, "mv", static_cast<uint64_t>(video));
                            PaintSceneStill(c, t, video * 3 % 7, "", "VYR", false, look);
                            Rng rng = Rng::For(context.seed, "mvscene", static_cast<uint64_t>(s));
                            const Colour tint = MemberColour(t, video * 3 % 7).Lighter(0.4f);
                            for (int k = 0; k < 12; ++k)
                                c.Glow(rng.Realf(0, kWidth), rng.Realf(0, kHeight),
                                       rng.Realf(10, 40), tint.WithAlpha(0.35f));
                            c.Grain(rng, 0.01f);
                            const std::string name = "VYRGame/MVScene_2023/" + f[0] + ".jpg";
                            if (!c.SaveJpg(output.Prepare(name), kJpegQuality))
                                throw std::runtime_error("cannot save " + name);
                        }});
    }
}

}  // namespace makecontent
