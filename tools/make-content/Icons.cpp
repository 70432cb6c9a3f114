// Interface pictures under PICTURES/: the 27 game icons (GameIcon_<type>_<id>.png), the tab
// icons (white, so the home menu can tint them), the star, heart and coin sprites, the logo and
// its two halves for the entry quiz, and a banner per webtoon title.

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/make-content/Canvas.h"
#include "tools/make-content/ContentTables.h"
#include "tools/make-content/Generators.h"
#include "tools/make-content/JobOutput.h"
#include "tools/make-content/Rng.h"
#include "tools/make-content/Shapes.h"
#include "tools/make-content/TextPainter.h"

namespace makecontent {

namespace {

using namespace shapes;

// Side of the game icons and of the star, heart and coin sprites. The painters use fixed pixel
// offsets that assume 256, so changing this value alone would crop or misplace the drawings.
constexpr int kIcon = 256;
const Colour kWhite{1, 1, 1, 0.96f};
const Colour kSoft{1, 1, 1, 0.45f};

// The pair of type and id does three things: it names the file, selects the symbol and seeds the
// random glows. The type also indexes the two colour tables below.
struct GameIcon {
    int type, id;
    const char* name;
};

// Pairs must be unique, and an id must stay within 0 to 9 because the pair is folded into type *
// 10 + id. Type 0 already fills its ten places: an id of 10 there would give 10, the same key as
// type 1, id 0.
const GameIcon kGames[] = {
    {0, 0, "Round"},       {0, 1, "Duet"},        {0, 2, "Drop"},        {0, 3, "Up & Down"},
    {0, 4, "Heart"},       {0, 5, "Zig Zag"},     {0, 6, "Planet"},      {0, 7, "Lanes"},
    {0, 8, "Jumpy"},       {0, 9, "Fly"},         {1, 0, "Music Quiz"},  {1, 1, "Challenge"},
    {1, 2, "Sequence"},    {1, 3, "Cocktail"},    {1, 4, "Flip Music"},  {1, 5, "Song Wheel"},
    {1, 6, "Reverse"},     {2, 0, "Differences"}, {2, 1, "Window"},      {2, 2, "Song Word"},
    {2, 3, "Memories"},    {2, 4, "MV Scene"},    {2, 5, "Name Tag"},    {2, 6, "Jigsaw"},
    {3, 0, "Song Battle"}, {3, 1, "MV Duel"},     {3, 2, "Window Race"},
};

// Indexed by GameIcon::type, as is kCategoryBottom, so a new type needs an entry in both.
const uint32_t kCategoryTop[] = {0xFF8A3D, 0xC06BFF, 0x34D1C0, 0x8FDB55};
const uint32_t kCategoryBottom[] = {0xD7263D, 0x5B2BD1, 0x1670B8, 0x22895A};

// Turns a failed write into an exception, so a job cannot end normally without its picture.
void Save(const Canvas& canvas, JobOutput& output, const std::string& name) {
    if (!canvas.SavePng(output.Prepare(name))) throw std::runtime_error("cannot save " + name);
}

// Draws around the centre (x, y) with offsets in pixels that do not scale with the canvas. Shapes
// drawn later cover earlier ones, so the order within a case matters. The accent marks details on
// top of the white shapes, where more white would not show.
void Symbol(Canvas& c, int type, int id, float x, float y, Colour accent) {
    const Colour w = kWhite;
    switch (type * 10 + id) {
        case 0:  // Round
            c.Ring(x, y, 44, 10, w);
            c.Circle(x + 31, y - 31, 15, w);
            c.Circle(x, y, 9, kSoft);
            break;
        case 1:  // Duet
            c.Ring(x, y, 42, 5, kSoft);
            c.Circle(x - 42, y, 17, w);
            c.Circle(x + 42, y, 17, w.Mix(accent, 0.3f));
            break;
        case 2:  // Drop
            c.Circle(x, y + 14, 30, w);
            // The triangle's base meets the circle's edge: 10 above its centre, a circle of radius
            // 30 is about 28 wide to either side, which is where the two lower corners lie.
            // Together they read as one drop.
            c.Polygon({{x - 28, y + 4}, {x + 28, y + 4}, {x, y - 52}}, w);
            c.RoundedRect(x - 50, y + 56, 100, 8, 4, kSoft);
            break;
        case 3:  // UpDown
            Arrow(c, x - 28, y, 84, 0, w);
            Arrow(c, x + 28, y, 84, 180, kSoft.WithAlpha(0.8f));
            break;
        case 4:
            Heart(c, x, y, 110, w);
            break;
        case 5:  // ZicZag
            Polyline(c,
                     {{x - 62, y + 34},
                      {x - 31, y - 30},
                      {x, y + 34},
                      {x + 31, y - 30},
                      {x + 58, y + 20}},
                     12, w);
            c.Circle(x + 58, y + 20, 14, w);
            break;
        case 6:  // Planet
            // The orbit is split in two so that it seems to pass around the planet: this half is
            // drawn before the body and gets covered by it, the other half is drawn after and
            // crosses in front.
            Polyline(c, Arc(x, y, 66, 18, 180, 360, 24), 7, kSoft);
            c.Circle(x, y, 34, w);
            Polyline(c, Arc(x, y, 66, 18, 0, 180, 24), 7, w);
            break;
        case 7:  // Lane
            for (int i = -1; i <= 1; ++i)
                c.RoundedRect(x - 14 + i * 36, y - 56, 28, 112, 10, kSoft.WithAlpha(0.3f));
            c.RoundedRect(x - 14, y - 10, 28, 40, 8, w);
            c.Circle(x + 36, y - 36, 10, w);
            break;
        case 8:  // Jumpy
            c.RoundedRect(x - 62, y + 40, 56, 12, 6, w);
            c.RoundedRect(x + 8, y + 8, 56, 12, 6, kSoft.WithAlpha(0.8f));
            c.Circle(x + 10, y - 40, 17, w);
            // The dots trace a hop that slows as it rises: the vertical offsets are 18, 4.5, -4
            // and -7.5, so the steps shrink from 13.5 to 8.5 to 3.5 on the way to the ball.
            for (int i = 0; i < 4; ++i)
                c.Circle(x - 36 + i * 11, y + 18 - i * 16 + i * i * 2.5f, 3.5f, kSoft);
            break;
        case 9:  // Fly
            c.Polygon({{x - 62, y + 4}, {x + 64, y - 40}, {x - 6, y + 54}, {x - 14, y + 20}}, w);
            // Shares two corners with the plane's outline, so it reads as a fold in the paper and
            // not as a separate shape.
            c.Polygon({{x - 14, y + 20}, {x + 64, y - 40}, {x - 2, y + 24}}, kSoft.WithAlpha(0.7f));
            break;
        case 10:  // Music quiz
            Note(c, x - 22, y, 96, w);
            TextPainter::Draw(c, "?", x + 34, y - 52, {84, w, true});
            break;
        case 11:  // Music challenge
            Note(c, x - 24, y, 96, w);
            Bolt(c, x + 36, y - 6, 80, w.Mix(accent, 0.2f));
            break;
        case 12:  // Sequence
            for (int i = 0; i < 4; ++i) {
                // Heights run 30, 48, 66, 84. Taking h off the top edge keeps the feet of the bars
                // level at y + 40, and the third bar is the highlighted one.
                const float h = 30.0f + i * 18;
                c.RoundedRect(x - 58 + i * 30, y + 40 - h, 24, h, 6,
                              i == 2 ? w : kSoft.WithAlpha(0.7f));
            }
            c.Line(x - 64, y + 50, x + 64, y + 50, 5, w);
            break;
        case 13:  // Cocktail
            c.Polygon({{x - 44, y - 42}, {x + 44, y - 42}, {x, y + 8}}, w);
            c.Line(x, y + 8, x, y + 50, 7, w);
            c.RoundedRect(x - 28, y + 46, 56, 8, 4, w);
            DoubleNote(c, x + 40, y - 40, 44, kSoft.WithAlpha(0.9f));
            break;
        case 14:  // Flip music
            c.RoundedRect(x - 52, y - 50, 60, 86, 10, kSoft.WithAlpha(0.6f));
            c.RoundedRect(x - 12, y - 36, 60, 86, 10, w);
            Note(c, x + 18, y + 6, 48, accent);
            break;
        case 15:  // Song wheel
            c.Ring(x, y + 6, 48, 8, w);
            for (int i = 0; i < 6; ++i) {
                // Degrees to radians for six spokes 60 degrees apart. Their length of 46 ends them
                // inside the ring's radius of 48, so they do not poke through the rim.
                const float a = i * 60 * 3.14159f / 180;
                c.Line(x, y + 6, x + 46 * std::cos(a), y + 6 + 46 * std::sin(a), 4, kSoft);
            }
            c.Circle(x, y + 6, 10, w);
            c.Polygon({{x - 12, y - 56}, {x + 12, y - 56}, {x, y - 36}}, w);
            break;
        case 16:  // Reverse song
            Note(c, x, y, 70, w);
            // The angle runs downwards from 200 to -60, a sweep of 260 degrees that leaves the
            // circle open; the triangle drawn next is the arrowhead.
            Polyline(c, Arc(x, y, 58, 58, 200, -60, 20), 7, kSoft.WithAlpha(0.9f));
            c.Polygon({{x - 62, y - 40}, {x - 42, y - 8}, {x - 72, y - 6}}, kSoft.WithAlpha(0.9f));
            break;
        case 20:  // Differences
            c.RoundedRect(x - 64, y - 36, 58, 72, 8, w);
            c.RoundedRect(x + 6, y - 36, 58, 72, 8, w);
            // The same disc sits at the middle of both panels, while the star appears on the right
            // one alone. That star is the difference, and the ring marks it as found.
            c.Circle(x - 35, y - 6, 12, accent);
            c.Circle(x + 35, y - 6, 12, accent);
            c.Polygon(StarPoints(x + 44, y + 20, 9, 4), accent);
            c.Ring(x + 44, y + 20, 16, 4, accent.Lighter(-0.2f));
            break;
        case 21:  // Member window
            c.RoundedRect(x - 60, y - 50, 120, 100, 12, kSoft.WithAlpha(0.4f));
            c.RoundedRect(x - 10, y - 22, 52, 48, 6, w);
            c.Circle(x + 16, y - 2, 12, accent);
            c.Ellipse(x + 16, y + 24, 20, 10, accent);
            break;
        case 22:  // Song word
            for (int i = 0; i < 3; ++i) {
                // Tiles are 38 wide and 42 apart, which leaves gaps of 4. The middle tile is
                // raised by 10, and its letter needs the same shift to stay on it; tx + 19 is the
                // tile's middle.
                const float tx = x - 62 + i * 42;
                c.RoundedRect(tx, y - 22 + (i == 1 ? -10 : 0), 38, 44, 8, w);
                const char* letters[] = {"S", "N", "G"};
                TextPainter::Draw(c, letters[i], tx + 19, y - 20 + (i == 1 ? -10 : 0),
                                  {30, accent, true});
            }
            break;
        case 23:  // Memories
            for (int i = 0; i < 4; ++i) {
                // The remainder gives the column and the quotient the row. Card 1 lands at column
                // 1, row 0, with its corner at (x + 4, y - 50) and its centre at (x + 27, y - 27),
                // which is where the heart is drawn after the loop.
                const float tx = x - 50 + (i % 2) * 54, ty = y - 50 + (i / 2) * 54;
                c.RoundedRect(tx, ty, 46, 46, 8, i == 1 ? w : kSoft.WithAlpha(0.55f));
            }
            Heart(c, x + 27, y - 27, 28, accent);
            break;
        case 24:  // MV scene
            c.RoundedRect(x - 62, y - 42, 124, 84, 10, w);
            // Six pairs of film perforations, 20 apart. The rows lie 4 pixels inside the frame's
            // upper and lower edges, clear of the play sign in the middle.
            for (int i = 0; i < 6; ++i) {
                c.RoundedRect(x - 56 + i * 20, y - 38, 10, 8, 2, accent.Lighter(0.2f));
                c.RoundedRect(x - 56 + i * 20, y + 30, 10, 8, 2, accent.Lighter(0.2f));
            }
            Play(c, x + 2, y, 44, accent);
            break;
        case 25:  // Name tag
            c.Polygon({{x - 62, y},
                       {x - 36, y - 34},
                       {x + 62, y - 34},
                       {x + 62, y + 34},
                       {x - 36, y + 34}},
                      w);
            c.Circle(x - 38, y, 7, accent);
            c.RoundedRect(x - 18, y - 14, 64, 9, 4, accent.WithAlpha(0.7f));
            c.RoundedRect(x - 18, y + 5, 44, 9, 4, accent.WithAlpha(0.45f));
            break;
        case 26:  // Jigsaw
            // The body spans x - 44 to x + 30 and y - 30 to y + 44, so x - 7 and y + 7 are the
            // middles of its sides. The white circles there become knobs; the accent circle on the
            // bottom edge reads as a notch.
            c.RoundedRect(x - 44, y - 30, 74, 74, 8, w);
            c.Circle(x - 7, y - 36, 16, w);
            c.Circle(x + 36, y + 7, 16, w);
            c.Circle(x - 7, y + 44, 13, accent.Lighter(0.15f));
            break;
        case 30:  // Song battle
            Note(c, x - 38, y + 4, 72, w);
            Note(c, x + 40, y + 4, 72, kSoft.WithAlpha(0.85f));
            TextPainter::Draw(c, "VS", x, y - 60, {30, w, true});
            break;
        case 31:  // MV duel
            c.Circle(x - 34, y, 32, w);
            Play(c, x - 30, y, 30, accent);
            c.Circle(x + 34, y, 32, kSoft.WithAlpha(0.8f));
            Play(c, x + 38, y, 30, accent);
            Bolt(c, x, y + 44, 36, w);
            break;
        // Reached by type 3, id 2, whose key is 32. A pair added to kGames without a case of its
        // own would also end up here and get this flag.
        default: {  // Window race
            c.RoundedRect(x - 60, y - 40, 80, 80, 10, kSoft.WithAlpha(0.5f));
            c.RoundedRect(x - 40, y - 20, 40, 40, 6, w);
            c.Line(x + 30, y - 50, x + 30, y + 50, 6, w);
            for (int r = 0; r < 3; ++r) {
                for (int k = 0; k < 4; ++k) {
                    // Alternates the squares like a chequered flag. They are 9 wide at a pitch of
                    // 9 with square corners, so they touch, and the first column starts at x + 33,
                    // the edge of the 6-wide pole.
                    const bool on = (r + k) % 2 == 0;
                    c.RoundedRect(x + 33 + k * 9, y - 48 + r * 9, 9, 9, 0,
                                  on ? w : accent.Lighter(-0.2f));
                }
            }
            break;
        }
    }
}

// Builds the picture from back to front: shadow, coloured tile, light, symbol. The random stream
// affects the three faint glows and nothing else, so the symbol is the same for any seed.
void PaintGameIcon(Canvas& c, const GameIcon& game, Rng& rng) {
    // Shifts the category colour a little per game so that neighbours differ but still look
    // related: id 0 shifts by -15, id 3 by 0 and id 9 by 30. The bottom colour gets the same
    // shift, which keeps the pair matched.
    const Colour top =
        Colour::Hex(kCategoryTop[game.type]).Hue(static_cast<float>(game.id) * 5 - 15);
    const Colour bottom =
        Colour::Hex(kCategoryBottom[game.type]).Hue(static_cast<float>(game.id) * 5 - 15);
    // The shadow has the tile's size but sits 6 pixels lower, so a strip along the bottom stays
    // visible. It ends at 254, just inside the 256 canvas.
    c.RoundedRect(6, 10, kIcon - 12, kIcon - 12, 50, Colour{0, 0, 0, 0.25f});
    c.RoundedRectGradient(6, 4, kIcon - 12, kIcon - 12, 50, top, bottom);
    c.Glow(kIcon * 0.3f, kIcon * 0.2f, 120, Colour{1, 1, 1, 0.25f});
    for (int i = 0; i < 3; ++i)
        c.Glow(rng.Realf(30, 226), rng.Realf(30, 226), rng.Realf(20, 50), Colour{1, 1, 1, 0.12f});
    // A picture only: the game's name is a translated label beside the icon.
    Symbol(c, game.type, game.id, kIcon * 0.5f, kIcon * 0.5f - 2, bottom.Lighter(-0.15f));
}

// The painter is a plain function pointer, so the lambdas in kTabs cannot capture anything; they
// work from the canvas and file-level constants.
struct TabIcon {
    const char* name;
    void (*paint)(Canvas&);
};

// The painters in kTabs use pixel positions fixed for a side of 128, so this value cannot change
// without redrawing them.
constexpr float kTab = 128;

const TabIcon kTabs[] = {
    {"Missions",
     [](Canvas& c) {
         // A clipboard frame with three ticked lines.
         c.RoundedRect(22, 12, 84, 8, 4, kWhite);
         c.RoundedRect(22, 108, 84, 8, 4, kWhite);
         // The frame is made of four thin bars instead of a filled rectangle, which leaves the
         // inside transparent; white ticks would vanish on a white sheet.
         c.RoundedRect(22, 12, 8, 104, 4, kWhite);
         c.RoundedRect(98, 12, 8, 104, 4, kWhite);
         c.RoundedRect(46, 4, 36, 16, 6, kWhite);
         for (int i = 0; i < 3; ++i) {
             // Rows fall at 40, 65 and 90, between the top and bottom bars of the frame.
             const float y = 40.0f + i * 25;
             Polyline(c, {{38, y}, {45, y + 7}, {56, y - 6}}, 6, kWhite);
             c.RoundedRect(62, y - 2, 30, 6, 3, kWhite);
         }
     }},
    {"Action", [](Canvas& c) { Bolt(c, 64, 64, 110, kWhite); }},
    {"Art", [](Canvas& c) { Note(c, 64, 64, 110, kWhite); }},
    {"Puzzle",
     [](Canvas& c) {
         c.RoundedRect(22, 38, 70, 70, 8, kWhite);
         // The knobs are centred on the top and right sides of the body: 57 is halfway between 22
         // and 92, and 73 halfway between 38 and 108.
         c.Circle(57, 32, 16, kWhite);
         c.Circle(98, 73, 16, kWhite);
     }},
    {"Multi",
     [](Canvas& c) {
         c.Circle(44, 44, 18, kWhite);
         c.Ellipse(44, 96, 30, 22, kWhite);
         // The second figure is fainter so that it stays distinct from the first although both are
         // white.
         c.Circle(86, 40, 16, kWhite.WithAlpha(0.8f));
         c.Ellipse(88, 90, 26, 20, kWhite.WithAlpha(0.8f));
     }},
    {"Fan",
     [](Canvas& c) {
         Heart(c, 58, 68, 96, kWhite);
         Star(c, 100, 30, 36, kWhite);
     }},
    {"Voting",
     [](Canvas& c) {
         c.Polygon({{30, 18}, {98, 18}, {92, 58}, {64, 78}, {36, 58}}, kWhite);
         c.Ring(28, 36, 14, 6, kWhite);
         c.Ring(100, 36, 14, 6, kWhite);
         // The stem starts above the cup's lowest point at 78 and ends below the top of the base
         // at 96, so the parts join without a gap.
         c.RoundedRect(58, 74, 12, 24, 3, kWhite);
         c.RoundedRect(38, 96, 52, 14, 5, kWhite);
     }},
    {"Gallery",
     [](Canvas& c) {
         c.RoundedRect(14, 24, 100, 8, 4, kWhite);
         c.RoundedRect(14, 96, 100, 8, 4, kWhite);
         c.RoundedRect(14, 24, 8, 80, 4, kWhite);
         c.RoundedRect(106, 24, 8, 80, 4, kWhite);
         // The hills stand on 94, two pixels above the lower bar, which keeps the picture apart
         // from its frame.
         c.Polygon({{26, 94}, {54, 58}, {74, 80}, {86, 66}, {102, 94}}, kWhite);
         c.Circle(86, 44, 9, kWhite);
     }},
    {"Webtoon",
     [](Canvas& c) {
         c.Polygon({{14, 28}, {60, 20}, {60, 108}, {14, 100}}, kWhite);
         // An 8-pixel gap and a lower opacity separate this page from the left one.
         c.Polygon({{68, 20}, {114, 28}, {114, 100}, {68, 108}}, kWhite.WithAlpha(0.8f));
     }},
    {"Horoscope",
     [](Canvas& c) {
         // The crescent is one closed outline: the large arc runs from 60 to 300 degrees, then a
         // smaller arc, moved right and up, runs back from 260 to 100. The second arc must go the
         // opposite way, or the outline would cross itself.
         std::vector<Point> moon = Arc(56, 66, 42, 42, 60, 300, 24);
         const auto inner = Arc(74, 58, 32, 32, 260, 100, 24);
         moon.insert(moon.end(), inner.begin(), inner.end());
         c.Polygon(moon, kWhite);
         Star(c, 98, 34, 30, kWhite);
         Star(c, 104, 84, 18, kWhite);
     }},
};

// The inner star has nearly the same proportions as the outer one, and its light grey leaves a
// white border that looks like a bevel.
void PaintStar(Canvas& c) {
    c.Polygon(StarPoints(128, 136, 122, 52), Colour{1, 1, 1, 1});
    c.Polygon(StarPoints(128, 136, 80, 34), Colour{0.93f, 0.93f, 0.93f, 1});
}

// The dark heart is larger and 8 pixels lower, so after the bright one covers it a shaded edge
// remains at the bottom.
void PaintHeart(Canvas& c) {
    Heart(c, 128, 136, 236, Colour::Hex(0xB3122E));
    Heart(c, 128, 128, 224, Colour::Hex(0xFF3B5C));
    c.Ellipse(80, 78, 30, 18, Colour{1, 1, 1, 0.55f}, -35);
}

void PaintCoin(Canvas& c) {
    // Serves as the coin's thickness. It reaches down to 252 while the face ends at 244, so 8
    // pixels show below; at the top the face starts at 12 and hides this circle, which starts at
    // 16.
    c.Circle(128, 134, 118, Colour::Hex(0xA86A0C));
    Canvas face(kIcon, kIcon);
    face.RadialGradient(96, 90, 150, Colour::Hex(0xFFE27A), Colour::Hex(0xE09A1A));
    // Used as a mask: the gradient fills its whole square layer, and compositing through this disc
    // keeps the round part.
    Canvas disc(kIcon, kIcon);
    disc.Circle(128, 128, 116, Colour{1, 1, 1, 1});
    c.Composite(face, disc);
    c.Ring(128, 128, 92, 8, Colour::Hex(0xC98512));
    TextPainter::Draw(
        c, "V", 128, 62,
        {120, Colour::Hex(0xB5740E), true, TextStyle::Align::Centre, 0, Colour::Hex(0xFFF1B0), -3});
    c.Ellipse(86, 70, 26, 12, Colour{1, 1, 1, 0.5f}, -35);
}

// The wordmark: "VYR" over a soft light, with the group's colours as a shadow trail.
void PaintLogo(Canvas& c, const ContentTables& tables) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.Glow(w * 0.5f, h * 0.48f, h * 0.7f, Colour{1, 1, 1, 0.35f});
    for (size_t i = 0; i < tables.members.size(); ++i) {
        // The offset shrinks with each member, so the trail closes in on the white word drawn
        // last. With five members the offsets are 15, 12, 9, 6 and 3. An empty member list simply
        // gives no trail.
        const float o = 3.0f * static_cast<float>(tables.members.size() - i);
        TextPainter::Draw(
            c, "VYR", w * 0.5f + o, h * 0.08f + o,
            {static_cast<int>(h * 0.62f), Colour::Hex(tables.members[i].colour, 0.9f), true});
    }
    TextPainter::Draw(c, "VYR", w * 0.5f, h * 0.08f,
                      {static_cast<int>(h * 0.62f), Colour{1, 1, 1, 1}, true});
    TextPainter::Draw(c, "FAN", w * 0.5f, h * 0.74f,
                      {static_cast<int>(h * 0.16f), Colour{1, 1, 1, 0.9f}, true});
}

// One half of the round emblem of the entry quiz; the two halves slide apart to open it.
void PaintLogoHalf(Canvas& c, bool left, const ContentTables& tables) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // The centre lies on the inner edge, the right one for the left half and the left one for the
    // right half, so the two pictures form a full circle when placed side by side. On the 256 by
    // 512 canvas the radius is about 246, which fits the width.
    const float cx = left ? w : 0, cy = h * 0.5f, r = h * 0.48f;
    Canvas layer(c.Width(), c.Height());
    // Reads members 0 and 2 without a check, so the table must hold at least three members.
    const Colour a = Colour::Hex(tables.members[0].colour),
                 b = Colour::Hex(tables.members[2].colour);
    layer.LinearGradient(left ? a : b.Lighter(0.1f), left ? a.Mix(b, 0.5f) : b, 90);
    layer.Ring(cx, cy, r * 0.72f, r * 0.08f, Colour{1, 1, 1, 0.8f});
    // The glow and the letter below are mirrored about the inner edge, which keeps the halves
    // balanced once joined.
    layer.Glow(cx + (left ? -r * 0.4f : r * 0.4f), cy - r * 0.4f, r * 0.6f, Colour{1, 1, 1, 0.3f});
    Canvas disc(c.Width(), c.Height());
    disc.Circle(cx, cy, r, Colour{1, 1, 1, 1});
    c.Composite(layer, disc);
    TextPainter::Draw(c, left ? "V" : "R", left ? cx - r * 0.45f : cx + r * 0.45f, cy - r * 0.3f,
                      {static_cast<int>(r * 0.55f), Colour{1, 1, 1, 1}, true});
}

// A banner for one webtoon title: comic panels, speed lines and the title.
void PaintWebtoonBanner(Canvas& c, const WebtoonRow& toon, int index, Rng& rng) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // Steps of 110 in hue keep the banners of neighbouring titles clearly apart.
    const Colour base = Colour::Hex(0xFF7A59).Hue(static_cast<float>(index) * 110);
    c.LinearGradient(base.Lighter(0.2f), base.Lighter(-0.35f), 60);
    for (int i = 0; i < 24; ++i) {
        // A random direction within a full turn. The line is as long as the canvas is wide, which
        // on the 512 by 256 banner is more than the 409 or so to the farthest corner, so the rays
        // run off the picture instead of stopping inside it.
        const float a = rng.Realf(0, 6.283f);
        c.Line(w * 0.75f, h * 0.45f, w * 0.75f + std::cos(a) * w, h * 0.45f + std::sin(a) * w,
               rng.Realf(2, 6), Colour{1, 1, 1, 0.12f});
    }
    for (int i = 0; i < 3; ++i) {
        // Panels start at x 20, 90 and 160, and the middle one sits 20 lower for an uneven comic
        // layout.
        const float x = 20.0f + i * 70, y = 24.0f + (i % 2) * 20;
        c.RoundedRect(x, y, 60, 80, 6, Colour{1, 1, 1, 0.9f});
        c.RoundedRect(x + 5, y + 5, 50, 70, 4, base.Lighter(0.35f).Hue(static_cast<float>(i) * 40));
    }
    // Drawn after the rays and centred on their common origin, so it covers the point where they
    // meet.
    Star(c, w * 0.75f, h * 0.45f, h * 0.5f, Colour{1, 1, 0.85f, 0.9f});
    TextPainter::Draw(c, toon.title, w * 0.5f, h * 0.7f,
                      {static_cast<int>(h * 0.17f), Colour{1, 1, 1, 1}, true,
                       TextStyle::Align::Centre, w - 24, Colour{0, 0, 0, 0.5f}, 3});
}

}  // namespace

// One counter numbers the jobs across the groups: games take 0 to 26, tabs 27 to 36, sprites 37 to
// 39, the logo 40, its halves 41 and 42, and webtoon banners follow from 43. Adding an entry moves
// the later numbers, but file names and random streams do not use them.
void AddIconJobs(const ContentTables& tables, JobList& jobs) {
    int index = 0;
    for (const GameIcon& game : kGames) {
        jobs.push_back(
            {"icons", index++, 1.0, [game](const JobContext& context, JobOutput& output) {
                 Canvas canvas(kIcon, kIcon);
                 // Keyed by the game's own pair and not by the job number, so reordering kGames
                 // leaves the pictures unchanged.
                 Rng rng = Rng::For(context.seed, "icon",
                                    static_cast<uint64_t>(game.type * 10 + game.id));
                 PaintGameIcon(canvas, game, rng);
                 Save(canvas, output,
                      "PICTURES/GameIcon_" + std::to_string(game.type) + "_" +
                          std::to_string(game.id) + ".png");
             }});
    }
    for (const TabIcon& tab : kTabs) {
        // The lambda holds a copy of the table entry, so the job does not depend on the loop's
        // reference.
        jobs.push_back({"icons", index++, 0.5, [tab](const JobContext&, JobOutput& output) {
                            Canvas canvas(static_cast<int>(kTab), static_cast<int>(kTab));
                            tab.paint(canvas);
                            Save(canvas, output,
                                 std::string("PICTURES/TabIcon_") + tab.name + ".png");
                        }});
    }
    struct Sprite {
        const char* name;
        void (*paint)(Canvas&);
    };
    static const Sprite kSprites[] = {
        {"Star", PaintStar}, {"Heart", PaintHeart}, {"Coin", PaintCoin}};
    for (const Sprite& sprite : kSprites) {
        jobs.push_back({"icons", index++, 0.5, [sprite](const JobContext&, JobOutput& output) {
                            Canvas canvas(kIcon, kIcon);
                            sprite.paint(canvas);
                            Save(canvas, output, std::string("PICTURES/") + sprite.name + ".png");
                        }});
    }
    // The job reads the tables through its context when it runs, so it keeps no reference to this
    // function's parameter.
    jobs.push_back({"icons", index++, 2.0, [](const JobContext& context, JobOutput& output) {
                        Canvas canvas(768, 384);
                        PaintLogo(canvas, *context.tables);
                        Save(canvas, output, "PICTURES/Logo.png");
                    }});
    for (const bool left : {true, false}) {
        jobs.push_back(
            {"icons", index++, 1.0, [left](const JobContext& context, JobOutput& output) {
                 Canvas canvas(256, 512);
                 PaintLogoHalf(canvas, left, *context.tables);
                 Save(canvas, output,
                      left ? "PICTURES/LogoHalf_Left.png" : "PICTURES/LogoHalf_Right.png");
             }});
    }
    // Here the table supplies just the number of banners; a job looks up its row later by i in the
    // context's tables, so those must hold at least as many webtoons.
    for (int i = 0; i < static_cast<int>(tables.webtoons.size()); ++i) {
        jobs.push_back(
            {"icons", index++, 1.5, [i](const JobContext& context, JobOutput& output) {
                 Canvas canvas(512, 256);
                 Rng rng = Rng::For(context.seed, "webtoon-logo", static_cast<uint64_t>(i));
                 PaintWebtoonBanner(canvas, context.tables->webtoons[static_cast<size_t>(i)], i,
                                    rng);
                 Save(canvas, output, "PICTURES/WebtoonLogo_" + std::to_string(i) + ".png");
             }});
    }
}

}  // namespace makecontent
