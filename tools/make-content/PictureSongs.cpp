// The picture-to-song challenge's pictures, VYRGame/Pic2Song/ps<song id>.jpg: one painted
// scene per stage that hints at the words of its song's title (a satellite over a picnic
// blanket for "Satellite Picnic", a jar holding a rain cloud for "Weather in a Jar").

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/make-content/Canvas.h"
#include "tools/make-content/ContentTables.h"
#include "tools/make-content/Generators.h"
#include "tools/make-content/JobOutput.h"
#include "tools/make-content/Rng.h"
#include "tools/make-content/Shapes.h"

namespace makecontent {
namespace {

// Most scene coordinates below are literals for this frame: 360 is the middle column and 540 the
// bottom edge. Changing these constants alone would not rescale the scenes.
constexpr int kWidth = 720, kHeight = 540;
constexpr int kJpegQuality = 85;

using shapes::Arc;
using shapes::Polyline;

const Colour kWhite = Colour::Hex(0xFFFFFF), kInk = Colour::Hex(0x1E1B3A);

// Fills the background, so it has to come before any other shape in a scene. Later calls paint
// over it.
void Sky(Canvas& c, uint32_t top, uint32_t bottom) {
    c.LinearGradient(Colour::Hex(top), Colour::Hex(bottom), 90);
}
// Overhangs the frame by 40 on the left, right and bottom, which keeps the lower rounded corners
// out of view. With top = 390 the height is 190 and the shape ends at 580, past the bottom edge at
// 540.
void Ground(Canvas& c, float top, uint32_t colour) {
    c.RoundedRect(-40, top, kWidth + 80, kHeight - top + 40, 60, Colour::Hex(colour));
}
// Makes four random draws per star from the rng that the rest of the scene and the final grain
// also use. Changing count therefore changes the later random details of that picture too.
void Stars(Canvas& c, Rng& rng, int count, float maxY) {
    for (int i = 0; i < count; ++i) {
        const float x = rng.Realf(10, kWidth - 10), y = rng.Realf(10, maxY);
        c.Circle(x, y, rng.Realf(1.2f, 2.8f), kWhite.WithAlpha(rng.Realf(0.5f, 1)));
    }
}
// Sets six petals 60 degrees apart, each turned by its own angle so that it points outward. The
// heart comes last to cover the inner ends of the petals.
void Flower(Canvas& c, float x, float y, float r, Colour petal, Colour heart) {
    for (int k = 0; k < 6; ++k) {
        // The angle is in radians for cos and sin, while the ellipse rotation below takes degrees.
        // For k = 1 that is about 1.047 here and 60 there.
        const float a = k * 60.0f * 3.14159f / 180;
        c.Ellipse(x + std::cos(a) * r * 0.9f, y + std::sin(a) * r * 0.9f, r * 0.7f, r * 0.42f,
                  petal, k * 60.0f);
    }
    c.Circle(x, y, r * 0.55f, heart);
}
// Here ground is the height of the trunk's foot, and everything else is measured upward from it in
// units of s. With ground = 440 and s = 120 the trunk starts at 332 and the main crown is centred
// at 314, hiding the trunk's top.
void Tree(Canvas& c, float x, float ground, float s, Colour leaves) {
    c.RoundedRect(x - s * 0.08f, ground - s * 0.9f, s * 0.16f, s * 0.9f, 4, Colour::Hex(0x5B3A29));
    c.Circle(x, ground - s * 1.05f, s * 0.5f, leaves);
    c.Circle(x - s * 0.3f, ground - s * 0.85f, s * 0.32f, leaves.Lighter(-0.1f));
    c.Circle(x + s * 0.3f, ground - s * 0.88f, s * 0.34f, leaves.Lighter(0.08f));
}
void Bird(Canvas& c, float x, float y, float s, Colour colour) {
    Polyline(c, Arc(x - s * 0.5f, y, s * 0.5f, s * 0.35f, 200, 340, 8), s * 0.14f, colour);
    Polyline(c, Arc(x + s * 0.5f, y, s * 0.5f, s * 0.35f, 200, 340, 8), s * 0.14f, colour);
}
// The offsets and radii of the side puffs both add up to 0.45 s below y, which is also where the
// base rectangle ends. This gives the cloud a flat underside; change one of them and a puff sticks
// out or falls short.
void Cloud(Canvas& c, float x, float y, float s, Colour colour) {
    c.Circle(x - s * 0.45f, y + s * 0.1f, s * 0.35f, colour);
    c.Circle(x + s * 0.45f, y + s * 0.12f, s * 0.33f, colour);
    c.Circle(x, y - s * 0.12f, s * 0.5f, colour);
    c.RoundedRect(x - s * 0.8f, y + s * 0.05f, s * 1.6f, s * 0.4f, s * 0.2f, colour);
}
void Ghost(Canvas& c, float x, float y, float s) {
    const Colour body = Colour::Hex(0xF4F2FF, 0.92f);
    c.Circle(x, y, s * 0.5f, body);
    c.RoundedRect(x - s * 0.5f, y, s, s * 0.7f, 4, body);
    // Three bumps form the hem. The outer centres lie 0.33 s from the middle with radius 0.17 s,
    // so they end flush with the body's sides at 0.5 s.
    for (int k = 0; k < 3; ++k)
        c.Circle(x - s * 0.33f + k * s * 0.33f, y + s * 0.7f, s * 0.17f, body);
    c.Ellipse(x - s * 0.18f, y - s * 0.05f, s * 0.08f, s * 0.12f, kInk);
    c.Ellipse(x + s * 0.18f, y - s * 0.05f, s * 0.08f, s * 0.12f, kInk);
    c.Glow(x, y + s * 0.2f, s * 1.2f, Colour{0.7f, 0.8f, 1, 0.25f});
}
// Draws one arithmetic sign centred on x, y. A character outside + x - / = draws nothing and
// raises no error.
void Glyph(Canvas& c, float x, float y, float s, Colour colour, char what) {
    const float w = s * 0.16f;
    if (what == '+' || what == 'x') {
        // Both signs share the same two perpendicular strokes. For '+' the direction is (1, 0);
        // for 'x' it is (0.7071, 0.7071), a turn of 45 degrees that keeps the stroke length at s.
        // With s = 60 the ends of an 'x' lie about 21 from the centre on each axis.
        const float a = what == 'x' ? 0.7071f : 1.0f, b = what == 'x' ? 0.7071f : 0.0f;
        c.Line(x - s * 0.5f * a, y - s * 0.5f * b, x + s * 0.5f * a, y + s * 0.5f * b, w, colour);
        c.Line(x + s * 0.5f * b, y - s * 0.5f * a, x - s * 0.5f * b, y + s * 0.5f * a, w, colour);
    } else if (what == '-') {
        c.Line(x - s * 0.5f, y, x + s * 0.5f, y, w, colour);
    } else if (what == '/') {
        c.Line(x - s * 0.5f, y, x + s * 0.5f, y, w, colour);
        c.Circle(x, y - s * 0.35f, w * 0.8f, colour);
        c.Circle(x, y + s * 0.35f, w * 0.8f, colour);
    } else if (what == '=') {
        c.Line(x - s * 0.5f, y - s * 0.18f, x + s * 0.5f, y - s * 0.18f, w, colour);
        c.Line(x - s * 0.5f, y + s * 0.18f, x + s * 0.5f, y + s * 0.18f, w, colour);
    }
}
// A pulse line across the picture at height y with one beat in the middle.
void Pulse(Canvas& c, float y, float s, Colour colour) {
    // The beat is placed around the middle column and scaled by s. With y = 260 and s = 80 it
    // leaves the flat line at x = 264, dips to 332, peaks at 148 and is flat again at 440. An s
    // above 300 would put the first bend left of the frame.
    const float m = kWidth / 2.0f;
    Polyline(c,
             {{0, y},
              {m - s * 1.2f, y},
              {m - s * 0.8f, y - s * 0.6f},
              {m - s * 0.3f, y + s * 0.9f},
              {m + s * 0.2f, y - s * 1.4f},
              {m + s * 0.6f, y + s * 0.3f},
              {m + s * 1.0f, y},
              {float(kWidth), y}},
             8, colour);
}

// Paints the scene of one song from back to front, so the order of calls inside a case decides
// what covers what. Every case ends in a break and so reaches the shared vignette and grain at the
// bottom. The rng is consumed along the way, which makes the order of random calls part of the
// picture's look.
void PaintStage(Canvas& c, int song, Rng& rng) {
    switch (song) {
        case 12: {  // Satellite Picnic
            Sky(c, 0x141033, 0x3B2F7A);
            Stars(c, rng, 70, 300);
            // The satellite is laid out around this centre: the body reaches 30 to each side and
            // the panels run from 40 to 130. Changing x or y moves it as a whole.
            const float x = 470, y = 140;
            c.RoundedRect(x - 30, y - 22, 60, 44, 8, Colour::Hex(0xC9CCD6));
            c.RoundedRect(x - 130, y - 16, 90, 32, 4, Colour::Hex(0x3A86FF));
            c.RoundedRect(x + 40, y - 16, 90, 32, 4, Colour::Hex(0x3A86FF));
            c.Line(x, y - 22, x + 14, y - 60, 4, Colour::Hex(0xC9CCD6));
            c.Circle(x + 14, y - 62, 7, Colour::Hex(0xFF5C8A));
            Ground(c, 390, 0x2F6B3A);
            // An even i + j gives red and an odd one white, which makes the check pattern. The 60
            // by 36 squares meet without gaps and span 180 to 540 across and 410 to 518 down.
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 3; ++j)
                    c.RoundedRect(180 + i * 60, 410 + j * 36, 60, 36, 2,
                                  Colour::Hex((i + j) % 2 ? 0xFFFFFF : 0xE5484D));
            // Painted after the blanket so that it stands on its upper edge. The handle's arc is
            // centred on 305, the middle of the basket's 250 to 360 span.
            c.RoundedRect(250, 350, 110, 70, 12, Colour::Hex(0xB07A45));
            Polyline(c, Arc(305, 352, 45, 40, 180, 360, 16), 7, Colour::Hex(0x7A4E26));
            break;
        }
        case 43: {  // Starling Avenue
            Sky(c, 0x2B2160, 0xF29E6D);
            Stars(c, rng, 25, 150);
            Ground(c, 420, 0x3A3373);
            // The road narrows from 120 wide at the bottom edge to 40 at the horizon, where the
            // ground starts at 420, to suggest distance.
            c.Polygon({{300, 540}, {420, 540}, {380, 420}, {340, 420}}, Colour::Hex(0x55508F));
            for (const float x : {160.0f, 560.0f}) {
                c.Line(x, 420, x, 230, 9, kInk);
                c.Circle(x, 225, 18, Colour::Hex(0xFFE08A));
                c.Glow(x, 225, 90, Colour{1, 0.85f, 0.4f, 0.45f});
            }
            for (int i = 0; i < 9; ++i)
                Bird(c, rng.Realf(120, 620), rng.Realf(60, 200), rng.Realf(16, 30), kInk);
            shapes::Star(c, 360, 90, 60, Colour::Hex(0xFFC845));
            break;
        }
        case 77: {  // Dandelion Riot
            Sky(c, 0x6EC6FF, 0xD9F2FF);
            Ground(c, 430, 0x5BAA4A);
            for (int i = 0; i < 7; ++i) {
                // Heads are spaced 96 apart with up to 20 of jitter, so neighbours keep their
                // order: the first lies between 50 and 90, the second between 146 and 186.
                const float x = 70 + i * 96 + rng.Realf(-20, 20), y = rng.Realf(200, 330);
                c.Line(x, y, x + rng.Realf(-15, 15), 450, 5, Colour::Hex(0x3F7F2F));
                for (int k = 0; k < 24; ++k) {
                    // Spokes are 15 degrees apart, so 24 of them close the circle. Each has its
                    // own length, which gives the head a ragged outline, and its seed dot uses the
                    // same r to sit on the tip.
                    const float a = k * 15.0f * 3.14159f / 180, r = rng.Realf(36, 48);
                    c.Line(x, y, x + std::cos(a) * r, y + std::sin(a) * r, 2, kWhite);
                    c.Circle(x + std::cos(a) * r, y + std::sin(a) * r, 3, kWhite);
                }
                c.Circle(x, y, 7, Colour::Hex(0xE8D9A8));
            }
            for (int i = 0; i < 40; ++i)
                c.Circle(rng.Realf(0, kWidth), rng.Realf(20, 200), 3, kWhite.WithAlpha(0.9f));
            break;
        }
        case 16: {  // Mirror Fever
            Sky(c, 0xFF8A5B, 0xFFD3A5);
            c.Glow(360, 270, 380, Colour{1, 0.4f, 0.2f, 0.35f});
            c.Ellipse(330, 270, 150, 200, Colour::Hex(0xC9962B));
            // The glass is smaller than the ellipse beneath by 20 in both size arguments, and the
            // difference remains visible as the frame.
            c.Ellipse(330, 270, 130, 180, Colour::Hex(0xBFE6FF));
            c.Line(260, 180, 320, 120, 14, kWhite.WithAlpha(0.7f));
            c.Line(270, 230, 350, 150, 8, kWhite.WithAlpha(0.6f));
            c.RoundedRect(560, 120, 36, 250, 18, kWhite);
            // The red column is centred on x = 578 like its white tube and the bulb. It ends at
            // 370, inside the bulb, so the two join.
            c.RoundedRect(570, 200, 16, 170, 8, Colour::Hex(0xE5484D));
            c.Circle(578, 390, 34, Colour::Hex(0xE5484D));
            break;
        }
        case 47: {  // Wildberry Wire
            Sky(c, 0x9ADCF5, 0xF5F0E1);
            std::vector<Point> wire;
            for (int i = 0; i <= 24; ++i) {
                const float t = i / 24.0f;
                // Half a sine wave makes the wire sag from 150 at both edges to 240 in the middle.
                wire.push_back({t * kWidth, 150 + 90 * std::sin(t * 3.14159f)});
            }
            Polyline(c, wire, 4, kInk);
            for (int b = 0; b < 6; ++b) {
                // Spreads six bunches from about x = 78 to x = 631, keeping them off the edges.
                // The height below repeats the wire's formula, so both must change together or the
                // stalks come loose from the wire.
                const float t = (b + 0.7f) / 6.5f, x = t * kWidth;
                const float y = 150 + 90 * std::sin(t * 3.14159f);
                c.Line(x, y, x, y + 60, 3, Colour::Hex(0x3F7F2F));
                c.Ellipse(x + 22, y + 30, 22, 10, Colour::Hex(0x4CAF50), 30);
                // Remainder and quotient by 3 give the column and row: k = 0 to 2 fill the upper
                // row, and k = 3 and 4 the first two places of the lower one.
                for (int k = 0; k < 5; ++k)
                    c.Circle(x - 14 + (k % 3) * 14, y + 70 + (k / 3) * 16, 12,
                             Colour::Hex(b % 2 ? 0x7B2CBF : 0xD00050).Lighter(k * 0.05f));
            }
            break;
        }
        case 59: {  // Pixel Meadow
            Sky(c, 0x7FD1FF, 0xCFF0FF);
            // Tiles of 30 divide the frame exactly, 24 across and 8 down from y = 300. Each tile
            // takes its own random brightness, which makes the meadow look pixelated.
            for (int y = 300; y < kHeight; y += 30)
                for (int x = 0; x < kWidth; x += 30)
                    c.RoundedRect(float(x), float(y), 30, 30, 0,
                                  Colour::Hex(0x4CAF50).Lighter(rng.Realf(-0.15f, 0.15f)));
            for (int i = 0; i < 9; ++i) {
                // Multiplying whole draws by 30 keeps the flowers on the tile grid. Draws of 5 and
                // 12 give x = 150 and y = 360: the blossom fills the tile from 330 to 360 and the
                // stem the middle third of the tile below.
                const float x = 30.0f * rng.Range(1, 23), y = 30.0f * rng.Range(10, 16);
                c.RoundedRect(x, y - 30, 30, 30, 0, Colour::Hex(0xFF5C8A).Hue(i * 40.0f));
                c.RoundedRect(x + 10, y, 10, 30, 0, Colour::Hex(0x2E7D32));
            }
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                    c.RoundedRect(540 + i * 24.0f, 60 + j * 24.0f, 24, 24, 0,
                                  Colour::Hex(0xFFC845));
            break;
        }
        case 73: {  // Ivory Bus Stop
            Sky(c, 0x8EC5FC, 0xE0C3FC);
            Ground(c, 420, 0x5C5A6E);
            c.RoundedRect(80, 220, 420, 200, 30, Colour::Hex(0xFFF8E7));
            // Windows 75 wide at a pitch of 95 leave gaps of 20. The last one ends at 470, so both
            // ends of the bus keep a margin of 30.
            for (int w = 0; w < 4; ++w)
                c.RoundedRect(110 + w * 95.0f, 250, 75, 70, 10, Colour::Hex(0x8ECAE6));
            c.RoundedRect(80, 350, 420, 16, 0, Colour::Hex(0xFFC845));
            for (const float x : {170.0f, 410.0f}) {
                // Wheels are painted after the body because their centres, at 425, lie just below
                // its lower edge at 420.
                c.Circle(x, 425, 38, kInk);
                c.Circle(x, 425, 16, Colour::Hex(0xB0B0B0));
            }
            c.Line(610, 430, 610, 170, 10, Colour::Hex(0x888888));
            c.Circle(610, 160, 50, Colour::Hex(0x2EC4B6));
            c.RoundedRect(580, 150, 60, 20, 6, kWhite);
            break;
        }
        case 65: {  // Stitched Heart
            c.LinearGradient(Colour::Hex(0xF7D9E3), Colour::Hex(0xEBB4C8), 45);
            for (int y = 0; y < kHeight; y += 18)
                c.Line(0, float(y), float(kWidth), float(y), 1, kWhite.WithAlpha(0.25f));
            shapes::Heart(c, 360, 270, 330, Colour::Hex(0xE63956));
            // The stitches follow a line from (240, 200) to (480, 344). Each one is steeper than
            // that line, so it crosses the seam instead of running along it.
            for (int k = 0; k < 9; ++k) {
                const float x = 240 + k * 30.0f, y = 200 + k * 18.0f;
                c.Line(x - 10, y - 14, x + 10, y + 14, 5, kWhite);
            }
            c.Line(520, 120, 640, 40, 5, Colour::Hex(0xC0C0C0));
            // The end angle of 400 is 40 degrees plus a full turn. It keeps the end above the
            // start for a sweep of 130 degrees.
            Polyline(c, Arc(470, 180, 60, 70, 270, 400, 12), 3, kWhite);
            break;
        }
        case 75: {  // Flamingo Escape
            Sky(c, 0xFFB88C, 0xFFE5D0);
            Ground(c, 400, 0x5EC6C6);
            const Colour pink = Colour::Hex(0xFF6FA5);
            c.Ellipse(300, 300, 90, 55, pink, -10);
            // The neck starts inside the body and ends inside the head's circle, so the joints are
            // hidden by overlap. Moving one of the three means moving the others.
            Polyline(c, {{360, 280}, {400, 200}, {380, 150}, {400, 110}}, 16, pink);
            c.Circle(410, 105, 22, pink);
            c.Polygon({{428, 100}, {462, 112}, {430, 118}}, kInk);
            c.Line(290, 350, 270, 450, 6, pink.Lighter(-0.2f));
            c.Line(320, 350, 350, 450, 6, pink.Lighter(-0.2f));
            for (int k = 0; k < 4; ++k)
                c.Line(140, 250.0f + k * 30, 200, 250.0f + k * 30, 5, kWhite.WithAlpha(0.8f));
            shapes::Arrow(c, 580, 290, 110, 90, Colour::Hex(0x2EC4B6));
            break;
        }
        case 39: {  // Echo Garden
            Sky(c, 0xBDE7C5, 0xEFFAF0);
            // Rings grow by 60 while their opacity falls from 0.6 to 0.2. They are painted before
            // the ground, which cuts off the three largest: a radius of 180 around y = 300 reaches
            // 480, below the ground's top at 430.
            for (int k = 1; k <= 5; ++k)
                c.Ring(360, 300, k * 60.0f, 5, Colour::Hex(0x2EC4B6, 0.7f - k * 0.1f));
            Ground(c, 430, 0x4E9F5A);
            for (int i = 0; i < 8; ++i)
                Flower(c, 60 + i * 86.0f, 440 + (i % 2) * 25.0f, 24,
                       Colour::Hex(0xFF5C8A).Hue(i * 35.0f), Colour::Hex(0xFFC845));
            // Shares its centre with the rings, so the echo seems to spread from this flower.
            Flower(c, 360, 300, 42, Colour::Hex(0xA78BFA), Colour::Hex(0xFFC845));
            break;
        }
        case 105: {  // Sunday Stars
            Sky(c, 0x0E0B2B, 0xF28C5B);
            Stars(c, rng, 80, 320);
            for (int i = 0; i < 7; ++i)
                shapes::Star(c, 90 + i * 90.0f, 110 + (i % 2) * 60.0f, 46, Colour::Hex(0xFFC845));
            c.Glow(360, 520, 300, Colour{1, 0.6f, 0.3f, 0.6f});
            // Centred on the bottom edge, so only the upper half of the sun shows.
            c.Circle(360, 540, 120, Colour::Hex(0xFFB347));
            break;
        }
        case 4: {  // Sugar Static
            Sky(c, 0xFFC1E3, 0xC8B6FF);
            for (int i = 0; i < 5; ++i) {
                const float x = 110 + i * 120.0f, y = 300 + (i % 2) * 60.0f;
                c.RoundedRect(x - 45, y - 45, 90, 90, 12, kWhite);
                // The shaded strip ends at y + 45, exactly the lower edge of the 90 wide cube.
                c.RoundedRect(x - 45, y + 20, 90, 25, 10, Colour::Hex(0xE6E0F5));
                for (int k = 0; k < 6; ++k)
                    c.Circle(x + rng.Realf(-30, 30), y + rng.Realf(-30, 15), 2.5f,
                             Colour::Hex(0xD8D0EE));
            }
            for (int i = 0; i < 4; ++i)
                shapes::Bolt(c, 120 + i * 160.0f, 140 + (i % 2) * 40.0f, 90, Colour::Hex(0xFFC845));
            break;
        }
        case 99: {  // Hummingbird Math
            Sky(c, 0xA8E6CF, 0xFFFFFF);
            const Colour green = Colour::Hex(0x1B9E77);
            c.Ellipse(330, 290, 70, 34, green, -20);
            c.Circle(400, 250, 26, green);
            c.Line(420, 245, 510, 220, 5, kInk);
            // Wings are partly transparent and painted over the body, so the body shows through
            // where they cross it.
            c.Ellipse(300, 220, 80, 26, Colour::Hex(0x8ED1B4, 0.8f), -60);
            c.Ellipse(280, 230, 80, 26, Colour::Hex(0x8ED1B4, 0.6f), -30);
            c.Polygon({{265, 310}, {180, 360}, {200, 310}}, green.Lighter(-0.2f));
            c.Circle(406, 244, 5, kInk);
            // The order is left to right across the picture. Use characters that Glyph knows,
            // since others would leave an empty place.
            const char ops[] = {'+', '-', 'x', '/', '='};
            for (int i = 0; i < 5; ++i)
                Glyph(c, 90 + i * 135.0f, 460, 60, Colour::Hex(0x3A3373), ops[i]);
            Flower(c, 600, 130, 36, Colour::Hex(0xFF5C8A), Colour::Hex(0xFFC845));
            break;
        }
        case 45: {  // Radio Sunflower
            Sky(c, 0xFFE29A, 0xFFB26B);
            c.RoundedRect(150, 300, 420, 200, 30, Colour::Hex(0xC0392B));
            for (int i = 0; i < 5; ++i)
                for (int j = 0; j < 4; ++j)
                    c.Circle(210 + i * 30.0f, 345 + j * 30.0f, 8, Colour::Hex(0x7F1D1D));
            c.RoundedRect(390, 340, 140, 50, 10, Colour::Hex(0xFFF3C4));
            c.Line(400, 365, 520, 365, 3, kInk);
            c.Circle(460, 440, 28, Colour::Hex(0xFFF3C4));
            c.Line(520, 300, 620, 160, 6, kInk);
            c.Line(300, 300, 300, 190, 8, Colour::Hex(0x3F7F2F));
            for (int k = 0; k < 14; ++k) {
                // Here a is in degrees and r is the same angle in radians, unlike the flower loops
                // above, where a is the radian value. The ellipse rotation needs a, cos and sin
                // need r. Fourteen petals give steps of about 25.7 degrees.
                const float a = k * (360.0f / 14);
                const float r = a * 3.14159f / 180;
                c.Ellipse(300 + std::cos(r) * 62, 140 + std::sin(r) * 62, 36, 15,
                          Colour::Hex(0xFFC845), a);
            }
            c.Circle(300, 140, 42, Colour::Hex(0x6B3E1F));
            shapes::Note(c, 620, 260, 60, kInk);
            break;
        }
        case 98: {  // Weather in a Jar
            Sky(c, 0xDDE6F5, 0xB8C6DB);
            // The translucent glass goes down before the cloud, rain and bolt, so it does not veil
            // them. The white streak at the end goes on top as a reflection.
            c.RoundedRect(220, 110, 280, 380, 50, Colour::Hex(0xFFFFFF, 0.35f));
            c.RoundedRect(240, 70, 240, 50, 12, Colour::Hex(0x9C6B3E));
            Cloud(c, 360, 230, 90, Colour::Hex(0x8A97B0));
            for (int k = 0; k < 7; ++k)
                c.Line(290 + k * 22.0f, 290, 280 + k * 22.0f, 330 + (k % 2) * 30.0f, 4,
                       Colour::Hex(0x3A86FF));
            shapes::Bolt(c, 380, 380, 80, Colour::Hex(0xFFC845));
            c.Line(250, 150, 250, 430, 10, kWhite.WithAlpha(0.6f));
            break;
        }
        case 29: {  // Marble Heartbeat
            Sky(c, 0x2B2160, 0x5A3E99);
            Pulse(c, 260, 80, Colour::Hex(0xFF5C8A));
            shapes::Heart(c, 360, 120, 110, Colour::Hex(0xFF5C8A));
            for (int i = 0; i < 6; ++i) {
                // Alternate marbles sit 20 lower, so the row looks scattered. Everything inside a
                // marble is offset from this centre.
                const float x = 90 + i * 108.0f, y = 430 + (i % 2) * 20.0f;
                const Colour base = Colour::Hex(0x2EC4B6).Hue(i * 55.0f);
                c.Circle(x, y, 40, base);
                c.Ellipse(x + 6, y + 4, 26, 10, base.Lighter(-0.25f), 30);
                c.Circle(x - 14, y - 14, 10, kWhite.WithAlpha(0.8f));
            }
            break;
        }
        case 35: {  // Ember Postcard
            Sky(c, 0x2A1B12, 0x6B2E12);
            c.RoundedRect(120, 110, 480, 320, 10, Colour::Hex(0xF6EBD9));
            c.Line(370, 140, 370, 400, 2, Colour::Hex(0xB9A88C));
            for (int k = 0; k < 4; ++k)
                c.Line(390, 250 + k * 40.0f, 570, 250 + k * 40.0f, 2, Colour::Hex(0xB9A88C));
            c.RoundedRect(500, 130, 80, 90, 4, Colour::Hex(0xE5484D));
            // Inset by 8 on all four sides of the red rectangle, which leaves an even border
            // around the stamp.
            c.RoundedRect(508, 138, 64, 74, 2, Colour::Hex(0xFFC845));
            for (int i = 0; i < 30; ++i) {
                // Position is drawn once and used for both the glow and its bright core. Heights
                // from 380 to 530 let some embers lie over the card, whose lower edge is at 430.
                const float x = rng.Realf(100, 620), y = rng.Realf(380, 530);
                c.Glow(x, y, rng.Realf(15, 40), Colour{1, rng.Realf(0.3f, 0.6f), 0.1f, 0.7f});
                c.Circle(x, y, rng.Realf(2, 5), Colour::Hex(0xFFD27A));
            }
            break;
        }
        case 71: {  // Rainbow Receipt
            Sky(c, 0x9AD9FF, 0xE8F7FF);
            const uint32_t bands[] = {0xE5484D, 0xFF9F1C, 0xFFC845, 0x2FBF71, 0x3A86FF, 0x7B2CBF};
            // Each band's radii shrink by 22, the same as the stroke width, so neighbours touch
            // without gaps. The first colour is outermost with radii 300 and 250, the sixth
            // innermost with 190 and 140. The loop limit must match the array's length.
            for (int k = 0; k < 6; ++k)
                Polyline(c, Arc(360, 360, 300 - k * 22.0f, 250 - k * 22.0f, 180, 360, 40), 22,
                         Colour::Hex(bands[k]));
            c.RoundedRect(290, 230, 140, 290, 4, kWhite);
            // Every third line is 60 long instead of 110, here k = 2 and k = 5, to look like the
            // end of a printed block.
            for (int k = 0; k < 8; ++k)
                c.Line(305, 260 + k * 28.0f, 305 + (k % 3 == 2 ? 60.0f : 110.0f), 260 + k * 28.0f,
                       4, Colour::Hex(0x9AA0B5));
            break;
        }
        case 90: {  // Cardboard Crown
            Sky(c, 0x3A3373, 0x6D5BBA);
            const Colour card = Colour::Hex(0xC8965A);
            c.Polygon({{160, 420},
                       {160, 180},
                       {250, 290},
                       {360, 140},
                       {470, 290},
                       {560, 180},
                       {560, 420}},
                      card);
            // The ribs start at 300, just below the notches at 290, so none sticks out of the
            // card. The band painted next covers their lower ends.
            for (int k = 0; k < 12; ++k)
                c.Line(175 + k * 32.0f, 300, 175 + k * 32.0f, 410, 3, card.Lighter(-0.15f));
            c.RoundedRect(160, 400, 400, 30, 4, card.Lighter(-0.25f));
            for (const float x : {250.0f, 360.0f, 470.0f})
                c.Circle(x, 360, 18, Colour::Hex(0xFF5C8A));
            for (int i = 0; i < 5; ++i)
                shapes::Star(c, rng.Realf(60, 660), rng.Realf(40, 140), 26, Colour::Hex(0xFFC845));
            break;
        }
        case 96: {  // Starfruit Alley
            Sky(c, 0xFFD59E, 0xF2A65A);
            for (const float side : {0.0f, 1.0f}) {
                const float x0 = side == 0 ? 0 : 480;
                c.RoundedRect(x0, 0, 240, kHeight, 0, Colour::Hex(0x9E4F3A));
                // Bricks of 56 by 36 on a pitch of 60 by 40 leave 4 of the wall colour visible as
                // mortar. Odd rows shift by 30, half a pitch, for a running bond: even rows start
                // at x0 - 30 and odd rows at x0. Fourteen rows reach 556, past the bottom edge.
                for (int r = 0; r < 14; ++r)
                    for (int b = 0; b < 4; ++b)
                        c.RoundedRect(x0 + b * 60 + (r % 2) * 30 - 30, r * 40.0f, 56, 36, 3,
                                      Colour::Hex(0xB5614A).Lighter(rng.Realf(-0.08f, 0.08f)));
            }
            c.RoundedRect(260, 380, 200, 110, 8, Colour::Hex(0x8B5A2B));
            for (int i = 0; i < 5; ++i)
                shapes::Star(c, 290 + i * 36.0f, 370 - (i % 2) * 20.0f, 60, Colour::Hex(0xD4E157));
            shapes::Star(c, 360, 200, 110, Colour::Hex(0xE6EE9C));
            break;
        }
        case 40: {  // Lemon Meteor
            Sky(c, 0x0D0A26, 0x2B2160);
            Stars(c, rng, 90, kHeight);
            // The trail steps 30 left and 22 down while shrinking from 60 to 27 and turning more
            // yellow. That slope is about 36 degrees, close to the lemon's tilt of 35, so trail
            // and fruit line up. The lemon is painted afterwards and covers the near end.
            for (int k = 0; k < 12; ++k)
                c.Glow(470 - k * 30.0f, 200 + k * 22.0f, 60 - k * 3.0f,
                       Colour{1, 0.55f + k * 0.02f, 0.2f, 0.45f});
            c.Ellipse(480, 195, 70, 52, Colour::Hex(0xFFE135), -35);
            c.Ellipse(530, 160, 16, 10, Colour::Hex(0xFFE135), -35);
            c.Ellipse(465, 180, 24, 12, kWhite.WithAlpha(0.5f), -35);
            break;
        }
        case 58: {  // Dockside Glow
            Sky(c, 0x121A3A, 0x2C3E74);
            c.RoundedRect(0, 330, kWidth, 210, 0, Colour::Hex(0x1B2C55));
            for (int k = 0; k < 10; ++k)
                c.Line(rng.Realf(0, 700), 360 + k * 18.0f, rng.Realf(0, 700) + 80, 360 + k * 18.0f,
                       3, Colour::Hex(0xFFC845, 0.35f));
            c.Polygon({{0, 300}, {420, 300}, {460, 340}, {0, 340}}, Colour::Hex(0x6B4A2F));
            for (int k = 0; k < 4; ++k)
                c.RoundedRect(30 + k * 110.0f, 330, 18, 120, 3, Colour::Hex(0x4A321F));
            c.Line(380, 300, 380, 160, 8, kInk);
            c.RoundedRect(358, 120, 44, 56, 8, Colour::Hex(0xFFD27A));
            // Centred on the lantern box, whose middle is (380, 148), and painted last so that its
            // light falls over the post and the pier.
            c.Glow(380, 148, 160, Colour{1, 0.8f, 0.4f, 0.6f});
            break;
        }
        case 86: {  // Mint Avalanche
            Sky(c, 0xBFF5E6, 0xFFFFFF);
            c.Polygon({{0, 480}, {240, 110}, {480, 480}}, Colour::Hex(0x7ED9B6));
            c.Polygon({{240, 480}, {500, 150}, {760, 480}}, Colour::Hex(0x5CC9A0));
            // Each snow cap shares its top vertex with the mountain behind it, and its outer
            // corners follow the slopes. If a peak moves, its cap has to move too.
            c.Polygon({{190, 190}, {240, 110}, {290, 190}, {260, 175}, {230, 195}}, kWhite);
            c.Polygon({{445, 220}, {500, 150}, {555, 220}, {520, 205}, {480, 225}}, kWhite);
            for (int i = 0; i < 14; ++i) {
                const float x = rng.Realf(80, 660), y = rng.Realf(260, 520);
                c.Ellipse(x, y, 26, 12, Colour::Hex(0x2FBF71), rng.Realf(0, 180));
                c.Circle(rng.Realf(60, 660), rng.Realf(300, 530), rng.Realf(8, 16), kWhite);
            }
            break;
        }
        case 91: {  // Porchlight Song
            Sky(c, 0x1E1B3A, 0x3A3373);
            c.RoundedRect(80, 120, 560, 420, 0, Colour::Hex(0x8C5E3C));
            c.RoundedRect(300, 240, 120, 220, 6, Colour::Hex(0x4A2E1C));
            c.Circle(400, 350, 7, Colour::Hex(0xFFC845));
            // The porch floor starts at 460, exactly where the door ends, and is wider than the
            // house by 20 on each side.
            c.RoundedRect(60, 460, 600, 30, 4, Colour::Hex(0x5B3A29));
            c.RoundedRect(470, 200, 40, 56, 10, Colour::Hex(0xFFE08A));
            c.Glow(490, 228, 190, Colour{1, 0.85f, 0.45f, 0.55f});
            shapes::Note(c, 180, 200, 70, Colour::Hex(0xFFC845));
            shapes::DoubleNote(c, 590, 120, 80, Colour::Hex(0xFFC845));
            shapes::Note(c, 160, 360, 50, Colour::Hex(0xFFE08A));
            break;
        }
        case 69: {  // Lost Umbrella Club
            Sky(c, 0x4A5670, 0x7A869F);
            // Rain is painted before the ground, so the ground hides the drops that fall low in
            // the frame.
            for (int i = 0; i < 90; ++i) {
                const float x = rng.Realf(0, kWidth), y = rng.Realf(0, kHeight);
                c.Line(x, y, x - 6, y + 22, 2, kWhite.WithAlpha(0.45f));
            }
            Ground(c, 430, 0x3B4258);
            // The arc from 0 to 180 degrees is the lower half of an ellipse, since y grows
            // downward: the umbrella lies upside down with its shaft pointing up. The hook's arc
            // starts at 385 - 25 = 360, right on the end of the shaft.
            c.Polygon(Arc(360, 330, 170, 120, 0, 180, 24), Colour::Hex(0xFF5C8A));
            c.Line(360, 330, 360, 180, 8, kInk);
            Polyline(c, Arc(385, 180, 25, 25, 180, 360, 10), 8, kInk);
            // Three circles and a flared stem make a club sign as on playing cards, repeated at x
            // = 130, 360 and 590.
            for (int k = 0; k < 3; ++k) {
                const float x = 130 + k * 230.0f;
                c.Circle(x, 110, 22, kInk);
                c.Circle(x - 22, 135, 22, kInk);
                c.Circle(x + 22, 135, 22, kInk);
                c.Polygon({{x - 8, 135}, {x + 8, 135}, {x + 14, 175}, {x - 14, 175}}, kInk);
            }
            break;
        }
        case 93: {  // Ghost Orchard
            Sky(c, 0x0F1B2D, 0x27405E);
            c.Circle(600, 90, 50, Colour::Hex(0xF4F2C8));
            Ground(c, 420, 0x1C3A2A);
            for (int i = 0; i < 5; ++i) {
                Tree(c, 70 + i * 145.0f, 440, 120, Colour::Hex(0x2E5E3E));
                // Fruits hang at 20 left of, on and 20 right of the trunk's x. The 145 pitch here
                // must stay equal to the one in the Tree call.
                for (int k = 0; k < 3; ++k)
                    c.Circle(50 + i * 145.0f + k * 20.0f, 325 + (k % 2) * 18.0f, 8,
                             Colour::Hex(0xE5484D));
            }
            Ghost(c, 230, 250, 90);
            Ghost(c, 500, 220, 70);
            break;
        }
        case 106: {  // Glow Worm Express
            Sky(c, 0x0B1026, 0x1E2A55);
            Stars(c, rng, 50, 250);
            c.RoundedRect(0, 420, kWidth, 10, 0, Colour::Hex(0x8A6E4B));
            for (int k = 0; k < 12; ++k)
                c.RoundedRect(20 + k * 60.0f, 430, 16, 24, 2, Colour::Hex(0x5B4630));
            // Segments 70 apart with radius 34 nearly touch. The wheels reach down to 422, onto
            // the rail at 420, and the head at x = 610 continues the same spacing after the last
            // segment at 540.
            for (int k = 0; k < 7; ++k) {
                const float x = 120 + k * 70.0f;
                c.Glow(x, 380, 70, Colour{0.7f, 1, 0.4f, 0.45f});
                c.Circle(x, 380, 34, Colour::Hex(0xB8F36A));
                c.Circle(x, 414, 8, kInk);
            }
            c.Circle(610, 372, 42, Colour::Hex(0xD4FF8A));
            c.Circle(622, 362, 8, kInk);
            c.Line(600, 330, 585, 290, 4, Colour::Hex(0xD4FF8A));
            for (int k = 0; k < 3; ++k)
                c.Circle(80 - k * 26.0f, 330 - k * 30.0f, 14 - k * 3.0f, kWhite.WithAlpha(0.5f));
            break;
        }
        case 85: {  // Hidden Chorus
            Sky(c, 0x1A0F1F, 0x3B1A2E);
            c.Beam(360, -20, 560, 18, 0, Colour{1, 0.95f, 0.8f, 0.25f});
            for (int k = 0; k < 4; ++k) {
                shapes::Note(c, 290 + k * 50.0f, 250 + (k % 2) * 40.0f, 60, Colour::Hex(0xFFC845));
            }
            // The curtains go on after the notes and partly hide the outer ones. Folds are 56 wide
            // at a pitch of 50, so they overlap by 6 and leave no slit. The left side ends at 306
            // and the right side begins at 420.
            for (const float side : {-1.0f, 1.0f})
                for (int f = 0; f < 6; ++f) {
                    const float x = side < 0 ? f * 50.0f : kWidth - (f + 1) * 50.0f;
                    c.RoundedRect(x, 0, 56, kHeight, 20,
                                  Colour::Hex(0xB0203A).Lighter(f % 2 ? -0.12f : 0.0f));
                }
            c.RoundedRect(0, 0, kWidth, 50, 0, Colour::Hex(0x8A1A2E));
            break;
        }
        default:
            // A song listed in kStageSongs without a case here compiles and fails only when its
            // job runs.
            throw std::runtime_error("no picture for song " + std::to_string(song));
    }
    c.Vignette(0.35f);
    // Grain comes after the vignette, so it lies over the darkened corners as well, and it
    // continues the same rng that the scene used.
    c.Grain(rng, 0.015f);
}

// The song of each stage, in play order (the challenge's stage table).
const int kStageSongs[] = {12, 43, 77, 16, 47, 59, 73, 65, 75, 39, 105, 4,  99,  45,
                           98, 29, 35, 71, 90, 96, 40, 58, 86, 91, 69,  93, 106, 85};

}  // namespace

// Queues one job per stage song and paints nothing itself. The content tables are not consulted:
// the songs come from kStageSongs, which has to agree with the cases in PaintStage.
void AddPictureSongJobs(const ContentTables&, JobList& jobs) {
    for (const int song : kStageSongs) {
        // Captures song by value, so the job does not depend on the loop variable after the loop
        // has moved on.
        jobs.push_back({"pic2song", song, 2.0, [song](const JobContext& context, JobOutput& out) {
                            Canvas canvas(kWidth, kHeight);
                            // Each job builds its own generator from the seed, the kind and the
                            // song id. No random state is shared between pictures, so leaving some
                            // out or running them in another order does not alter the rest.
                            Rng rng = Rng::For(context.seed, "pic2song", uint64_t(song));
                            PaintStage(canvas, song, rng);
                            const std::string name =
                                "VYRGame/Pic2Song/ps" + std::to_string(song) + ".jpg";
                            // A failed write throws with the relative name, for song 12
                            // "VYRGame/Pic2Song/ps12.jpg", instead of leaving a missing picture
                            // unnoticed.
                            if (!canvas.SaveJpg(out.Prepare(name), kJpegQuality))
                                throw std::runtime_error("cannot write " + name);
                        }});
    }
}

}  // namespace makecontent
