// Scenery, obstacles and characters of the action games under ACTION/<Game>/: each game's
// backdrop (a night concert scene in the home menu's purple, drawn behind the play) and its
// own pieces. Pieces meant to be tinted in the scene are painted light.

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/make-content/Canvas.h"
#include "tools/make-content/Generators.h"
#include "tools/make-content/JobOutput.h"
#include "tools/make-content/Rng.h"
#include "tools/make-content/Shapes.h"

namespace makecontent {

namespace {

using namespace shapes;

constexpr float kPi = 3.14159265f;
// The app's backdrop gradient: the scenes draw it wider than these pictures, so the pictures
// start from the same colours and keep their lights away from the side edges.
const Colour kNightTop = Colour::Hex(0x2B2160);
const Colour kNightBottom = Colour::Hex(0x130F2E);
constexpr int kBackdropW = 450, kBackdropH = 800;

void Save(const Canvas& canvas, JobOutput& output, const std::string& name) {
    if (!canvas.SavePng(output.Prepare(name))) throw std::runtime_error("cannot save " + name);
}

// The shared night sky: the app's gradient, faint stars and soft coloured lights.
void NightSky(Canvas& c, Rng& rng, Colour lightA, Colour lightB) {
    const float w = float(c.Width()), h = float(c.Height());
    c.LinearGradient(kNightTop, kNightBottom, 180);
    for (int i = 0; i < 70; ++i)
        c.Circle(rng.Realf(20, w - 20), rng.Realf(0, h), rng.Realf(0.6f, 1.6f),
                 Colour{1, 1, 1, rng.Realf(0.15f, 0.5f)});
    for (int i = 0; i < 5; ++i) {
        const Colour l = (i % 2 ? lightA : lightB).WithAlpha(rng.Realf(0.08f, 0.16f));
        c.Glow(rng.Realf(w * 0.25f, w * 0.75f), rng.Realf(h * 0.1f, h * 0.9f), rng.Realf(80, 150),
               l);
    }
}

// --- ZicZag: a stage at night, crossed by spotlights; lit floor tiles. ------------------------
void ZicZagBackdrop(Canvas& c, Rng& rng) {
    const float w = float(c.Width()), h = float(c.Height());
    NightSky(c, rng, Colour::Hex(0xFF5C8A), Colour::Hex(0x2EC4B6));
    const Colour beams[] = {Colour::Hex(0xFF5C8A), Colour::Hex(0x2EC4B6), Colour::Hex(0xFFC845)};
    for (int k = 0; k < 5; ++k)
        c.Beam(w * (0.18f + 0.16f * float(k)), -10, h * 1.05f, rng.Realf(7, 11), rng.Realf(-24, 24),
               beams[k % 3].WithAlpha(0.07f));
    // Stage lamps along the top.
    for (int k = 0; k < 6; ++k) {
        const float x = w * (0.17f + 0.132f * float(k));
        c.Circle(x, 16, 7, Colour::Hex(0x0B0920));
        c.Glow(x, 18, 26, beams[k % 3].WithAlpha(0.45f));
    }
    // Sparkles rising like confetti.
    for (int i = 0; i < 26; ++i) {
        const float x = rng.Realf(40, w - 40), y = rng.Realf(40, h - 40);
        Star(c, x, y, rng.Realf(6, 12), beams[i % 3].WithAlpha(rng.Realf(0.25f, 0.5f)));
    }
}

void ZicZagBlock(Canvas& c) {
    const float s = float(c.Width());
    c.RoundedRectGradient(4, 4, s - 8, s - 8, 22, Colour{1, 1, 1, 1}, Colour::Hex(0xC9C2F0));
    c.Ring(s / 2, s / 2, s * 0.36f, 3, Colour{1, 1, 1, 0.55f});
    c.RoundedRect(14, 12, s - 28, 10, 5, Colour{1, 1, 1, 0.7f});  // highlight
    c.Glow(s * 0.32f, s * 0.3f, s * 0.4f, Colour{1, 1, 1, 0.35f});
    Note(c, s / 2, s / 2 + 2, s * 0.36f, Colour::Hex(0x8C7FD6).WithAlpha(0.45f));
}

struct Picture {
    const char* path;
    int width, height;
    double cost;
    std::function<void(Canvas&, Rng&)> paint;
};

std::vector<Picture> Pictures() {
    return {
        {"ACTION/ZicZag/Backdrop.png", kBackdropW, kBackdropH, 2.0, ZicZagBackdrop},
        {"ACTION/ZicZag/Block.png", 128, 128, 0.3, [](Canvas& c, Rng&) { ZicZagBlock(c); }},
    };
}

}  // namespace

void AddActionArtJobs(const ContentTables&, JobList& jobs) {
    int index = 0;
    for (const Picture& p : Pictures()) {
        jobs.push_back(
            {"action", index, p.cost, [p, index](const JobContext& context, JobOutput& output) {
                 Canvas canvas(p.width, p.height);
                 Rng rng = Rng::For(context.seed, "action", uint64_t(index));
                 p.paint(canvas, rng);
                 Save(canvas, output, p.path);
             }});
        ++index;
    }
}

}  // namespace makecontent
