/*
 * Builds the advert from boxes, discs and text. The artwork hangs under one masked child, and the
 * pieces are added from back to front: sky, sun, hills, bottle, bubbles, lettering. The border
 * goes on the poster node itself, after the art. The scale is taken once from the poster's width,
 * so the node must have its size before the build starts.
 */
#include "runtime/platform/AdPoster.h"

#include "runtime/core/Node.h"
#include "runtime/platform/Disc.h"
#include "runtime/platform/OverlayWidgets.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Mask.h"

namespace rt {

namespace {
// Designed on a 600 x 960 sheet with the origin at its centre, y up; scaled to the node.
constexpr float kSheetWidth = 600;

struct Sheet {
    Node& poster;
    float unit;
    // The anchor is the parent's middle, so x and y are offsets from it. On a node 300 wide the
    // unit is 0.5, and a box of 84 x 36 becomes 42 x 18.
    Node& Place(Node& n, float x, float y, float w, float h, float rotation = 0) {
        n.Place({0.5f, 0.5f}, {x * unit, y * unit}, {w * unit, h * unit});
        n.SetLocalRotation(rotation);
        return n;
    }
    void Box(const char* name, Color c, float x, float y, float w, float h, float rot = 0) {
        Place(overlay::AddBox(poster, name, c).node(), x, y, w, h, rot);
    }
    void Round(const char* name, Color c, float x, float y, float w, float h) {
        Node& n = poster.AddUIChild(name);
        n.Add<Disc>(c);
        Place(n, x, y, w, h);
    }
    void Label(const char* name, const char* text, float size, Color c, float x, float y, float w,
               float h, bool bold) {
        Text& t = overlay::AddLabel(poster, name, text, size * unit, c);
        t.bold = bold;
        t.bestFit = true;
        t.wrap = false;
        Place(t.node(), x, y, w, h);
    }
};
}  // namespace

void BuildAdPoster(Node& poster) {
    Node& art = poster.AddUIChild("PosterArt");
    art.Stretch();
    art.Add<Image>(Color::Hex(0xFF8A3D)).raycastTarget = false;
    art.Add<Mask>();
    Sheet s{art, poster.Size().x / kSheetWidth};

    // Evening sky in bands, sun rays, sun.
    s.Box("SkyBand1", Color::Hex(0xFF7350), 0, -160, 600, 120);
    // The bands must meet: this one spans -220 to -340 and the next -340 to -480, the sheet's
    // bottom edge. A gap would show the orange ground.
    s.Box("SkyBand2", Color::Hex(0xFF6256), 0, -280, 600, 120);
    s.Box("SkyBand3", Color::Hex(0xF2545B), 0, -410, 600, 140);
    // Each bar runs through the sun's centre and out on both sides, so 12 bars at 15 degree steps
    // (0 to 165) make 24 rays.
    for (int i = 0; i < 12; ++i)
        s.Box("SunRay", Color(1, 0.8f, 0.4f, 0.45f), 0, 180, 26, 1900, float(i) * 15);
    s.Round("Sun", Color::Hex(0xFFE26A), 0, 180, 300, 300);
    // Hills.
    s.Round("HillBack", Color::Hex(0x1A9E93), 300, -640, 1040, 560);
    s.Round("HillFront", Color::Hex(0x2EC4B6), -260, -660, 1000, 560);

    // The bottle: cap, neck, shoulders, body, label.
    s.Box("BottleCap", Color::Hex(0xF4F4F8), 0, 170, 84, 36);
    s.Box("BottleNeck", Color::Hex(0x3A86FF), 0, 110, 70, 100);
    // The disc's centre, 20, is also the top edge of the body (-170 + 190), so only its upper half
    // shows as a dome.
    s.Round("BottleShoulder", Color::Hex(0x3A86FF), 0, 20, 180, 150);
    s.Box("BottleBody", Color::Hex(0x3A86FF), 0, -170, 180, 380);
    s.Box("BottleLabel", Color::Hex(0xFFFFFF), 0, -130, 180, 120);
    s.Label("BottleBrand", "SOLA", 46, Color::Hex(0x3A86FF), 0, -130, 160, 80, true);
    const float bubbles[][3] = {{-150, -40, 26}, {-120, 60, 18},   {140, -10, 30},
                                {170, 90, 16},   {-175, -150, 14}, {125, -210, 20}};
    for (auto& b : bubbles) s.Round("Bubble", Color(1, 1, 1, 0.75f), b[0], b[1], b[2], b[2]);

    s.Label("PosterTitle", "SOLA FIZZ", 88, Color::White(), 0, 390, 560, 120, true);
    s.Label("PosterTagline", "Sparkling sunshine in every sip", 32, Color::White(), 0, -400, 540,
            60, false);

    // A printed border, drawn over the clipped edges (and outside the mask, which lets a
    // pixel of a thin rotated shape slip past now and then).
    const float t = 12 * s.unit, out = 4 * s.unit;
    const Color border = Color::Hex(0xF4F4F8);
    // The pivot picks the direction of the outward shift: 0 gives -out, 1 gives +out, 0.5 none. At
    // unit 1 the left strip covers -4 to 8 across the poster's edge, and the extra 2 * out of
    // length closes the corners.
    auto edge = [&](const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size) {
        Node& n = overlay::AddBox(poster, name, border).node();
        n.Layout().anchorMin = anchorMin;
        n.Layout().anchorMax = anchorMax;
        n.Layout().pivot = pivot;
        n.Layout().anchoredPosition = {(pivot.x - 0.5f) * 2 * out, (pivot.y - 0.5f) * 2 * out};
        n.Layout().sizeDelta = size;
    };
    edge("PosterEdgeLeft", {0, 0}, {0, 1}, {0, 0.5f}, {t, 2 * out});
    edge("PosterEdgeRight", {1, 0}, {1, 1}, {1, 0.5f}, {t, 2 * out});
    edge("PosterEdgeBottom", {0, 0}, {1, 0}, {0.5f, 0}, {2 * out, t});
    edge("PosterEdgeTop", {0, 1}, {1, 1}, {0.5f, 1}, {2 * out, t});
}

}  // namespace rt
