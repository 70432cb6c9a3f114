/*
 * Draws a member's head and shoulders as layered flat shapes. LookOf turns a member index and
 * colour into a FaceLook, and Paint draws that look with no random numbers and no stored state, so
 * equal arguments give the same shapes. Every position is an offset from the face's centre in
 * units of its half width and half height, which lets one set of numbers serve all sizes. Later
 * shapes cover earlier ones, so the order of the steps, from back hair to accessory, is part of
 * the picture.
 */
#include "tools/make-content/FacePainter.h"

#include <cmath>
#include <vector>

#include "tools/make-content/Shapes.h"

namespace makecontent {

namespace {
constexpr float kPi = 3.14159265f;
using shapes::Arc;
using shapes::Polyline;
}  // namespace

// Hair, eyes and accessory come from fixed tables indexed by the member, while the colours of hair
// and clothes derive from memberColour. The three tables need seven entries each, one per folded
// index.
FaceLook FacePainter::LookOf(int member, uint32_t memberColour) {
    static const uint32_t kSkins[] = {0xF2C7A5, 0xE9B48E, 0xF6D3B8, 0xD9A27C,
                                      0xEFC09B, 0xF8DCC4, 0xE2AD86};
    static const int kEyes[] = {0, 1, 3, 2, 1, 3, 0};
    static const int kAccessories[] = {1, 0, 2, 5, 3, 4, 1};
    FaceLook look;
    // Folds any index into 0..6, negative ones too, since % keeps the sign in C++: -1 gives -1,
    // then 6, then 6; 9 gives 2, 9, then 2.
    const int m = ((member % 7) + 7) % 7;
    look.hair = m;
    look.eyes = kEyes[m];
    look.accessory = kAccessories[m];
    look.skin = Colour::Hex(kSkins[m]);
    look.accent = Colour::Hex(memberColour);
    // Starting from a near-black base keeps the hair dark whatever the member's colour, with only
    // a tint of it.
    look.hairColour = Colour::Hex(0x1C1620).Mix(look.accent, 0.42f);
    look.clothes = look.accent.Lighter(-0.1f);
    return look;
}

void FacePainter::Paint(Canvas& c, const FaceLook& look, float cx, float cy, float size,
                        int expression) {
    // Half the face's width and height: size 100 gives 36 and 50, a face 72 wide and 100 high. Y
    // grows downwards, so cy - fh is the top of the head and cy + fh the chin.
    const float fw = size * 0.36f, fh = size * 0.5f;
    const Colour hair = look.hairColour;
    const Colour hairLight = hair.Lighter(0.25f);
    const Colour skinShade = look.skin.Lighter(-0.12f);
    const Colour dark = Colour::Hex(0x2A1E22);

    // Hair that falls behind the head and shoulders.
    if (look.hair == 1)
        c.RoundedRect(cx - fw * 1.2f, cy - fh * 0.6f, fw * 2.4f, fh * 1.55f, fw * 0.6f, hair);
    if (look.hair == 2)
        c.RoundedRect(cx - fw * 1.25f, cy - fh * 0.5f, fw * 2.5f, fh * 2.1f, fw * 0.5f, hair);
    if (look.hair == 4) {
        for (int i = 0; i < 9; ++i) {
            // Nine curls from 200 to 340 degrees in steps of 17.5. The sine is negative over that
            // range, so with y pointing down they arch over the head from one side to the other.
            const float a = (200 + i * 17.5f) * kPi / 180;
            c.Circle(cx + std::cos(a) * fw * 1.15f, cy - fh * 0.25f + std::sin(a) * fh * 0.85f,
                     fw * 0.42f, hair);
        }
    }

    // Shoulders and neck.
    c.Ellipse(cx, cy + fh * 2.0f, fw * 2.4f, fh * 1.05f, look.clothes);
    c.Ellipse(cx, cy + fh * 1.55f, fw * 1.6f, fh * 0.35f, look.clothes.Lighter(0.12f));
    c.RoundedRect(cx - fw * 0.36f, cy + fh * 0.6f, fw * 0.72f, fh * 0.75f, fw * 0.2f, skinShade);
    c.Polygon(
        {{cx - fw * 0.5f, cy + fh * 1.2f}, {cx + fw * 0.5f, cy + fh * 1.2f}, {cx, cy + fh * 1.62f}},
        skinShade);

    // Hair cap, ears and face.
    c.Ellipse(cx, cy - fh * 0.42f, fw * 1.1f, fh * 0.66f, hair);
    c.Ellipse(cx - fw * 0.98f, cy + fh * 0.05f, fw * 0.16f, fh * 0.17f, skinShade);
    c.Ellipse(cx + fw * 0.98f, cy + fh * 0.05f, fw * 0.16f, fh * 0.17f, skinShade);
    c.Ellipse(cx, cy, fw, fh, look.skin);
    c.Ellipse(cx, cy + fh * 0.55f, fw * 0.7f, fh * 0.3f, look.skin.Lighter(0.04f));
    c.Glow(cx - fw * 0.55f, cy + fh * 0.28f, fw * 0.3f, Colour::Hex(0xFF6F8A, 0.35f));
    c.Glow(cx + fw * 0.55f, cy + fh * 0.28f, fw * 0.3f, Colour::Hex(0xFF6F8A, 0.35f));

    // Eyes.
    const float ey = cy - fh * 0.02f;
    // Side is -1 for the eye on the left of the picture and +1 for the right; multiplying the x
    // offsets by it mirrors one set of numbers.
    for (int side = -1; side <= 1; side += 2) {
        const float ex = cx + side * fw * 0.42f;
        // Only the right-hand eye closes for a wink; eye shape 2 is closed on both sides in every
        // expression.
        const bool wink = expression == 2 && side == 1;
        if (wink || look.eyes == 2) {
            Polyline(c, Arc(ex, ey + fh * 0.04f, fw * 0.17f, fh * 0.08f, 200, 340, 10), fw * 0.06f,
                     dark);
            // Leaves before the brow below is drawn, which is why a second loop draws brows for
            // closed eyes.
            continue;
        }
        // Scales the height of the white: shape 1 is narrowed to 0.8 and shape 3 widened to 1.25.
        const float open = look.eyes == 1 ? 0.8f : look.eyes == 3 ? 1.25f : 1.0f;
        // The opposite signs on the two sides keep the tilted pair symmetrical.
        const float tilt = look.eyes == 1 ? side * -8.0f : 0.0f;
        c.Ellipse(ex, ey, fw * 0.2f, fh * 0.11f * open, Colour{1, 1, 1, 1}, tilt);
        const Colour iris = hair.Mix(Colour::Hex(0x3B2A20), 0.5f);
        // The iris grows less than the white: for shape 3 it stops at 1.1 while the white goes to
        // 1.25, so the wide eyes show more white around it.
        c.Circle(ex, ey + fh * 0.01f, fw * 0.13f * std::min(open, 1.1f), iris);
        c.Circle(ex, ey + fh * 0.01f, fw * 0.065f, dark);
        c.Circle(ex - fw * 0.04f, ey - fh * 0.03f, fw * 0.035f * open, Colour{1, 1, 1, 0.95f});
        if (look.eyes == 3)
            c.Circle(ex + fw * 0.05f, ey + fh * 0.04f, fw * 0.02f, Colour{1, 1, 1, 0.9f});
        Polyline(c, Arc(ex, ey, fw * 0.21f, fh * 0.12f * open, 195, 345, 10), fw * 0.045f, dark);
        // Brow.
        c.Line(ex - side * fw * 0.18f, ey - fh * 0.22f, ex + side * fw * 0.16f, ey - fh * 0.26f,
               fw * 0.07f, hair);
    }
    if (look.eyes == 2 || expression == 2) {
        for (int side = -1; side <= 1; side += 2) {
            const float ex = cx + side * fw * 0.42f;
            c.Line(ex - side * fw * 0.18f, ey - fh * 0.2f, ex + side * fw * 0.16f, ey - fh * 0.24f,
                   fw * 0.07f, hair);
        }
    }

    // Nose and mouth.
    c.Line(cx + fw * 0.02f, cy + fh * 0.12f, cx - fw * 0.05f, cy + fh * 0.24f, fw * 0.05f,
           skinShade.Lighter(-0.1f));
    const float my = cy + fh * 0.45f;
    if (expression == 1) {
        // The arc covers the lower half of an ellipse, and the polygon closes it with a straight
        // edge that forms the upper lip. The white and pink ellipses that follow must come after
        // it to show inside the mouth.
        std::vector<Point> mouth = Arc(cx, my - fh * 0.03f, fw * 0.3f, fh * 0.18f, 0, 180, 16);
        c.Polygon(mouth, Colour::Hex(0x8C2F3A));
        c.Ellipse(cx, my + fh * 0.01f, fw * 0.22f, fh * 0.045f, Colour{1, 1, 1, 1});
        c.Ellipse(cx, my + fh * 0.11f, fw * 0.12f, fh * 0.04f, Colour::Hex(0xE06A78));
    } else if (expression == 3) {
        c.Line(cx - fw * 0.15f, my, cx + fw * 0.15f, my, fw * 0.06f, Colour::Hex(0xB24E5A));
    } else {
        // Expressions 0 and 2 both end up here, so a wink keeps the closed smile, and so does any
        // value outside 0..3.
        Polyline(c, Arc(cx, my - fh * 0.1f, fw * 0.25f, fh * 0.13f, 25, 155, 14), fw * 0.07f,
                 Colour::Hex(0xB24E5A));
    }

    // Hair over the top of the head, down to the hairline; the style's own shape goes on top.
    std::vector<Point> scalp = Arc(cx, cy - fh * 0.38f, fw * 1.07f, fh * 0.7f, 180, 360, 24);
    // Closing the upper half ellipse gives a flat hairline at cy - 0.38 fh. The brows reach up to
    // about cy - 0.28 fh, so they stay visible below it.
    c.Polygon(scalp, hair);
    switch (look.hair) {
        case 0:  // short and spiky
            // Seven triangles whose feet are 0.42 fw wide but stand 0.32 fw apart, so they overlap
            // and leave no gaps. Their x runs from -0.95 fw to 0.97 fw around the centre.
            for (int i = 0; i < 7; ++i) {
                const float x = cx - fw * 0.95f + i * fw * 0.32f;
                c.Polygon({{x - fw * 0.2f, cy - fh * 0.45f},
                           {x + fw * 0.22f, cy - fh * 0.5f},
                           {x + fw * 0.05f, cy - fh * 1.2f}},
                          hair);
            }
            break;
        case 1:  // bob with straight bangs
            c.RoundedRect(cx - fw * 0.95f, cy - fh * 0.85f, fw * 1.9f, fh * 0.5f, fw * 0.25f, hair);
            break;
        case 2:  // long, parted in the middle
            c.Polygon({{cx - fw * 1.05f, cy - fh * 0.55f},
                       {cx, cy - fh * 0.8f},
                       {cx - fw * 0.85f, cy + fh * 0.4f},
                       {cx - fw * 1.15f, cy + fh * 0.6f}},
                      hair);
            c.Polygon({{cx + fw * 1.05f, cy - fh * 0.55f},
                       {cx, cy - fh * 0.8f},
                       {cx + fw * 0.85f, cy + fh * 0.4f},
                       {cx + fw * 1.15f, cy + fh * 0.6f}},
                      hair);
            c.Line(cx, cy - fh * 0.95f, cx, cy - fh * 0.7f, fw * 0.04f, hairLight);
            break;
        case 3:  // swept to one side
            c.Polygon({{cx - fw * 1.05f, cy - fh * 0.35f},
                       {cx - fw * 0.7f, cy - fh * 0.95f},
                       {cx + fw * 0.6f, cy - fh * 1.05f},
                       {cx + fw * 1.1f, cy - fh * 0.5f},
                       {cx + fw * 0.2f, cy - fh * 0.55f},
                       {cx - fw * 0.6f, cy - fh * 0.2f}},
                      hair);
            break;
        case 4:  // curls
            for (int i = 0; i < 6; ++i)
                c.Circle(cx - fw * 0.75f + i * fw * 0.3f, cy - fh * 0.62f, fw * 0.24f, hair);
            // Each highlight sits midway between two neighbouring curls of the row before: the
            // curls at -0.75 and -0.45 fw get one at -0.6.
            for (int i = 0; i < 5; ++i)
                c.Circle(cx - fw * 0.6f + i * fw * 0.3f, cy - fh * 0.8f, fw * 0.12f, hairLight);
            break;
        case 5:  // bun on top
            c.Circle(cx, cy - fh * 1.18f, fw * 0.42f, hair);
            c.Ring(cx, cy - fh * 1.18f, fw * 0.28f, fw * 0.05f, hairLight);
            c.Polygon({{cx - fw * 0.95f, cy - fh * 0.45f},
                       {cx, cy - fh * 0.75f},
                       {cx + fw * 0.95f, cy - fh * 0.45f},
                       {cx, cy - fh * 0.6f}},
                      hair);
            break;
        // Style 6, the last one LookOf hands out, is drawn here, as is any value without a case of
        // its own.
        default:  // quiff
            c.Ellipse(cx + fw * 0.15f, cy - fh * 0.95f, fw * 0.85f, fh * 0.38f, hair, -12);
            c.Ellipse(cx + fw * 0.25f, cy - fh * 1.02f, fw * 0.5f, fh * 0.15f, hairLight, -12);
            break;
    }

    // Accessories come last because the beanie and the headband have to cover hair that is already
    // painted.
    switch (look.accessory) {
        case 1:  // earring
            c.Circle(cx - fw * 1.0f, cy + fh * 0.26f, fw * 0.07f, Colour::Hex(0xFFD54A));
            break;
        case 2:  // round glasses
            for (int side = -1; side <= 1; side += 2)
                c.Ring(cx + side * fw * 0.42f, ey, fw * 0.26f, fw * 0.05f, dark);
            c.Line(cx - fw * 0.16f, ey, cx + fw * 0.16f, ey, fw * 0.05f, dark);
            break;
        case 3:  // beanie
            c.RoundedRect(cx - fw * 1.1f, cy - fh * 1.15f, fw * 2.2f, fh * 0.6f, fw * 0.5f,
                          look.accent.Lighter(0.2f));
            c.RoundedRect(cx - fw * 1.15f, cy - fh * 0.7f, fw * 2.3f, fh * 0.2f, fw * 0.1f,
                          look.accent.Lighter(-0.2f));
            break;
        case 4: {  // star sticker on the cheek
            std::vector<Point> star;
            // Ten corners 36 degrees apart, alternating between the outer and the inner radius,
            // make five points. Starting at -90 degrees turns the first one upwards: corner 0 is
            // outer at -90, corner 1 inner at -54.
            for (int i = 0; i < 10; ++i) {
                const float r = i % 2 ? fw * 0.06f : fw * 0.14f;
                const float a = (-90 + i * 36) * kPi / 180;
                star.push_back(
                    {cx + fw * 0.62f + r * std::cos(a), cy + fh * 0.25f + r * std::sin(a)});
            }
            c.Polygon(star, Colour::Hex(0xFFE066));
            break;
        }
        case 5:  // headband
            Polyline(c, Arc(cx, cy - fh * 0.2f, fw * 1.05f, fh * 0.62f, 200, 340, 16), fw * 0.14f,
                     look.accent.Lighter(0.3f));
            break;
        default:
            break;
    }
}

}  // namespace makecontent
