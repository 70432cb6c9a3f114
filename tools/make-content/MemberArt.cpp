/*
 * Draws the parts that photos of members have in common: a member's colour, a face and a
 * full-canvas backdrop, plus the numbering for file names. Member numbers wrap around the table,
 * so callers can count past its end, but the table must not be empty. The backdrop takes its
 * random values from the caller's generator, and how many it takes depends on the kind.
 */
#include "tools/make-content/MemberArt.h"

#include <cmath>
#include <cstdio>

#include "tools/make-content/FacePainter.h"
#include "tools/make-content/Rng.h"
#include "tools/make-content/Shapes.h"

namespace makecontent {

Colour MemberColour(const ContentTables& t, int m) {
    return Colour::Hex(t.members[static_cast<size_t>(m) % t.members.size()].colour);
}

void MemberFace(Canvas& c, const ContentTables& t, int m, float x, float y, float size,
                int expression) {
    // The wrapped index picks both the look and the colour, so with 7 members, number 9 gets the
    // same face as number 2.
    const size_t i = static_cast<size_t>(m) % t.members.size();
    FacePainter::Paint(c, FacePainter::LookOf(static_cast<int>(i), t.members[i].colour), x, y, size,
                       expression);
}

// Four backdrops take turns: a studio wall, a concert, a street at night, a flower garden.
void PaintPhotoBackdrop(Canvas& c, int kind, const Colour& main, Rng& rng) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    switch (kind % 4) {
        case 0:
            c.LinearGradient(main.Lighter(0.55f), main.Lighter(0.15f).Hue(25), 90);
            // Panels may start 40 pixels outside the canvas, so the pattern runs over the left and
            // top edges.
            for (int k = 0; k < 9; ++k)
                c.RoundedRect(rng.Realf(-40, w), rng.Realf(-40, h), rng.Realf(60, 160),
                              rng.Realf(60, 160), 18, Colour{1, 1, 1, rng.Realf(0.08f, 0.2f)});
            break;
        case 1:
            c.LinearGradient(Colour::Hex(0x0B0820), main.Lighter(-0.5f), 90);
            for (int k = 0; k < 6; ++k)
                c.Beam(w * (0.08f + 0.17f * k), -20, h * 1.1f, rng.Realf(8, 14), rng.Realf(-25, 25),
                       main.Hue(rng.Realf(-60, 60)).WithAlpha(0.3f));
            // The lights stay in the bottom 30% of the picture, painted over the beams.
            for (int k = 0; k < 24; ++k)
                c.Glow(rng.Realf(0, w), rng.Realf(h * 0.7f, h), rng.Realf(6, 16),
                       Colour{1, 1, 1, 0.4f});
            break;
        case 2:
            c.LinearGradient(Colour::Hex(0x141A3C), main.Lighter(-0.6f).Hue(-40), 90);
            for (int k = 0; k < 30; ++k)
                c.Glow(rng.Realf(0, w), rng.Realf(0, h), rng.Realf(20, 70),
                       main.Hue(rng.Realf(-90, 90)).Lighter(0.3f).WithAlpha(0.25f));
            break;
        default:
            c.LinearGradient(Colour::Hex(0xBFE9FF), Colour::Hex(0x7CC67A), 90);
            for (int k = 0; k < 36; ++k) {
                const float fx = rng.Realf(0, w), fy = rng.Realf(h * 0.45f, h);
                const Colour petal = main.Hue(rng.Realf(-120, 120)).Lighter(0.2f);
                // Five petals sit 72 degrees apart (1.2566 radians) on a circle of radius 9; the
                // yellow centre comes last to cover where they meet.
                for (int p = 0; p < 5; ++p)
                    c.Circle(fx + 9 * std::cos(p * 1.2566f), fy + 9 * std::sin(p * 1.2566f), 7,
                             petal);
                c.Circle(fx, fy, 5, Colour::Hex(0xFFE27A));
            }
    }
    // Every kind gets these on top: 14 shapes in turn make 5 stars, 5 hearts and 4 notes.
    for (int k = 0; k < 14; ++k) {
        const float x = rng.Realf(0, w), y = rng.Realf(0, h), s = rng.Realf(16, 34);
        const Colour col = main.Lighter(rng.Realf(0.1f, 0.5f)).WithAlpha(0.7f);
        if (k % 3 == 0)
            shapes::Star(c, x, y, s, col);
        else if (k % 3 == 1)
            shapes::Heart(c, x, y, s, col);
        else
            shapes::Note(c, x, y, s, col);
    }
}

std::string Number3(int n) {
    char text[8];
    // Three is a minimum width, so 1234 stays "1234"; the buffer has room for seven characters.
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

}  // namespace makecontent
