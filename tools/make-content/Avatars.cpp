// PICTURES/Avatar_<member>.png: the member pictures the action games and the challenges show.
// A round badge in the member's colour with the member's face; transparent outside the disc.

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

constexpr int kSize = 512;

void PaintAvatar(Canvas& canvas, const MemberRow& member, int index, Rng& rng) {
    const Colour colour = Colour::Hex(member.colour);
    const float c = kSize * 0.5f;
    // Painted on its own layer, then cut to the disc so the face never spills over the rim.
    Canvas layer(kSize, kSize);
    layer.RadialGradient(c * 0.8f, c * 0.6f, kSize * 0.75f, colour.Lighter(0.45f),
                         colour.Lighter(-0.35f));
    for (int i = 0; i < 5; ++i) {
        layer.Glow(rng.Realf(0, kSize), rng.Realf(0, kSize * 0.6f), rng.Realf(40, 110),
                   Colour{1, 1, 1, 0.18f});
    }
    FacePainter::Paint(layer, FacePainter::LookOf(index, member.colour), c, c * 0.92f,
                       kSize * 0.46f, 0);

    Canvas disc(kSize, kSize);
    disc.Circle(c, c, c - 10, Colour{1, 1, 1, 1});
    canvas.Composite(layer, disc);
    canvas.Ring(c, c, c - 10, 14, colour.Lighter(0.55f));
    canvas.Ring(c, c, c - 3, 4, colour.Lighter(-0.3f));
}

}  // namespace

void AddAvatarJobs(const ContentTables& tables, JobList& jobs) {
    for (int i = 0; i < static_cast<int>(tables.members.size()); ++i) {
        jobs.push_back(
            {"avatars", i, 2.0, [i](const JobContext& context, JobOutput& output) {
                 Canvas canvas(kSize, kSize);
                 Rng rng = Rng::For(context.seed, "avatar", static_cast<uint64_t>(i));
                 PaintAvatar(canvas, context.tables->members[static_cast<size_t>(i)], i, rng);
                 const std::string name = "PICTURES/Avatar_" + std::to_string(i) + ".png";
                 if (!canvas.SavePng(output.Prepare(name)))
                     throw std::runtime_error("cannot save " + name);
             }});
    }
}

}  // namespace makecontent
