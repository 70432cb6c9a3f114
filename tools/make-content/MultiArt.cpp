// Pieces of the two-player games under PICTURES/, white so that each scene tints them: the
// block that hides the MV duel's still (a film frame with its perforations and a play sign)
// and the round race button of the window race (a glossy push button).

#include <stdexcept>
#include <string>

#include "tools/make-content/Canvas.h"
#include "tools/make-content/ContentTables.h"
#include "tools/make-content/Generators.h"
#include "tools/make-content/JobOutput.h"
#include "tools/make-content/Shapes.h"

namespace makecontent {

namespace {

void Save(const Canvas& canvas, JobOutput& output, const std::string& name) {
    if (!canvas.SavePng(output.Prepare(name))) throw std::runtime_error("cannot save " + name);
}

// 232 x 216: two pixels per unit of the block it covers.
void PaintBlock(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height()), m = 4, r = 20;
    // Opaque to the edge: next to each other the blocks leave no chink of the still.
    c.Clear(Colour{0.52f, 0.52f, 0.62f, 1});
    c.RoundedRectGradient(m, m, w - 2 * m, h - 2 * m, r, Colour{1, 1, 1, 1},
                          Colour{0.80f, 0.80f, 0.86f, 1});
    // The film's perforations along the top and bottom edges.
    const int holes = 7;
    const float step = (w - 2 * m - 24) / holes;
    for (int i = 0; i < holes; ++i) {
        const float x = m + 12 + step * (float(i) + 0.5f) - 7;
        for (float y : {m + 9, h - m - 9 - 12})
            c.RoundedRect(x, y, 14, 12, 3, Colour{0.45f, 0.45f, 0.55f, 0.55f});
    }
    // The frame between them, and a play sign in its middle.
    c.RoundedRect(m + 14, m + 30, w - 2 * m - 28, h - 2 * m - 60, 10,
                  Colour{0.62f, 0.62f, 0.72f, 0.35f});
    c.Ring(w / 2, h / 2, 34, 5, Colour{1, 1, 1, 0.85f});
    shapes::Play(c, w / 2 + 3, h / 2, 34, Colour{1, 1, 1, 0.9f});
    c.Glow(w * 0.3f, h * 0.28f, w * 0.35f, Colour{1, 1, 1, 0.18f});
}

// 256 x 256: a round button with a rim, a soft dome and a highlight.
void PaintBuzzer(Canvas& c) {
    const float s = float(c.Width()), cx = s / 2, cy = s / 2;
    c.Circle(cx, cy + 6, s * 0.47f, Colour{0.35f, 0.35f, 0.42f, 0.55f});  // its shadow
    c.Circle(cx, cy, s * 0.46f, Colour{0.72f, 0.72f, 0.78f, 1});          // the rim
    // The dome: rings from its edge inwards, lighter towards the upper middle.
    const Colour edge{0.84f, 0.84f, 0.9f, 1}, top{1, 1, 1, 1};
    for (int i = 0; i <= 24; ++i) {
        const float t = float(i) / 24;
        c.Circle(cx, cy - s * 0.06f * t, s * 0.40f * (1 - 0.85f * t), edge.Mix(top, t));
    }
    c.Ring(cx, cy, s * 0.40f, 4, Colour{1, 1, 1, 0.7f});
    c.Ellipse(cx - s * 0.1f, cy - s * 0.2f, s * 0.2f, s * 0.09f, Colour{1, 1, 1, 0.55f}, -20);
}

}  // namespace

void AddMultiArtJobs(const ContentTables&, JobList& jobs) {
    jobs.push_back({"multi", 0, 0.5, [](const JobContext&, JobOutput& output) {
                        Canvas canvas(232, 216);
                        PaintBlock(canvas);
                        Save(canvas, output, "PICTURES/Multi_Block.png");
                    }});
    jobs.push_back({"multi", 1, 0.5, [](const JobContext&, JobOutput& output) {
                        Canvas canvas(256, 256);
                        PaintBuzzer(canvas);
                        Save(canvas, output, "PICTURES/Multi_Buzzer.png");
                    }});
}

}  // namespace makecontent
