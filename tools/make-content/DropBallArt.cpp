// The drop-ball challenge's pictures, PICTURES/Challenge/DropBall/: a night stage behind the
// course (spotlights, a crowd of light sticks), the ball (a glossy record-pink ball with a
// note) and the magician's hat that catches it (open mouth up, a pink band and a gold star).

#include <stdexcept>
#include <string>

#include "tools/make-content/Canvas.h"
#include "tools/make-content/ContentTables.h"
#include "tools/make-content/Generators.h"
#include "tools/make-content/JobOutput.h"
#include "tools/make-content/Rng.h"
#include "tools/make-content/Shapes.h"

namespace makecontent {

namespace {

using namespace shapes;

// Paints from back to front with sizes relative to the canvas. The beams lean 12 degrees to either
// side, with a weaker upright one between them. Glow adds light, so overlapping spots become
// brighter instead of covering each other.
void Backdrop(Canvas& c, Rng& rng) {
    const float w = float(c.Width()), h = float(c.Height());
    c.LinearGradient(Colour::Hex(0x2B2160), Colour::Hex(0x100C26), 180);
    c.Beam(w * 0.2f, 0, h * 0.9f, 16, 12, Colour::Hex(0xFF5C8A, 0.10f));
    c.Beam(w * 0.8f, 0, h * 0.9f, 16, -12, Colour::Hex(0x2EC4B6, 0.10f));
    c.Beam(w * 0.5f, 0, h * 0.8f, 10, 0, Colour::Hex(0xC3A8FF, 0.08f));
    for (int i = 0; i < 50; ++i)
        c.Glow(rng.Realf(10, w - 10), rng.Realf(0, h * 0.7f), rng.Realf(2, 5),
               Colour{1, 1, 1, 0.35f});
    // The crowd's light sticks along the bottom.
    const uint32_t sticks[] = {0xFF5C8A, 0x2EC4B6, 0xFFC845, 0xC3A8FF};
    // The index modulo 4 deals the colours out evenly, while place and size are random. All sticks
    // have their centres 10 to 90 pixels above the bottom edge, below the small lights, which end
    // at 0.7 h.
    for (int i = 0; i < 26; ++i) {
        const float x = rng.Realf(0, w), y = h - rng.Realf(10, 90);
        c.Glow(x, y, rng.Realf(8, 14), Colour::Hex(sticks[i % 4], 0.55f));
    }
    c.Vignette(0.35f);
}

void Ball(Canvas& c) {
    const float s = float(c.Width()), m = s / 2;
    c.Glow(m, m, s * 0.5f, Colour::Hex(0xFF5C8A, 0.35f));
    c.Circle(m, m, s * 0.42f, Colour::Hex(0xD7265E));
    // The lighter disc is moved up and left over the dark one and leaves a shaded crescent at the
    // lower right. Its far edge is about 0.042 s + 0.37 s = 0.412 s from the middle, so it stays
    // inside the outer radius of 0.42 s.
    c.Circle(m - s * 0.03f, m - s * 0.03f, s * 0.37f, Colour::Hex(0xFF5C8A));
    Note(c, m, m + s * 0.02f, s * 0.42f, Colour::Hex(0xF4F2FF));
    // The highlight is painted last, so the gloss lies over the note as well.
    c.Ellipse(m - s * 0.16f, m - s * 0.2f, s * 0.1f, s * 0.06f, Colour{1, 1, 1, 0.55f}, -35);
}

void Hat(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height()), m = w / 2;
    const Colour body = Colour::Hex(0x3A3373), rim = Colour::Hex(0x5B5496);
    // Upside down, mouth up: the crown below, the brim at the top.
    c.RoundedRect(w * 0.14f, h * 0.2f, w * 0.72f, h * 0.72f, w * 0.08f, body);
    c.RoundedRect(w * 0.14f, h * 0.34f, w * 0.72f, h * 0.12f, 4, Colour::Hex(0xFF5C8A));
    Star(c, m, h * 0.64f, w * 0.22f, Colour::Hex(0xFFC845));
    // The brim spans 0.1 h to 0.24 h and must follow the body, whose top edge at 0.2 h it covers.
    // The dark mouth, 0.12 h to 0.22 h, then fits inside the brim.
    c.RoundedRect(w * 0.02f, h * 0.1f, w * 0.96f, h * 0.14f, h * 0.07f, rim);
    c.Ellipse(m, h * 0.17f, w * 0.4f, h * 0.05f, Colour::Hex(0x130F2E));
    c.Glow(m, h * 0.14f, w * 0.4f, Colour::Hex(0xFFC845, 0.25f));
}

void Save(const Canvas& canvas, JobOutput& output, const std::string& name) {
    if (!canvas.SavePng(output.Prepare(name))) throw std::runtime_error("cannot save " + name);
}

}  // namespace

// The folder name is captured by value because this function has returned by the time the jobs
// run. Only the backdrop uses random numbers; the ball and the hat come out the same for every
// seed.
void AddDropBallJobs(const ContentTables&, JobList& jobs) {
    const std::string dir = "PICTURES/Challenge/DropBall/";
    jobs.push_back({"dropball", 0, 2.0, [dir](const JobContext& context, JobOutput& output) {
                        Canvas canvas(450, 800);
                        Rng rng = Rng::For(context.seed, "dropball", 0);
                        Backdrop(canvas, rng);
                        Save(canvas, output, dir + "Backdrop.png");
                    }});
    jobs.push_back({"dropball", 1, 0.2, [dir](const JobContext&, JobOutput& output) {
                        Canvas canvas(128, 128);
                        Ball(canvas);
                        Save(canvas, output, dir + "Ball.png");
                    }});
    jobs.push_back({"dropball", 2, 0.3, [dir](const JobContext&, JobOutput& output) {
                        Canvas canvas(256, 208);
                        Hat(canvas);
                        Save(canvas, output, dir + "Hat.png");
                    }});
}

}  // namespace makecontent
