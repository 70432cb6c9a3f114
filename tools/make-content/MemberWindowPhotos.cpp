// The member-window photos, VYRGame/Puzzles/<photo>.jpg, from content/levels/member_window.txt:
// one member in front of a backdrop, the face centred under the window of the line and a bit
// larger than it, so the first look shows eyes, hair and accessory but never the whole face.
//
// Where the window lands: the game shows the photo over a container authored 720 units wide
// and 760 tall, the window anchored at its centre (y up). The photo is 720 x 760 pixels, one
// pixel a unit.

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "tools/make-content/Canvas.h"
#include "tools/make-content/ContentTables.h"
#include "tools/make-content/Generators.h"
#include "tools/make-content/JobOutput.h"
#include "tools/make-content/LevelLines.h"
#include "tools/make-content/MemberArt.h"
#include "tools/make-content/Rng.h"

namespace makecontent {

namespace {

constexpr int kStageCount = 108;
constexpr int kWidth = 720;
constexpr int kHeight = 760;
constexpr int kJpegQuality = 88;
// The face is this much taller than the window's smaller side.
constexpr float kFaceOverWindow = 1.35f;

struct WindowLine {
    int member = 0;
    std::string photo;
    float x = 0, y = 0, w = 0, h = 0;
};

int MemberOf(const std::string& name, const ContentTables& t, const std::string& where) {
    auto upper = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    for (size_t i = 0; i < t.members.size(); ++i)
        if (upper(t.members[i].name) == upper(name)) return static_cast<int>(i);
    throw std::runtime_error(where + ": no member named " + name);
}

WindowLine ReadWindow(const std::filesystem::path& file, int stage, const ContentTables& t) {
    const std::string where = LevelWhere(file, stage);
    const auto f = SplitExact(LevelLine(file, stage), "_");
    if (f.size() != 7) throw std::runtime_error(where + ": expected 7 fields");
    return {MemberOf(f[0], t, where), f[1],
            LevelNumber(f[2], where), LevelNumber(f[3], where),
            LevelNumber(f[4], where), LevelNumber(f[5], where)};
}

}  // namespace

void AddMemberWindowJobs(const ContentTables&, JobList& jobs) {
    for (int s = 0; s < kStageCount; ++s) {
        jobs.push_back({"memberwindow", s, 1.0, [s](const JobContext& context, JobOutput& output) {
                            const ContentTables& t = *context.tables;
                            const WindowLine line =
                                ReadWindow(context.tablesDir / "levels/member_window.txt", s, t);
                            Canvas c(kWidth, kHeight);
                            Rng rng =
                                Rng::For(context.seed, "memberwindow", static_cast<uint64_t>(s));
                            PaintPhotoBackdrop(c, s, MemberColour(t, line.member), rng);
                            const float face = kFaceOverWindow * std::min(line.w, line.h);
                            MemberFace(c, t, line.member, kWidth / 2.0f + line.x,
                                       kHeight / 2.0f - line.y, face, s % 4);
                            c.Vignette(0.2f);
                            c.Grain(rng, 0.01f);
                            const std::string file = "VYRGame/Puzzles/" + line.photo + ".jpg";
                            if (!c.SaveJpg(output.Prepare(file), kJpegQuality))
                                throw std::runtime_error("cannot save " + file);
                        }});
    }
}

}  // namespace makecontent
