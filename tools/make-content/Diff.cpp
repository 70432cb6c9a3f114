// The spot-the-difference photos, VYRGame/FindDifferences/<base>a.jpg and <base>b.jpg, from the
// level list content/levels/diff.txt: one scene painted once, then the three differences drawn
// into one copy or the other exactly over the tap areas the list gives. Beside each pair, the
// fan-site page its link names (SITE/...), with photo a and the information text.
//
// Where the areas land: the game shows each photo 660 x 410 units with the areas anchored at
// its centre (y up); stages 0 to 14 were authored 620 wide and are scaled by 660 / 620, the
// later ones are in display units. The photos are 990 x 615, 1.5 pixels a unit.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/make-content/Canvas.h"
#include "tools/make-content/ContentTables.h"
#include "tools/make-content/FacePainter.h"
#include "tools/make-content/Generators.h"
#include "tools/make-content/JobOutput.h"
#include "tools/make-content/LevelLines.h"
#include "tools/make-content/MemberArt.h"
#include "tools/make-content/Rng.h"
#include "tools/make-content/Shapes.h"
#include "tools/make-content/TextPainter.h"

namespace makecontent {

namespace {

constexpr int kStageCount = 33;
constexpr int kWidth = 990;
constexpr int kHeight = 615;
constexpr float kDisplayWidth = 660;  // the game's photo container
constexpr float kDisplayHeight = 410;
constexpr float kAuthoringWidth = 620;
constexpr int kFirstUnscaledStage = 15;
constexpr int kJpegQuality = 90;

// Position is the spot's centre measured from the centre of the photo with y up; w and h are full
// sizes, not halves.
struct Spot {
    float x, y, w, h;  // list units
};

struct DiffLine {
    std::string base, info, link;
    std::vector<Spot> spots;
};

// Reads the line of one stage, whose fields are base, spots, information text and link in that
// order. The spots are cut from the outside in, "_spots_" then "_com_" then "_", because the
// longer separators contain the short one. A spot reads like "62_31_com_62_62": x, y, width,
// height.
DiffLine ReadLine(const std::filesystem::path& file, int stage) {
    const std::string line = LevelLine(file, stage);
    const std::string where = LevelWhere(file, stage);
    const auto fields = SplitExact(line, "_LVL_");
    if (fields.size() != 4) throw std::runtime_error(where + ": expected 4 fields");
    DiffLine d{fields[0], fields[2], fields[3], {}};
    for (const auto& spot : SplitExact(fields[1], "_spots_")) {
        const auto halves = SplitExact(spot, "_com_");
        if (halves.size() != 2) throw std::runtime_error(where + ": bad spot " + spot);
        const auto pos = SplitExact(halves[0], "_"), size = SplitExact(halves[1], "_");
        if (pos.size() != 2 || size.size() != 2)
            throw std::runtime_error(where + ": bad spot " + spot);
        d.spots.push_back({LevelNumber(pos[0], where), LevelNumber(pos[1], where),
                           LevelNumber(size[0], where), LevelNumber(size[1], where)});
    }
    // The job indexes spots 0 to 2 and gives each its own kind of difference, so any other number
    // is an error.
    if (d.spots.size() != 3) throw std::runtime_error(where + ": expected 3 spots");
    return d;
}

// A spot as a pixel box (left, top, width, height) of the photo.
struct Box {
    float x, y, w, h;
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
};

// Scales list units to pixels, moves the origin to the top left corner and flips y. For stage 0 a
// spot at (62, 31) of size 62 x 62 has f = 660 / 620, so it becomes (66, 33) and 66 x 66 in
// display units. The centre lands at ((330 + 66) * 1.5, (205 - 33) * 1.5) = (594, 258) and the box
// is 99 pixels wide, with its left edge at 544.5 and its top at 208.5.
Box ToPixels(const Spot& s, int stage) {
    const float f = stage < kFirstUnscaledStage ? kDisplayWidth / kAuthoringWidth : 1.0f;
    const float k = kWidth / kDisplayWidth;
    const float cx = (kDisplayWidth / 2 + f * s.x) * k;
    const float cy = (kDisplayHeight / 2 - f * s.y) * k;
    const float w = f * s.w * k, h = f * s.h * k;
    // A box may touch the border but not cross it, since a difference cut off by the edge would no
    // longer match its tap area.
    if (cx - w / 2 < 0 || cy - h / 2 < 0 || cx + w / 2 > kWidth || cy + h / 2 > kHeight)
        throw std::runtime_error("stage " + std::to_string(stage) + ": a spot leaves the photo");
    return {cx - w / 2, cy - h / 2, w, h};
}

// The scene both photos share. The six kinds follow the information texts of the list:
// picnic, stage, studio, beach, rooftop at night, fan meeting; the lead member is stage % 7.
void PaintScene(Canvas& c, int stage, const ContentTables& t, Rng& rng) {
    // The modulo keeps the lead inside the member table whatever its length; an empty table would
    // divide by zero, which ContentTables::Load rules out.
    const int members = static_cast<int>(t.members.size());
    const int lead = stage % members;
    const Colour main = MemberColour(t, lead);
    const float w = kWidth, h = kHeight;
    switch (stage % 6) {
        case 0: {  // picnic in a park, balloons
            c.LinearGradient(Colour::Hex(0x8FD3FF), Colour::Hex(0xE8F7FF), 90);
            // The centre lies below the bottom edge, so only the upper arc shows as a hill, with
            // its top at 1.05 h - 0.45 h = 0.6 h.
            c.Ellipse(w * 0.5f, h * 1.05f, w * 0.9f, h * 0.45f, Colour::Hex(0x5DBB63));
            for (int k = 0; k < 5; ++k)
                c.Ellipse(rng.Realf(0, w), rng.Realf(h * 0.05f, h * 0.3f), rng.Realf(50, 110),
                          rng.Realf(16, 30), Colour{1, 1, 1, 0.8f});
            for (int k = 0; k < 8; ++k) {
                const float bx = rng.Realf(40, w - 40), by = rng.Realf(60, h * 0.45f);
                // The string starts at by + 30, the lowest point of the balloon, whose vertical
                // radius is 30.
                c.Line(bx, by + 30, bx + rng.Realf(-20, 20), by + 120, 2, Colour{1, 1, 1, 0.7f});
                c.Ellipse(bx, by, 24, 30, main.Hue(rng.Realf(-120, 120)).Lighter(0.1f));
            }
            MemberFace(c, t, lead, w * 0.5f, h * 0.55f, h * 0.42f, 1);
            break;
        }
        case 1: {  // on stage under the light rig
            c.LinearGradient(Colour::Hex(0x0B0820), main.Lighter(-0.55f), 90);
            // The beams start 20 pixels above the picture so that their origins stay out of sight,
            // and are spread from 0.07 w to about 0.93 w.
            for (int k = 0; k < 7; ++k)
                c.Beam(w * (0.07f + 0.143f * k), -20, h * 1.1f, rng.Realf(8, 13),
                       rng.Realf(-25, 25), MemberColour(t, k).WithAlpha(0.35f));
            c.Ellipse(w * 0.5f, h * 0.95f, w * 0.7f, 70, main.Lighter(-0.3f).WithAlpha(0.8f));
            // Steps of two pick three different members out of seven: stage 7 has lead 0 and shows
            // members 0, 2 and 4.
            for (int k = 0; k < 3; ++k)
                MemberFace(c, t, (lead + 2 * k) % members, w * (0.25f + 0.25f * k), h * 0.55f,
                           h * 0.3f, k % 4);
            break;
        }
        case 2: {  // recording studio: panels, speakers, a microphone
            c.LinearGradient(Colour::Hex(0x3B3355), Colour::Hex(0x1C1830), 90);
            // Eight columns 122 apart end at 20 + 7 * 122 + 110 = 984, just inside the 990 pixels.
            // A change of the photo width needs a new spacing here.
            for (int k = 0; k < 8; ++k)
                for (int r = 0; r < 3; ++r)
                    c.RoundedRect(20 + k * 122.0f, 20 + r * 90.0f, 110, 80, 8,
                                  Colour::Hex(0x4A4270).WithAlpha(0.8f));
            for (float x : {70.0f, w - 150}) {
                c.RoundedRect(x, h * 0.45f, 90, 170, 10, Colour::Hex(0x15121F));
                c.Circle(x + 45, h * 0.45f + 55, 30, Colour::Hex(0x2E2940));
                c.Circle(x + 45, h * 0.45f + 125, 20, Colour::Hex(0x2E2940));
            }
            MemberFace(c, t, lead, w * 0.5f, h * 0.5f, h * 0.42f, 3);
            // Drawn after the face so that the microphone stands in front of it. The corner radius
            // of 18 is half the width of 36, which makes the head a capsule.
            c.Line(w * 0.36f, h * 0.98f, w * 0.36f, h * 0.62f, 6, Colour::Hex(0xBBBBCC));
            c.RoundedRect(w * 0.36f - 18, h * 0.52f, 36, 60, 18, Colour::Hex(0x888899));
            break;
        }
        case 3: {  // beach at sunset
            c.LinearGradient(Colour::Hex(0xFF8C5A), Colour::Hex(0xFFD59E), 90);
            // The sun reaches down to 0.42 h + 80, about 338, while the sea painted next starts at
            // 0.5 h, about 308. The order makes the sun sink behind the horizon.
            c.Circle(w * 0.7f, h * 0.42f, 80, Colour{1, 0.95f, 0.7f, 0.95f});
            c.RoundedRect(0, h * 0.5f, w, h * 0.25f, 0, Colour::Hex(0x3F7CAC));
            // The waves keep between 0.53 h and 0.72 h, inside the sea band of 0.5 h to 0.75 h.
            // Both ends are random, so a line may slant or be very short.
            for (int k = 0; k < 9; ++k)
                c.Line(rng.Realf(0, w), h * rng.Realf(0.53f, 0.72f), rng.Realf(0, w),
                       h * rng.Realf(0.53f, 0.72f), 3, Colour{1, 1, 1, 0.4f});
            c.RoundedRect(0, h * 0.75f, w, h * 0.25f, 0, Colour::Hex(0xF2D19B));
            MemberFace(c, t, lead, w * 0.32f, h * 0.56f, h * 0.4f, 0);
            break;
        }
        case 4: {  // rooftop at night: skyline and moon
            c.LinearGradient(Colour::Hex(0x0D1033), main.Lighter(-0.6f), 90);
            for (int k = 0; k < 60; ++k)
                c.Circle(rng.Realf(0, w), rng.Realf(0, h * 0.5f), rng.Realf(1, 2.5f),
                         Colour{1, 1, 1, rng.Realf(0.4f, 0.9f)});
            c.Circle(w * 0.82f, h * 0.2f, 50, Colour{1, 1, 0.9f, 0.95f});
            float x = 0;
            // Buildings of random width are set side by side with a gap of 4 until the width is
            // filled, so their number varies and the last one may run past the right edge.
            while (x < w) {
                const float bw = rng.Realf(50, 110), bh = rng.Realf(h * 0.2f, h * 0.5f);
                c.RoundedRect(x, h - bh, bw, bh, 2, Colour::Hex(0x1A1A35));
                // The windows are 7 x 9 and their offsets stop at bw - 12 and bh - 10, which keeps
                // them within the walls: the right edge of a window is at most bw - 5.
                for (int k = 0; k < 6; ++k)
                    c.RoundedRect(x + rng.Realf(4, bw - 12), h - bh + rng.Realf(6, bh - 10), 7, 9,
                                  0, Colour{1, 0.9f, 0.6f, 0.85f});
                x += bw + 4;
            }
            MemberFace(c, t, lead, w * 0.4f, h * 0.55f, h * 0.4f, 2);
            break;
        }
        default: {  // fan meeting: the group behind a table, a LUMO banner
            c.LinearGradient(Colour::Hex(0xFFE3F1), Colour::Hex(0xD6C8FF), 90);
            c.RoundedRect(w * 0.2f, 20, w * 0.6f, 80, 16, main);
            TextPainter::Draw(c, "LUMO  x  VYR", w * 0.5f, 32,
                              {50, Colour{1, 1, 1, 1}, true, TextStyle::Align::Centre});
            for (int k = 0; k < 5; ++k)
                MemberFace(c, t, (lead + k) % members, w * (0.14f + 0.18f * k), h * 0.45f,
                           h * 0.24f, (stage + k) % 4);
            // The table comes after the faces and hides whatever of them reaches below 0.72 h. The
            // cards follow, with ranges that keep them on the table: the lowest ends at 0.9 h +
            // 40, about 594 of 615.
            c.RoundedRect(0, h * 0.72f, w, h * 0.28f, 0, Colour::Hex(0x8D5B3F));
            for (int k = 0; k < 6; ++k)
                c.RoundedRect(rng.Realf(20, w - 80), h * rng.Realf(0.76f, 0.9f), 60, 40, 4,
                              Colour{1, 1, 1, 0.9f});
        }
    }
    c.Vignette(0.2f);
}

// One difference object centred in the box.
void DrawObject(Canvas& c, int kind, const Box& b, Colour colour) {
    // Sizing by the shorter side keeps the object within a long, narrow box too. A box of 99 x 60
    // gives s = 48.
    const float s = 0.8f * std::min(b.w, b.h);
    const float x = b.cx(), y = b.cy();
    switch (kind) {
        case 0:
            shapes::Star(c, x, y, s, colour);
            break;
        case 1:
            shapes::Heart(c, x, y, s, colour);
            break;
        case 2:
            // The white disc gives the note a plain ground, so it stays readable on any scene.
            c.Circle(x, y, s * 0.46f, Colour{1, 1, 1, 0.9f});
            shapes::Note(c, x, y, s * 0.8f, colour);
            break;
        case 3:
            c.Circle(x, y, s * 0.45f, colour);
            c.Ring(x, y, s * 0.45f, s * 0.08f, colour.Lighter(-0.4f));
            break;
        default:
            // Six petals 60 degrees apart around a yellow centre. Each reaches 0.26 s + 0.2 s =
            // 0.46 s from the middle, so the flower is 0.92 s across and fits the box.
            for (int k = 0; k < 6; ++k) {
                const float a = 3.14159265f * k / 3;
                c.Circle(x + std::cos(a) * s * 0.26f, y + std::sin(a) * s * 0.26f, s * 0.2f,
                         colour);
            }
            c.Circle(x, y, s * 0.16f, Colour::Hex(0xFFD23F));
    }
}

// Replaces the characters that HTML would read as markup. Going through the source once means the
// "&" of an inserted entity is not escaped again.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char ch : text) {
        if (ch == '&')
            out += "&amp;";
        else if (ch == '<')
            out += "&lt;";
        else if (ch == '>')
            out += "&gt;";
        else if (ch == '"')
            out += "&quot;";
        else
            out += ch;
    }
    return out;
}

std::string Page(const DiffLine& d, const std::string& photoPath) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\"><title>VYR " +
           d.base +
           "</title></head>\n<body style=\"margin:0;background:#111;color:#eee;"
           "font-family:sans-serif;text-align:center\">\n<img src=\"" +
           photoPath + "\" alt=\"" + d.base + "\" style=\"max-width:100%\">\n<p>" +
           Escaped(d.info) + "</p>\n</body>\n</html>\n";
}

}  // namespace

// Adds one job for each stage. The stage number is captured by value because the loop variable is
// gone when the job runs, and the level line is read inside the job, so a bad line shows up only
// then.
void AddDiffJobs(const ContentTables&, JobList& jobs) {
    for (int s = 0; s < kStageCount; ++s) {
        jobs.push_back({"diff", s, 2.0, [s](const JobContext& context, JobOutput& output) {
                            const DiffLine d = ReadLine(context.tablesDir / "levels/diff.txt", s);
                            Canvas a(kWidth, kHeight);
                            // The generator is derived from the run's seed, the name and the
                            // stage, and the scene and the grain draw from it in sequence. An
                            // extra draw in a scene changes everything painted after it in that
                            // stage.
                            Rng rng = Rng::For(context.seed, "diff", static_cast<uint64_t>(s));
                            PaintScene(a, s, *context.tables, rng);
                            // The grain has to come before the copy. Added to each photo
                            // afterwards, it would differ in every pixel and the pair would no
                            // longer be equal outside the spots.
                            a.Grain(rng, 0.01f);
                            Canvas b = a;
                            for (int i = 0; i < 3; ++i) {
                                const Box box = ToPixels(d.spots[static_cast<size_t>(i)], s);
                                // Three consecutive numbers modulo 5 are distinct, so a stage
                                // never repeats an object: stage 1 uses kinds 3, 4 and 0.
                                const int object = (s * 3 + i) % 5;
                                const Colour col = MemberColour(*context.tables, s + i + 1);
                                // Over i = 0 to 2 this takes each value once, so every stage has
                                // one object only in a, one only in b and one recoloured. Stage 1
                                // has them in the order b, recoloured, a.
                                switch ((s + i) % 3) {
                                    case 0:  // only in photo a
                                        DrawObject(a, object, box, col);
                                        break;
                                    case 1:  // only in photo b
                                        DrawObject(b, object, box, col);
                                        break;
                                    default:  // in both, another colour in b
                                        DrawObject(a, object, box, col);
                                        DrawObject(b, object, box, col.Hue(150).Lighter(0.1f));
                                }
                            }
                            const std::string folder = "VYRGame/FindDifferences/";
                            for (const auto& [canvas, suffix] :
                                 {std::pair<const Canvas*, const char*>{&a, "a.jpg"},
                                  std::pair<const Canvas*, const char*>{&b, "b.jpg"}}) {
                                const std::string file = folder + d.base + suffix;
                                if (!canvas->SaveJpg(output.Prepare(file), kJpegQuality))
                                    throw std::runtime_error("cannot save " + file);
                            }
                            // An empty path means the link is not on the fan site; the photos are
                            // saved all the same and only the page is left out.
                            const std::string page = SiteFileFor(d.link);
                            if (!page.empty()) {
                                // One "../" for each slash leads from the page's folder back to
                                // the content root. For "SITE/diff/x.html" that is "../../",
                                // followed by the path of photo a.
                                std::string up;
                                for (char ch : page)
                                    if (ch == '/') up += "../";
                                output.WriteText(page, Page(d, up + folder + d.base + "a.jpg"));
                            }
                        }});
    }
}

}  // namespace makecontent
