// Scenery, obstacles and characters of the action games under ACTION/<Game>/: each game's
// backdrop (a night concert scene in the home menu's purple, drawn behind the play) and its
// own pieces. Pieces meant to be tinted in the scene are painted light.

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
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

// --- Lane: two runways of a concert stage, and speaker amps in the way. ---------------------
// A road section is 6.4 x 2.55 world units at 80 pixels a unit; the sections repeat upwards,
// so everything on them is laid out to meet the next section seamlessly.
void LaneRoad(Canvas& c) {
    const float h = float(c.Height());
    const auto px = [](float x) { return (x + 3.2f) * 80; };
    const Colour edge[] = {Colour::Hex(0xFF5C8A), Colour::Hex(0x2EC4B6)};
    for (int side = 0; side < 2; ++side) {
        const float centre = side == 0 ? -1.15f : 1.15f;
        const float x0 = px(centre - 1.1f), x1 = px(centre + 1.1f);
        c.RoundedRect(x0 - 6, -4, x1 - x0 + 12, h + 8, 0, Colour::Hex(0x0D0A24, 0.9f));
        c.RoundedRectGradient(x0, -4, x1 - x0, h + 8, 0, Colour::Hex(0x3A2F7A),
                              Colour::Hex(0x2A2160));
        // Lane lines: a dash between the lanes, glowing strips at the runway's edges.
        c.RoundedRect(px(centre) - 3, h * 0.25f, 6, h * 0.5f, 3, Colour{1, 1, 1, 0.35f});
        for (float x : {x0 + 4, x1 - 4}) {
            c.RoundedRect(x - 3, -4, 6, h + 8, 0, edge[side].WithAlpha(0.85f));
            c.Glow(x, h * 0.5f, 26, edge[side].WithAlpha(0.35f));
            c.Circle(x, h * 0.5f, 6, Colour{1, 1, 1, 0.9f});
        }
        // Stage-floor seams across the runway.
        c.Line(x0, h * 0.02f, x1, h * 0.02f, 2, Colour{0, 0, 0, 0.25f});
    }
    // Golden dots down the middle between the runways.
    for (float y : {h * 0.25f, h * 0.75f}) c.Circle(px(0), y, 5, Colour::Hex(0xFFC845, 0.8f));
}

void LaneObstacle(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height());
    c.RoundedRect(6, 10, w - 12, h - 12, 12, Colour{0, 0, 0, 0.35f});  // shadow
    c.RoundedRectGradient(6, 4, w - 12, h - 12, 12, Colour::Hex(0x4B4370), Colour::Hex(0x1C1838));
    c.RoundedRect(6, 4, w - 12, 8, 4, Colour{1, 1, 1, 0.18f});
    for (float x : {w * 0.3f, w * 0.7f}) {
        const float y = h * 0.52f, r = h * 0.28f;
        c.Circle(x, y, r, Colour::Hex(0x0E0C1F));
        c.Ring(x, y, r, 3, Colour::Hex(0xFFC845, 0.9f));
        c.Circle(x, y, r * 0.45f, Colour::Hex(0x3A3373));
        c.Circle(x - r * 0.15f, y - r * 0.15f, r * 0.15f, Colour{1, 1, 1, 0.5f});
    }
    c.Circle(w * 0.5f, h * 0.2f, 3, Colour::Hex(0xFF5C8A));  // power light
}

// --- Fly: a moonlit sky with drifting clouds; domed turrets, missiles, direction arrows. ------
void FlyBackdrop(Canvas& c, Rng& rng) {
    const float w = float(c.Width()), h = float(c.Height());
    NightSky(c, rng, Colour::Hex(0x9B7BFF), Colour::Hex(0xFF8A3D));
    c.Glow(w * 0.68f, h * 0.2f, 120, Colour::Hex(0xFFE7A8, 0.25f));
    c.Circle(w * 0.68f, h * 0.2f, 34, Colour::Hex(0xFFF1C9));
    c.Circle(w * 0.68f + 12, h * 0.2f - 6, 30, kNightTop.Mix(Colour::Hex(0xFFF1C9), 0.25f));
    for (int i = 0; i < 7; ++i) {
        const float x = rng.Realf(w * 0.2f, w * 0.8f), y = rng.Realf(h * 0.3f, h * 0.95f);
        const float s = rng.Realf(26, 46);
        const Colour cloud = Colour::Hex(0x6B5FB8, rng.Realf(0.18f, 0.3f));
        c.Ellipse(x, y, s * 1.6f, s * 0.5f, cloud);
        c.Circle(x - s * 0.5f, y - s * 0.25f, s * 0.55f, cloud);
        c.Circle(x + s * 0.35f, y - s * 0.35f, s * 0.7f, cloud);
    }
}

void FlyTurret(Canvas& c) {
    const float s = float(c.Width()), m = s / 2;
    c.Glow(m, m, s * 0.5f, Colour::Hex(0xFF5C8A, 0.3f));
    // The barrel points up: the turret turns to aim.
    c.RoundedRect(m - s * 0.09f, s * 0.06f, s * 0.18f, s * 0.5f, s * 0.06f, Colour::Hex(0x2A2452));
    c.RoundedRect(m - s * 0.07f, s * 0.08f, s * 0.05f, s * 0.44f, s * 0.02f,
                  Colour{1, 1, 1, 0.25f});
    c.RoundedRect(m - s * 0.12f, s * 0.04f, s * 0.24f, s * 0.08f, s * 0.03f, Colour::Hex(0xFF5C8A));
    c.Circle(m, m + s * 0.06f, s * 0.3f, Colour::Hex(0x1C1838));
    c.Circle(m, m + s * 0.04f, s * 0.28f, Colour::Hex(0x4B4370));
    c.Glow(m - s * 0.08f, m - s * 0.04f, s * 0.18f, Colour{1, 1, 1, 0.3f});
    c.Ring(m, m + s * 0.04f, s * 0.28f, 3, Colour::Hex(0xFF5C8A, 0.9f));
    Star(c, m, m + s * 0.06f, s * 0.2f, Colour::Hex(0xFFC845));
}

void FlyMissile(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height()), m = w / 2;
    c.Glow(m, h * 0.86f, w * 0.5f, Colour::Hex(0xFF8A3D, 0.7f));  // exhaust
    c.Polygon({{m - w * 0.22f, h * 0.78f}, {m + w * 0.22f, h * 0.78f}, {m, h * 0.99f}},
              Colour::Hex(0xFFC845));
    c.RoundedRect(m - w * 0.2f, h * 0.2f, w * 0.4f, h * 0.6f, w * 0.12f, Colour{1, 1, 1, 1});
    c.Polygon({{m - w * 0.2f, h * 0.24f}, {m + w * 0.2f, h * 0.24f}, {m, h * 0.02f}},
              Colour::Hex(0xFF5C8A));
    for (float side : {-1.0f, 1.0f})
        c.Polygon({{m + side * w * 0.2f, h * 0.58f},
                   {m + side * w * 0.42f, h * 0.8f},
                   {m + side * w * 0.2f, h * 0.78f}},
                  Colour::Hex(0xFF5C8A));
    c.Circle(m, h * 0.42f, w * 0.09f, Colour::Hex(0x2EC4B6));
}

// --- Planet: deep space with a nebula; a ringed planet (light, to be tinted), its pointer and
// the skull mark of a deadly planet. ---------------------------------------------------------
void PlanetBackdrop(Canvas& c, Rng& rng) {
    const float w = float(c.Width()), h = float(c.Height());
    NightSky(c, rng, Colour::Hex(0x2EC4B6), Colour::Hex(0xC06BFF));
    for (int i = 0; i < 40; ++i)
        c.Glow(rng.Realf(30, w - 30), rng.Realf(0, h), rng.Realf(3, 7), Colour{1, 1, 1, 0.5f});
    c.Glow(w * 0.3f, h * 0.65f, 160, Colour::Hex(0xFF5C8A, 0.12f));
    c.Glow(w * 0.7f, h * 0.35f, 140, Colour::Hex(0x2EC4B6, 0.1f));
}

void PlanetBody(Canvas& c) {
    const float s = float(c.Width()), m = s / 2;
    c.Glow(m, m, s * 0.5f, Colour{1, 1, 1, 0.25f});
    c.Circle(m, m, s * 0.36f, Colour::Hex(0xD9D3F5));
    c.Circle(m + s * 0.05f, m + s * 0.05f, s * 0.33f, Colour::Hex(0xBDB5E8));
    c.Circle(m - s * 0.06f, m - s * 0.06f, s * 0.26f, Colour{1, 1, 1, 1});
    for (int i = 0; i < 3; ++i)  // craters
        c.Circle(m + s * (0.14f - 0.12f * float(i)), m + s * (-0.1f + 0.13f * float(i)),
                 s * (0.05f + 0.015f * float(i)), Colour::Hex(0xA79FD6, 0.8f));
    Polyline(c, Arc(m, m, s * 0.48f, s * 0.12f, 0, 180, 24), s * 0.035f, Colour{1, 1, 1, 0.9f});
}

void PlanetPointer(Canvas& c) {
    const float s = float(c.Width());
    c.Glow(s / 2, s / 2, s * 0.5f, Colour{1, 1, 1, 0.3f});
    c.Polygon(
        {{s * 0.5f, s * 0.08f}, {s * 0.9f, s * 0.8f}, {s * 0.5f, s * 0.62f}, {s * 0.1f, s * 0.8f}},
        Colour{1, 1, 1, 1});
}

void PlanetSkull(Canvas& c) {
    const float s = float(c.Width()), m = s / 2;
    const Colour bone = Colour::Hex(0xF4F2FF), dark = Colour::Hex(0x1C1838);
    c.Circle(m, m - s * 0.06f, s * 0.34f, bone);
    c.RoundedRect(m - s * 0.2f, m + s * 0.14f, s * 0.4f, s * 0.22f, s * 0.05f, bone);
    for (float x : {-0.14f, 0.14f}) c.Circle(m + s * x, m - s * 0.06f, s * 0.1f, dark);
    c.Polygon({{m, m + s * 0.04f}, {m - s * 0.05f, m + s * 0.13f}, {m + s * 0.05f, m + s * 0.13f}},
              dark);
    for (float x : {-0.1f, 0.0f, 0.1f})
        c.Line(m + s * x, m + s * 0.22f, m + s * x, m + s * 0.34f, s * 0.025f, dark);
}

// --- Jumpy: a city at night under searchlights; stage-truss tiles and speaker blocks (light,
// to be tinted by the group's colour). ---------------------------------------------------------
void JumpyBackdrop(Canvas& c, Rng& rng) {
    const float w = float(c.Width()), h = float(c.Height());
    NightSky(c, rng, Colour::Hex(0xFFC845), Colour::Hex(0x7FD8FF));
    // Searchlights sweeping up from the city.
    const Colour beams[] = {Colour::Hex(0xFFC845), Colour::Hex(0x7FD8FF), Colour::Hex(0xFF5C8A)};
    for (int k = 0; k < 4; ++k)
        c.Beam(w * (0.2f + 0.2f * float(k)), h * 1.02f, h * 0.9f, rng.Realf(6, 9),
               180 + rng.Realf(-22, 22), beams[k % 3].WithAlpha(0.07f));
    // The skyline: towers with lit windows, darker towards the front.
    for (int row = 0; row < 2; ++row) {
        const Colour tower = row == 0 ? Colour::Hex(0x231B52) : Colour::Hex(0x140F33);
        float x = -10;
        while (x < w + 10) {
            const float tw = rng.Realf(36, 70), th = rng.Realf(90, 230) - float(row) * 50;
            const float top = h - th;
            c.RoundedRect(x, top, tw, th + 4, 3, tower);
            for (float wy = top + 10; wy < h - 12; wy += 16)
                for (float wx = x + 7; wx < x + tw - 9; wx += 12)
                    if (rng.Realf(0, 1) < 0.35f)
                        c.RoundedRect(
                            wx, wy, 5, 7, 1,
                            Colour::Hex(0xFFE7A8, rng.Realf(0.25f, 0.7f - 0.2f * float(row))));
            x += tw + rng.Realf(2, 10);
        }
    }
    c.Glow(w * 0.5f, h * 1.02f, w * 0.6f, Colour::Hex(0xFF5C8A, 0.15f));
    // Notes floating up between the towers.
    for (int i = 0; i < 9; ++i)
        Note(c, rng.Realf(40, w - 40), rng.Realf(h * 0.1f, h * 0.7f), rng.Realf(14, 22),
             beams[i % 3].WithAlpha(rng.Realf(0.18f, 0.32f)));
}

void JumpyTruss(Canvas& c) {
    const float s = float(c.Width());
    const Colour metal{1, 1, 1, 1}, shade = Colour::Hex(0xB9B0E6);
    c.RoundedRect(1, 1, s - 2, s - 2, 6, Colour::Hex(0x1C1838, 0.55f));
    // Top and bottom chords with the cross braces of a truss.
    c.RoundedRect(2, 4, s - 4, s * 0.16f, 4, metal);
    c.RoundedRect(2, s * 0.8f, s - 4, s * 0.16f, 4, shade);
    c.Line(s * 0.12f, s * 0.2f, s * 0.88f, s * 0.8f, s * 0.08f, metal);
    c.Line(s * 0.12f, s * 0.8f, s * 0.88f, s * 0.2f, s * 0.08f, shade);
    // A stage lamp in the middle.
    c.Glow(s / 2, s / 2, s * 0.34f, Colour{1, 1, 1, 0.45f});
    c.Circle(s / 2, s / 2, s * 0.13f, Colour::Hex(0xFFF6D8));
}

void JumpyBlock(Canvas& c) {
    const float s = float(c.Width()), m = s / 2;
    c.RoundedRectGradient(4, 4, s - 8, s - 8, 14, Colour{1, 1, 1, 1}, Colour::Hex(0xC9C2F0));
    c.RoundedRect(10, 10, s - 20, 8, 4, Colour{1, 1, 1, 0.7f});  // highlight
    // Two speaker cones.
    for (float y : {s * 0.34f, s * 0.7f}) {
        const float r = s * (y < m ? 0.13f : 0.2f);
        c.Circle(m, y, r + 4, Colour::Hex(0x2A2452, 0.9f));
        c.Circle(m, y, r, Colour::Hex(0x4B4370));
        c.Ring(m, y, r, 2.5f, Colour{1, 1, 1, 0.6f});
        c.Circle(m, y, r * 0.35f, Colour::Hex(0x1C1838));
    }
    for (float x : {12.0f, s - 12})
        for (float y : {12.0f, s - 12}) c.Circle(x, y, 3, Colour::Hex(0x8C7FD6));
}

// --- Duet: a concert hall seen from the floor, spotlights rising from the stage edge and the
// crowd's raised hands below; neon bars and speaker boxes in the way (light, to be tinted).
void DuetBackdrop(Canvas& c, Rng& rng) {
    const float w = float(c.Width()), h = float(c.Height());
    NightSky(c, rng, Colour::Hex(0xFF5C8A), Colour::Hex(0x9B7BFF));
    const Colour beams[] = {Colour::Hex(0xFF5C8A), Colour::Hex(0x2EC4B6), Colour::Hex(0x9B7BFF)};
    for (int k = 0; k < 4; ++k)
        c.Beam(w * (0.12f + 0.25f * float(k)), h + 10, h * 1.1f, rng.Realf(6, 9),
               180 + (k < 2 ? -1.0f : 1.0f) * rng.Realf(8, 20), beams[k % 3].WithAlpha(0.08f));
    // Notes and hearts drifting up the hall.
    for (int i = 0; i < 16; ++i) {
        const float x = rng.Realf(40, w - 40), y = rng.Realf(60, h * 0.8f);
        const Colour col = beams[i % 3].WithAlpha(rng.Realf(0.18f, 0.35f));
        if (i % 2)
            Note(c, x, y, rng.Realf(14, 24), col);
        else
            Heart(c, x, y, rng.Realf(12, 20), col);
    }
    // The crowd: heads, shoulders and raised hands against the stage glow, above the part of
    // the picture a tall window cuts off.
    c.Glow(w * 0.5f, h, w * 0.7f, Colour::Hex(0xFF5C8A, 0.2f));
    const Colour crowd = Colour::Hex(0x0B0920, 0.95f);
    for (int i = 0; i < 9; ++i) {
        const float x = w * (float(i) + 0.5f) / 9 + rng.Realf(-6, 6), y = h - rng.Realf(76, 96);
        c.RoundedRect(x - 26, y + 14, 52, h - y, 22, crowd);
        c.Circle(x, y, rng.Realf(17, 21), crowd);
        if (i % 2 == 0) {
            const float side = i % 4 == 0 ? 1.0f : -1.0f;
            const float hx = x + side * rng.Realf(22, 30), hy = y - rng.Realf(46, 62);
            c.Line(x + side * 18, y + 22, hx, hy, 9, crowd);
            c.Circle(hx, hy, 8, crowd);
        }
    }
}

// A neon bar: glassy light body, a bright rim and a highlight; the scene tints it.
void DuetBar(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height()), r = h * 0.42f;
    c.RoundedRectGradient(2, 2, w - 4, h - 4, r, Colour{1, 1, 1, 1}, Colour::Hex(0xB9B0EA));
    c.RoundedRect(h * 0.35f, h * 0.16f, w - h * 0.7f, h * 0.16f, h * 0.08f, Colour{1, 1, 1, 0.8f});
    for (int k = 1; k < 6; ++k)  // stage lamps along the bar
        c.Circle(w * float(k) / 6, h * 0.62f, h * 0.09f, Colour::Hex(0x6E62B8, 0.55f));
    c.RoundedRect(h * 0.3f, h - h * 0.22f, w - h * 0.6f, h * 0.08f, h * 0.04f,
                  Colour::Hex(0x7C70C4, 0.5f));
}

// A speaker box: light cabinet with two cones.
void DuetSpeaker(Canvas& c) {
    const float s = float(c.Width()), m = s / 2;
    c.RoundedRectGradient(4, 4, s - 8, s - 8, 20, Colour{1, 1, 1, 1}, Colour::Hex(0xC9C2F0));
    c.RoundedRect(14, 12, s - 28, 8, 4, Colour{1, 1, 1, 0.8f});
    for (auto [y, r] : {std::pair{s * 0.36f, s * 0.2f}, {s * 0.72f, s * 0.13f}}) {
        c.Circle(m, y, r, Colour::Hex(0x6E62B8, 0.75f));
        c.Ring(m, y, r, 3, Colour::Hex(0x4A4290, 0.8f));
        c.Circle(m, y, r * 0.4f, Colour::Hex(0xE8E4FF));
    }
}

// --- Drop: the lighting tower of a stage, trusses down both sides with lamps, haze between.
void DropBackdrop(Canvas& c, Rng& rng) {
    const float w = float(c.Width()), h = float(c.Height());
    NightSky(c, rng, Colour::Hex(0x2EC4B6), Colour::Hex(0xFFC845));
    const Colour truss = Colour::Hex(0x3A3373, 0.9f),
                 lamp[] = {Colour::Hex(0xFFC845), Colour::Hex(0x2EC4B6)};
    // Inside the part of the picture that every window shape shows.
    for (float x : {w * 0.11f, w * 0.89f}) {
        for (float dx : {-14.0f, 14.0f}) c.Line(x + dx, 0, x + dx, h, 4, truss);
        for (float y = 0; y < h; y += 56) {  // the lattice
            c.Line(x - 14, y, x + 14, y + 28, 3, truss);
            c.Line(x + 14, y + 28, x - 14, y + 56, 3, truss);
        }
        for (int k = 0; k < 5; ++k) {
            const float y = h * (0.1f + 0.2f * float(k));
            const Colour col = lamp[k % 2];
            c.Glow(x, y, 34, col.WithAlpha(0.35f));
            c.Circle(x, y, 8, col);
            c.Beam(x, y, w * 0.45f, 10, x < w / 2 ? 60.0f : -60.0f, col.WithAlpha(0.06f));
        }
    }
    for (int i = 0; i < 6; ++i)  // haze
        c.Glow(rng.Realf(w * 0.25f, w * 0.75f), rng.Realf(0, h), rng.Realf(90, 140),
               Colour::Hex(0x9B7BFF, 0.07f));
}

// A pad: a light stage riser with glowing ends and lamps along its front; the scene tints it.
void DropPad(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height()), r = h * 0.45f;
    c.RoundedRectGradient(2, 2, w - 4, h - 4, r, Colour{1, 1, 1, 1}, Colour::Hex(0xBDB5E8));
    c.RoundedRect(r, h * 0.14f, w - 2 * r, h * 0.16f, h * 0.08f, Colour{1, 1, 1, 0.85f});
    for (float x : {r, w - r}) {
        c.Circle(x, h / 2, h * 0.28f, Colour::Hex(0x6E62B8, 0.5f));
        c.Circle(x, h / 2, h * 0.14f, Colour{1, 1, 1, 1});
    }
    for (int k = 1; k < 7; ++k)
        c.Circle(r + (w - 2 * r) * float(k) / 7, h * 0.64f, h * 0.08f, Colour::Hex(0x7C70C4, 0.6f));
}

// --- UpDown: a night sky crossed by sound waves, where the monsters run; a noise monster.
void UpDownBackdrop(Canvas& c, Rng& rng) {
    const float w = float(c.Width()), h = float(c.Height());
    NightSky(c, rng, Colour::Hex(0xFFC845), Colour::Hex(0xFF5C8A));
    // Sound waves rolling across the middle, where the monsters run.
    for (int k = 0; k < 3; ++k) {
        std::vector<Point> wave;
        for (int i = 0; i <= 48; ++i) {
            const float x = w * float(i) / 48;
            wave.push_back(
                {x, h * (0.38f + 0.12f * float(k)) + std::sin(float(i) * 0.5f + float(k)) * 14});
        }
        Polyline(c, wave, 3, Colour::Hex(k == 1 ? 0x2EC4B6 : 0x9B7BFF, 0.22f));
    }
    // Equaliser bars rising from both sides of the waves, and notes carried along them.
    for (int i = 0; i < 18; ++i) {
        const float x = w * (float(i) + 0.5f) / 18, bar = rng.Realf(20, 70);
        const Colour col = Colour::Hex(i % 3 == 0 ? 0xFF5C8A : 0x9B7BFF, 0.16f);
        c.RoundedRect(x - 7, h * 0.36f - bar, 14, bar, 5, col);
        c.RoundedRect(x - 7, h * 0.64f, 14, bar * 0.8f, 5, col);
    }
    for (int i = 0; i < 8; ++i)
        Note(c, rng.Realf(40, w - 40), rng.Realf(h * 0.2f, h * 0.8f), rng.Realf(14, 22),
             Colour::Hex(i % 2 ? 0xFFC845 : 0x2EC4B6, 0.3f));
}

void UpDownMonster(Canvas& c) {
    const float s = float(c.Width()), m = s / 2;
    const Colour body = Colour::Hex(0xFF4D6D), dark = Colour::Hex(0x9E1F3F);
    c.Glow(m, m, s * 0.5f, Colour::Hex(0xFF4D6D, 0.3f));
    for (float side : {-1.0f, 1.0f})  // horns
        c.Polygon({{m + side * s * 0.16f, s * 0.26f},
                   {m + side * s * 0.34f, s * 0.06f},
                   {m + side * s * 0.3f, s * 0.3f}},
                  Colour::Hex(0xFFC845));
    // A fuzzy body: a ring of bumps round a disc.
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * kPi / 6;
        c.Circle(m + std::cos(a) * s * 0.3f, m + 4 + std::sin(a) * s * 0.3f, s * 0.1f, body);
    }
    c.Circle(m, m + 4, s * 0.32f, body);
    c.Glow(m - s * 0.1f, m - s * 0.06f, s * 0.2f, Colour{1, 1, 1, 0.25f});
    for (float x : {-0.12f, 0.12f}) {
        c.Circle(m + s * x, m - s * 0.02f, s * 0.09f, Colour{1, 1, 1, 1});
        c.Circle(m + s * x, m + s * 0.01f, s * 0.045f, Colour::Hex(0x1C1838));
    }
    // A wide mouth with two teeth.
    c.Ellipse(m, m + s * 0.17f, s * 0.14f, s * 0.06f, dark);
    for (float x : {-0.05f, 0.05f})
        c.Polygon({{m + s * (x - 0.025f), m + s * 0.12f},
                   {m + s * (x + 0.025f), m + s * 0.12f},
                   {m + s * x, m + s * 0.17f}},
                  Colour{1, 1, 1, 1});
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
        {"ACTION/Fly/Backdrop.png", kBackdropW, kBackdropH, 2.0, FlyBackdrop},
        {"ACTION/Fly/Turret.png", 128, 128, 0.3, [](Canvas& c, Rng&) { FlyTurret(c); }},
        {"ACTION/Fly/Missile.png", 48, 110, 0.2, [](Canvas& c, Rng&) { FlyMissile(c); }},
        {"ACTION/Fly/Arrow.png", 64, 64, 0.1,
         [](Canvas& c, Rng&) {
             Arrow(c, 32, 32, 52, 0, Colour{1, 1, 1, 1});
         }},
        {"ACTION/Planet/Backdrop.png", kBackdropW, kBackdropH, 2.0, PlanetBackdrop},
        {"ACTION/Planet/Planet.png", 160, 160, 0.3, [](Canvas& c, Rng&) { PlanetBody(c); }},
        {"ACTION/Planet/Pointer.png", 64, 64, 0.1, [](Canvas& c, Rng&) { PlanetPointer(c); }},
        {"ACTION/Planet/Skull.png", 96, 96, 0.2, [](Canvas& c, Rng&) { PlanetSkull(c); }},
        {"ACTION/Lane/Road.png", 512, 204, 0.5, [](Canvas& c, Rng&) { LaneRoad(c); }},
        {"ACTION/Lane/Obstacle.png", 144, 100, 0.3, [](Canvas& c, Rng&) { LaneObstacle(c); }},
        {"ACTION/Jumpy/Backdrop.png", kBackdropW, kBackdropH, 2.0, JumpyBackdrop},
        {"ACTION/Jumpy/Truss.png", 64, 64, 0.1, [](Canvas& c, Rng&) { JumpyTruss(c); }},
        {"ACTION/Jumpy/Block.png", 128, 128, 0.3, [](Canvas& c, Rng&) { JumpyBlock(c); }},
        {"ACTION/Duet/Backdrop.png", kBackdropW, kBackdropH, 2.0, DuetBackdrop},
        {"ACTION/Duet/Bar.png", 300, 64, 0.2, [](Canvas& c, Rng&) { DuetBar(c); }},
        {"ACTION/Duet/Speaker.png", 128, 128, 0.2, [](Canvas& c, Rng&) { DuetSpeaker(c); }},
        {"ACTION/Drop/Backdrop.png", kBackdropW, kBackdropH, 2.0, DropBackdrop},
        {"ACTION/Drop/Pad.png", 260, 48, 0.2, [](Canvas& c, Rng&) { DropPad(c); }},
        {"ACTION/UpDown/Backdrop.png", kBackdropW, kBackdropH, 2.0, UpDownBackdrop},
        {"ACTION/UpDown/Monster.png", 128, 128, 0.2, [](Canvas& c, Rng&) { UpDownMonster(c); }},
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
