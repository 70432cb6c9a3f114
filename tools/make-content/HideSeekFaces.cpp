// PICTURES/HideSeek/Face_<member>.png: the faces hidden around the hide-and-seek circle. A round
// badge like the avatars, winking (the member is playing), on a starry night tint with a gold
// rim, so the faces read well on the circle's dark slots; transparent outside the disc.

#include <stdexcept>
#include <string>

#include "tools/make-content/Canvas.h"
#include "tools/make-content/ContentTables.h"
#include "tools/make-content/FacePainter.h"
#include "tools/make-content/Generators.h"
#include "tools/make-content/JobOutput.h"
#include "tools/make-content/Rng.h"

namespace makecontent {

namespace {

constexpr int kSize = 256;

void PaintFace(Canvas& canvas, const MemberRow& member, int index, Rng& rng) {
    const Colour colour = Colour::Hex(member.colour);
    const float c = kSize * 0.5f;
    Canvas layer(kSize, kSize);
    layer.RadialGradient(c, c * 0.7f, kSize * 0.7f, colour.Lighter(0.35f),
                         Colour::Hex(0x2B2160).Lighter(-0.1f));
    for (int i = 0; i < 9; ++i)
        layer.Circle(rng.Realf(12, kSize - 12), rng.Realf(8, kSize * 0.45f), rng.Realf(1.5f, 3.5f),
                     Colour{1, 1, 1, 0.55f});
    FacePainter::Paint(layer, FacePainter::LookOf(index, member.colour), c, c * 0.95f,
                       kSize * 0.48f, 2);
    Canvas disc(kSize, kSize);
    disc.Circle(c, c, c - 6, Colour{1, 1, 1, 1});
    canvas.Composite(layer, disc);
    canvas.Ring(c, c, c - 6, 8, Colour::Hex(0xFFC845));
    canvas.Ring(c, c, c - 2, 3, colour.Lighter(-0.35f));
}

}  // namespace

void AddHideSeekJobs(const ContentTables& tables, JobList& jobs) {
    for (int i = 0; i < static_cast<int>(tables.members.size()); ++i) {
        jobs.push_back(
            {"hideseek", i, 1.0, [i](const JobContext& context, JobOutput& output) {
                 Canvas canvas(kSize, kSize);
                 Rng rng = Rng::For(context.seed, "hideseek", static_cast<uint64_t>(i));
                 PaintFace(canvas, context.tables->members[static_cast<size_t>(i)], i, rng);
                 const std::string name = "PICTURES/HideSeek/Face_" + std::to_string(i) + ".png";
                 if (!canvas.SavePng(output.Prepare(name)))
                     throw std::runtime_error("cannot save " + name);
             }});
    }
}

}  // namespace makecontent
