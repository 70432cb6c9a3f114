// Thumbnails of the music videos, at the fan-site paths the MV list names (SITE/mv/...), so that
// with the site prefix pointed at the content root the voting tournament works offline.

#include <stdexcept>
#include <string>

#include "tools/make-content/Canvas.h"
#include "tools/make-content/ContentTables.h"
#include "tools/make-content/Generators.h"
#include "tools/make-content/JobOutput.h"
#include "tools/make-content/Rng.h"
#include "tools/make-content/Thumbnails.h"

namespace makecontent {

void AddMvThumbnailJobs(const ContentTables& tables, JobList& jobs) {
    for (int i = 0; i < static_cast<int>(tables.mvs.size()); ++i) {
        if (SiteFileFor(tables.mvs[static_cast<size_t>(i)].thumbnail).empty()) continue;
        jobs.push_back({"mv", i, 1.0, [i](const JobContext& context, JobOutput& output) {
                            const MvRow& mv = context.tables->mvs[static_cast<size_t>(i)];
                            Canvas canvas(480, 270);
                            Rng rng = Rng::For(context.seed, "mv", static_cast<uint64_t>(i));
                            PaintSceneStill(canvas, *context.tables, i * 3 % 7, mv.name, "MV", true,
                                            rng);
                            const std::string file = SiteFileFor(mv.thumbnail);
                            if (!canvas.SaveJpg(output.Prepare(file), 85))
                                throw std::runtime_error("cannot save " + file);
                        }});
    }
}

}  // namespace makecontent
