// The odd-one-out pictures, PICTURES/Challenge/OddOne/Pair_<k>_<v>.png: twelve pairs of stickers
// on the home menu's purple cards, the two versions of a pair alike but for one detail a
// player can name once found (a star's sixth tip, a winking eye, a hand an hour on).
// The challenge shows either version as the odd one among copies of the other.

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/make-content/Canvas.h"
#include "tools/make-content/ContentTables.h"
#include "tools/make-content/Generators.h"
#include "tools/make-content/JobOutput.h"
#include "tools/make-content/Shapes.h"

namespace makecontent {

namespace {

// Queues two sticker jobs for each entry of kPairs. A job paints the shared card, then calls the
// pair's painter with odd false for version 0 and true for version 1. The painters use no random
// numbers and change one thing on that flag, so the two files match everywhere else. Anything
// added to a painter has to stay the same for both versions, or the pair gains a second
// difference.
constexpr int kOddOnePairCount = 12;

using namespace shapes;

// The painters place things around kC with fixed pixel offsets, so a new size would move the
// stickers without scaling them.
constexpr int kSize = 256;
constexpr float kC = kSize / 2.0f;
constexpr float kPi = 3.14159265f;

const Colour kPink = Colour::Hex(0xFF5C8A);
const Colour kTeal = Colour::Hex(0x2EC4B6);
const Colour kGold = Colour::Hex(0xFFC845);
const Colour kLilac = Colour::Hex(0xC3A8FF);
const Colour kInk = Colour::Hex(0x1B1640);
const Colour kWhite = Colour::Hex(0xF4F2FF);

// The card every sticker sits on.
void Card(Canvas& c) {
    // Clearing to transparent leaves the corners outside the rounded card see-through. It also
    // wipes the canvas, so the card must come before the sticker.
    c.Clear({0, 0, 0, 0});
    c.RoundedRectGradient(6, 6, kSize - 12, kSize - 12, 40, Colour::Hex(0x4A4290),
                          Colour::Hex(0x2A2452));
    c.Glow(kC, kC - 20, 120, Colour::Hex(0xFF8FB1, 0.18f));
}

void StarTips(Canvas& c, bool odd) {
    c.Polygon(StarPoints(kC, kC, 92, 40, odd ? 6 : 5), kGold);
    c.Circle(kC, kC, 16, kGold.Lighter(0.5f));
}

void Flower(Canvas& c, bool odd) {
    const int petals = odd ? 6 : 5;
    for (int i = 0; i < petals; ++i) {
        // Taking off a quarter turn puts the first petal at the top. The petals are then 72
        // degrees apart, or 60 in the odd version.
        const float a = 2 * kPi * float(i) / float(petals) - kPi / 2;
        // The angle in degrees turns each petal along its own spoke. It reaches from 12 to 92
        // pixels off the centre, and the disc of radius 30 painted last covers the inner ends.
        c.Ellipse(kC + std::cos(a) * 52, kC + std::sin(a) * 52, 40, 24, kPink, a * 180 / kPi);
    }
    c.Circle(kC, kC, 30, kGold);
}

void SparkleHeart(Canvas& c, bool odd) {
    Heart(c, kC, kC + 8, 190, kPink);
    // The shine: on the left lobe or on the right one.
    c.Circle(odd ? kC + 42 : kC - 42, kC - 34, 13, kWhite.WithAlpha(0.9f));
}

void Clock(Canvas& c, bool odd) {
    c.Circle(kC, kC, 92, kWhite);
    c.Ring(kC, kC, 92, 10, kTeal);
    for (int h = 0; h < 12; ++h) {
        // Angles run clockwise from twelve, hence sine for x and minus cosine for y: h = 3 gives
        // 90 degrees and a dot at (200, 128).
        const float a = 2 * kPi * float(h) / 12;
        c.Circle(kC + std::sin(a) * 72, kC - std::cos(a) * 72, h % 3 == 0 ? 7 : 4, kInk);
    }
    // Only the hour hand differs: 90 degrees for three o'clock, 120 for four.
    const float hour = 2 * kPi * (odd ? 4.0f : 3.0f) / 12;
    c.Line(kC, kC, kC + std::sin(hour) * 44, kC - std::cos(hour) * 44, 12, kInk);
    c.Line(kC, kC, kC, kC - 66, 7, kPink);
    c.Circle(kC, kC, 9, kPink);
}

void Moon(Canvas& c, bool odd) {
    c.Circle(kC, kC, 96, kInk);
    c.Circle(kC, kC, 70, kGold);
    // The shadow has the colour of the disc behind the moon, so it melts into it. Shadow and star
    // change sides together, which makes the odd version a mirror image.
    c.Circle(odd ? kC - 34 : kC + 34, kC - 14, 62, kInk);  // the shadow opens the crescent
    Star(c, odd ? kC + 54 : kC - 54, kC + 50, 30, kWhite);
}

void Lightstick(Canvas& c, bool odd) {
    // The handle runs from 148 to 248, just inside the card's edge at 250, and the bulb painted
    // next covers its top.
    c.RoundedRect(kC - 16, kC + 20, 32, 100, 14, kLilac);
    c.Circle(kC, kC - 30, 66, kPink.WithAlpha(0.95f));
    c.Glow(kC, kC - 30, 90, kPink.WithAlpha(0.3f));
    if (odd)
        Star(c, kC, kC - 30, 72, kWhite);
    else
        Heart(c, kC, kC - 26, 74, kWhite);
}

void Notes(Canvas& c, bool odd) {
    c.Circle(kC, kC, 98, kTeal.WithAlpha(0.35f));
    if (odd)
        DoubleNote(c, kC, kC - 6, 150, kWhite);
    else
        Note(c, kC, kC - 6, 150, kWhite);
}

void Balloons(Canvas& c, bool odd) {
    const float xs[3] = {kC - 72, kC, kC + 72};
    // In the odd version the middle balloon takes the pink of its left neighbour.
    const Colour colours[3] = {kPink, odd ? kPink : kTeal, kGold};
    for (int i = 0; i < 3; ++i) {
        const float y = i == 1 ? kC - 40 : kC - 20;
        // The string goes first and starts 4 pixels inside the balloon, whose half height is 44,
        // so its end is hidden.
        c.Line(xs[i], y + 40, kC, kC + 100, 3, kWhite.WithAlpha(0.8f));
        c.Ellipse(xs[i], y, 34, 44, colours[i]);
        c.Circle(xs[i] - 12, y - 16, 7, kWhite.WithAlpha(0.6f));
    }
}

void Microphone(Canvas& c, bool odd) {
    c.RoundedRect(kC - 14, kC + 30, 28, 80, 10, kLilac);
    c.Circle(kC, kC - 24, 62, kWhite);
    const int lines = odd ? 4 : 3;
    for (int i = 0; i < lines; ++i) {
        // Either number of lines is spread over the same 72 pixels: three lie at 86, 104 and 122,
        // four lie 14.4 apart from 82.4.
        const float y = kC - 60 + 72 * float(i + 1) / float(lines + 1);
        // Half the width of the round head at this height, by Pythagoras; at y 104, its middle,
        // that is the full 62. The max keeps the root from a negative number should a line ever
        // fall outside the head.
        const float half =
            std::sqrt(std::max(0.0f, 62.0f * 62 - (y - (kC - 24)) * (y - (kC - 24))));
        c.Line(kC - half + 8, y, kC + half - 8, y, 6, kInk.WithAlpha(0.7f));
    }
    c.RoundedRect(kC - 40, kC + 36, 80, 14, 7, kPink);
}

void Gift(Canvas& c, bool odd) {
    c.RoundedRect(kC - 76, kC - 30, 152, 120, 14, kTeal);
    c.RoundedRect(kC - 86, kC - 56, 172, 36, 10, kTeal.Lighter(0.2f));
    // The ribbon starts at the lid's top and ends at the box's bottom, 72 + 146 = 218, so it has
    // to follow both.
    c.RoundedRect(kC - 12, kC - 56, 24, 146, 4, kGold);
    // The bow: two loops, or one.
    c.Ellipse(kC - 30, kC - 74, 28, 18, kGold, 25);
    if (!odd) c.Ellipse(kC + 30, kC - 74, 28, 18, kGold, -25);
    c.Circle(kC, kC - 66, 12, kGold.Lighter(-0.15f));
}

void Arrows(Canvas& c, bool odd) {
    c.Circle(kC, kC, 96, kLilac.WithAlpha(0.4f));
    // The two directions are a quarter turn apart.
    Arrow(c, kC, kC, 150, odd ? -45.0f : 45.0f, kWhite);
}

void Face(Canvas& c, bool odd) {
    c.Circle(kC, kC, 96, kGold);
    c.Circle(kC - 34, kC - 22, 13, kInk);
    // The wink runs from x 148 to 176 and is centred on 162, where the open eye would be.
    if (odd)
        c.Line(kC + 20, kC - 22, kC + 48, kC - 22, 8, kInk);  // a wink
    else
        c.Circle(kC + 34, kC - 22, 13, kInk);
    Polyline(c, Arc(kC, kC + 10, 48, 40, 20, 160, 18), 9, kInk);
    c.Circle(kC - 60, kC + 18, 14, kPink.WithAlpha(0.5f));
    c.Circle(kC + 60, kC + 18, 14, kPink.WithAlpha(0.5f));
}

using Painter = void (*)(Canvas&, bool);
// The position in this table is the pair number in the file name, so a new painter belongs at the
// end, or the later pairs change their files.
const Painter kPairs[] = {StarTips, Flower,   SparkleHeart, Clock, Moon,   Lightstick,
                          Notes,    Balloons, Microphone,   Gift,  Arrows, Face};
// The job loop indexes the table up to kOddOnePairCount, so a mismatch has to stop the build.
static_assert(sizeof kPairs / sizeof kPairs[0] == kOddOnePairCount);

}  // namespace

void AddOddOneJobs(const ContentTables&, JobList& jobs) {
    for (int k = 0; k < kOddOnePairCount; ++k) {
        for (int v = 0; v < 2; ++v) {
            // k * 2 + v gives each picture its own job number from 0 to 23: pair 3, version 1 is
            // job 7 and Pair_3_1.png.
            jobs.push_back({"oddone", k * 2 + v, 0.3, [k, v](const JobContext&, JobOutput& out) {
                                Canvas canvas(kSize, kSize);
                                Card(canvas);
                                kPairs[k](canvas, v == 1);
                                const std::string name = "PICTURES/Challenge/OddOne/Pair_" +
                                                         std::to_string(k) + "_" +
                                                         std::to_string(v) + ".png";
                                if (!canvas.SavePng(out.Prepare(name)))
                                    throw std::runtime_error("cannot save " + name);
                            }});
        }
    }
}

}  // namespace makecontent
