/*
 * Paints one still from back to front: sky, glow, skyline or hills, soft lights, the member's
 * face, then bars, a darkened band, badge, play sign and caption. The large shapes are fractions
 * of the canvas width and height, so the layout follows the canvas size. Random choices come from
 * the caller's Rng in painting order, so adding or moving a draw changes what follows for the same
 * seed.
 */
#include "tools/make-content/Thumbnails.h"

#include <algorithm>

#include "tools/make-content/Canvas.h"
#include "tools/make-content/ContentTables.h"
#include "tools/make-content/FacePainter.h"
#include "tools/make-content/Rng.h"
#include "tools/make-content/Shapes.h"
#include "tools/make-content/TextPainter.h"

namespace makecontent {

void PaintSceneStill(Canvas& c, const ContentTables& t, int member, const std::string& caption,
                     const std::string& badge, bool video, Rng& rng, bool letterbox) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // Wraps the number around the table, which must not be empty: with 7 members, 9 gives 2.
    const size_t m = static_cast<size_t>(member) % t.members.size();
    const Colour colour = Colour::Hex(t.members[m].colour);
    const bool night = rng.Chance(0.5);
    const Colour sky =
        night ? Colour::Hex(0x0E1030).Mix(colour, 0.25f) : colour.Lighter(0.35f).Hue(-30);
    const Colour ground = night ? colour.Lighter(-0.6f) : colour.Lighter(-0.25f);
    c.LinearGradient(sky, ground, 90);
    c.Glow(w * rng.Realf(0.15f, 0.45f), h * rng.Realf(0.2f, 0.4f), h * 0.5f,
           night ? Colour{0.9f, 0.9f, 1, 0.5f} : Colour{1, 0.85f, 0.5f, 0.7f});
    // Skyline or hills along the horizon.
    const float horizon = h * rng.Realf(0.58f, 0.7f);
    if (rng.Chance(0.5)) {
        float x = 0;
        while (x < w) {
            const float bw = rng.Realf(w * 0.04f, w * 0.09f), bh = rng.Realf(h * 0.1f, h * 0.35f);
            // The extra h of height carries the building past the bottom edge, so no gap shows
            // below the horizon.
            c.RoundedRect(x, horizon - bh, bw, bh + h, 2, ground.Lighter(-0.3f));
            for (int k = 0; k < 4; ++k) {
                if (rng.Chance(0.5))
                    c.RoundedRect(x + rng.Realf(2, bw - 6), horizon - bh + rng.Realf(4, bh), 3, 4,
                                  0, Colour{1, 0.9f, 0.6f, 0.8f});
            }
            x += bw + rng.Realf(0, 4);
        }
    } else {
        // The outline starts in the bottom left corner and ends in the bottom right one, so it
        // closes along the lower edge; the ridge points between them span the full width.
        std::vector<Point> hills = {{0, h}};
        for (int k = 0; k <= 8; ++k)
            hills.push_back({w * k / 8, horizon - rng.Realf(0, h * 0.15f)});
        hills.push_back({w, h});
        c.Polygon(hills, ground.Lighter(-0.3f));
    }
    for (int k = 0; k < 10; ++k)
        c.Glow(rng.Realf(0, w), rng.Realf(0, h), rng.Realf(8, 30),
               colour.Lighter(0.5f).WithAlpha(0.3f));
    FacePainter::Paint(c, FacePainter::LookOf(static_cast<int>(m), t.members[m].colour), w * 0.72f,
                       h * 0.42f, h * 0.42f, rng.Range(0, 4));
    // Letterbox bars and the caption.
    if (letterbox) {
        c.RoundedRect(0, 0, w, h * 0.06f, 0, Colour{0, 0, 0, 0.85f});
        c.RoundedRect(0, h * 0.94f, w, h * 0.06f, 0, Colour{0, 0, 0, 0.85f});
    }
    // The band starts at 0.62 of the height and ends where the lower bar begins, 0.94, or at the
    // bottom edge when there are no bars.
    c.RoundedRectGradient(0, h * 0.62f, w, h * (letterbox ? 0.32f : 0.38f), 0, Colour{0, 0, 0, 0},
                          Colour{0, 0, 0, 0.55f});
    // Measured with the size and weight used for drawing below, so the plate leaves 0.03 of the
    // height free on both sides of the text.
    const float badgeWidth =
        TextPainter::Width(badge, static_cast<int>(h * 0.08f), true) + h * 0.06f;
    c.RoundedRect(h * 0.06f, h * 0.1f, badgeWidth, h * 0.12f, h * 0.03f, colour);
    TextPainter::Draw(c, badge, h * 0.06f + badgeWidth * 0.5f, h * 0.11f,
                      {static_cast<int>(h * 0.08f), Colour{1, 1, 1, 1}, true});
    if (video) {
        c.Circle(w * 0.3f, h * 0.42f, h * 0.12f, Colour{0, 0, 0, 0.35f});
        shapes::Play(c, w * 0.305f, h * 0.42f, h * 0.13f, Colour{1, 1, 1, 0.85f});
    }
    // Anything added below this return is skipped for pictures without a caption.
    if (caption.empty()) return;  // a news picture: the headline is the label beside it
    TextPainter::Draw(c, caption, h * 0.06f, h * 0.74f,
                      {static_cast<int>(h * 0.1f), Colour{1, 1, 1, 1}, true, TextStyle::Align::Left,
                       w * 0.9f, Colour{0, 0, 0, 0.6f}, 2});
}

}  // namespace makecontent
