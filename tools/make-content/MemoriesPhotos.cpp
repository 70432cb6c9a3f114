// The memories photos, VYRGame/Memories/MM0.jpg ... MM16.jpg, drawn after the English list
// content/levels/memories_English.txt (every language asks the same things): the place of the
// first question's answer, the two members of the information text with the one the second
// question names holding its object, as many stars, hearts or notes as the third question's
// answer, and a sign with the song title of the fifth question. 900 x 675 (4:3).

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/make-content/Canvas.h"
#include "tools/make-content/ContentTables.h"
#include "tools/make-content/Generators.h"
#include "tools/make-content/JobOutput.h"
#include "tools/make-content/LevelLines.h"
#include "tools/make-content/MemberArt.h"
#include "tools/make-content/Rng.h"
#include "tools/make-content/Shapes.h"
#include "tools/make-content/TextPainter.h"

namespace makecontent {

namespace {

// Queues one photo job per stage. When a job runs, ReadScene turns the stage's five rows of the
// level list into a MemoryScene, and PaintMemory paints it from back to front: the place, the
// members with the held object, the things to count, the sign, then a finish over the lot. Words
// from the list pick the artwork, so a place or object without a branch in PaintPlace or
// PaintObject stops the job with an exception. One generator per stage is passed down by
// reference, so each random draw shifts the ones after it.
constexpr int kStageCount = 17;
constexpr int kWidth = 900;
constexpr int kHeight = 675;
constexpr int kJpegQuality = 88;

// Holds words from the list as they stand. Later place and countKind are searched for key words,
// while object, holder and the members' names are compared whole, so new wording in the list can
// change the picture or stop the job.
struct MemoryScene {
    std::string place, holder, object, countKind, sign;
    int count = 0;
    std::vector<std::string> members;  // the two of the information text
};

// Case counts, and a match inside a longer word is enough: "star" is found in "stars".
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The text between `before` and `after` in s ("Who is holding the " ... "?").
std::string Between(const std::string& s, const std::string& before, const std::string& after,
                    const std::string& where) {
    // If `before` is missing, a is npos and is handed on to b, so the one test below covers both
    // failures. In "Who is holding the guitar?" a is 7, the object starts at 7 + 12 = 19, the
    // question mark is at 25, and 25 - 7 - 12 = 6 characters come back.
    const size_t a = s.find(before);
    const size_t b = a == std::string::npos ? a : s.find(after, a + before.size());
    if (b == std::string::npos) throw std::runtime_error(where + ": unexpected question " + s);
    return s.substr(a + before.size(), b - a - before.size());
}

// Collects the stage's rows in file order, which has to be the order of the questions, because the
// scene is filled by row number. An unreadable file, too few rows or a question in other words
// throws, before anything is painted.
MemoryScene ReadScene(const std::filesystem::path& file, int stage) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    const std::string tag = "Level" + std::to_string(stage);
    std::vector<std::vector<std::string>> entries;
    std::string line;
    while (std::getline(in, line) && entries.size() < 5) {
        // Binary mode leaves the carriage return of a Windows line end in place, and it would stay
        // on the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto f = SplitExact(line, "x|x");
        // The tag is compared whole, so Level1 does not pick up the rows of Level10 to Level16. A
        // line without exactly eight fields is passed over, and the count below then throws if
        // fewer than five rows remain.
        if (f.size() == 8 && f[0] == tag) entries.push_back(std::move(f));
    }
    const std::string where = file.string() + " " + tag;
    if (entries.size() != 5) throw std::runtime_error(where + ": expected five entries");
    MemoryScene m;
    // In a row, field 1 is the question, field 2 its answer and field 6 the information text. The
    // fourth row must be there but adds nothing to the picture.
    m.place = entries[0][2];
    m.holder = entries[1][2];
    m.object = Between(entries[1][1], "holding the ", "?", where);
    m.countKind = Between(entries[2][1], "How many ", " can", where);
    // The cast drops any fraction.
    m.count = static_cast<int>(LevelNumber(entries[2][2], where));
    m.sign = entries[4][2];
    const std::string info = entries[0][6];
    // Only the text up to the first full stop counts, or all of it if there is none. "A and B.
    // More." gives A and B; a name that itself held " and " would make three parts and throw.
    const auto names = SplitExact(info.substr(0, info.find('.')), " and ");
    if (names.size() != 2) throw std::runtime_error(where + ": expected two members in " + info);
    m.members = names;
    return m;
}

// Searches by exact name, because MemberFace wants a position in t.members. It throws instead of
// returning a marker, so callers can use the result unchecked.
int MemberIndex(const ContentTables& t, const std::string& name) {
    for (size_t i = 0; i < t.members.size(); ++i)
        if (t.members[i].name == name) return static_cast<int>(i);
    throw std::runtime_error("no member named " + name);
}

// Fills the full width from `top` to the lower edge, so whatever stands on the ground has to be
// painted after this call.
void Ground(Canvas& c, float top, Colour colour) {
    c.RoundedRect(0, top, kWidth, kHeight - top, 0, colour);
}

// The place: a few things anyone would recognise it by.
void PaintPlace(Canvas& c, const std::string& place, Rng& rng) {
    // The branches are tried from top to bottom and the first key word found wins, so the place of
    // a new branch in the chain matters. Positions are mostly fractions of the canvas, with y
    // growing downwards.
    const float w = kWidth, h = kHeight;
    if (Has(place, "rooftop at night")) {
        c.LinearGradient(Colour::Hex(0x0A0F2E), Colour::Hex(0x2B2160), 90);
        c.Circle(w * 0.85f, h * 0.16f, 40, Colour::Hex(0xFFF3C4));
        for (int k = 0; k < 12; ++k) {
            // Each house is as tall as its draw, 101 to 236 pixels, and starts that far above 0.62
            // h, so all of them end on the line where the roof begins.
            const float bx = k * w / 11, bh = rng.Realf(h * 0.15f, h * 0.35f);
            c.RoundedRect(bx, h * 0.62f - bh, w / 12, bh, 2, Colour::Hex(0x151A3A));
        }
        Ground(c, h * 0.62f, Colour::Hex(0x3A3F5C));
    } else if (Has(place, "rooftop garden") || Has(place, "flower garden") || Has(place, "park")) {
        const bool roof = Has(place, "rooftop");
        c.LinearGradient(Colour::Hex(0x8FD3FF), Colour::Hex(0xE8F7FF), 90);
        if (roof)
            for (int k = 0; k < 6; ++k)
                c.RoundedRect(k * w / 6 + 10, h * 0.3f, w / 7, h * 0.3f, 3, Colour::Hex(0xA7B4C8));
        Ground(c, h * 0.6f, Colour::Hex(roof ? 0x8BAA6B : 0x5DBB63));
        // A flower garden gets 40 blossoms, the other places of this branch 12. Their centres
        // start at 0.64 h = 432, so with a radius of 9 they stay below the ground's upper edge at
        // 405.
        for (int k = 0; k < (Has(place, "flower") ? 40 : 12); ++k) {
            const float fx = rng.Realf(0, w), fy = rng.Realf(h * 0.64f, h);
            c.Circle(fx, fy, 9, Colour::Hex(0xFF6FA5).Hue(rng.Realf(-80, 80)));
            c.Circle(fx, fy, 4, Colour::Hex(0xFFE27A));
        }
        if (Has(place, "park"))
            for (float tx : {w * 0.08f, w * 0.92f}) {
                // The trunk ends at 0.65 h, below the ground line at 0.6 h, and is painted after
                // the ground, so the tree stands in the grass. At x 72 and 828 the trees flank the
                // faces, which are centred at 288 and 576.
                c.RoundedRect(tx - 10, h * 0.35f, 20, h * 0.3f, 4, Colour::Hex(0x7A4E2D));
                c.Circle(tx, h * 0.32f, 70, Colour::Hex(0x3E9B4F));
            }
    } else if (Has(place, "beach")) {
        c.LinearGradient(Colour::Hex(0x6EC6FF), Colour::Hex(0xCFF1FF), 90);
        c.Circle(w * 0.82f, h * 0.15f, 50, Colour::Hex(0xFFE066));
        // The sea ends at 0.45 h + 0.15 h = 0.6 h, just where the sand starts, so the two have to
        // be moved together.
        c.RoundedRect(0, h * 0.45f, w, h * 0.15f, 0, Colour::Hex(0x2D8FD5));
        Ground(c, h * 0.6f, Colour::Hex(0xF2D49B));
    } else if (Has(place, "snowy")) {
        c.LinearGradient(Colour::Hex(0xB9C6D9), Colour::Hex(0xEDF2F8), 90);
        for (int k = 0; k < 5; ++k)
            c.RoundedRect(k * w / 5 + 8, h * 0.2f, w / 5 - 16, h * 0.42f, 6, Colour::Hex(0x8E6F5A));
        Ground(c, h * 0.62f, Colour::Hex(0xFFFFFF));
        for (int k = 0; k < 80; ++k)
            c.Circle(rng.Realf(0, w), rng.Realf(0, h), rng.Realf(2, 5), Colour{1, 1, 1, 0.9f});
    } else if (Has(place, "concert stage") || Has(place, "fan meeting")) {
        c.LinearGradient(Colour::Hex(0x0B0820), Colour::Hex(0x3A1C5C), 90);
        // The beams start just above the picture, from 0.1 w to 0.1 w + 5 * 0.16 w = 0.9 w, which
        // keeps the row even about the middle.
        for (int k = 0; k < 6; ++k)
            c.Beam(w * (0.1f + 0.16f * k), -10, h, rng.Realf(8, 12), rng.Realf(-20, 20),
                   Colour::Hex(0xFF5C8A).Hue(k * 50.0f).WithAlpha(0.3f));
        Ground(c, h * 0.7f, Colour::Hex(0x2A2452));
        if (Has(place, "fan meeting"))
            c.RoundedRect(w * 0.1f, h * 0.66f, w * 0.8f, 40, 6, Colour::Hex(0xE8E0FF));
    } else if (Has(place, "recording studio")) {
        c.LinearGradient(Colour::Hex(0x3B3346), Colour::Hex(0x1E1A26), 90);
        for (int k = 0; k < 8; ++k)
            c.RoundedRect(k * w / 8 + 6, 30, w / 8 - 12, h * 0.4f, 6, Colour::Hex(0x4E4660));
        c.RoundedRect(w * 0.1f, h * 0.72f, w * 0.8f, h * 0.2f, 10, Colour::Hex(0x15131C));
        // The lights run from x 126 to 126 + 23 * 27 = 747 and so stay on the desk, which spans 90
        // to 810.
        for (int k = 0; k < 24; ++k)
            c.Circle(w * 0.14f + k * w * 0.03f, h * 0.78f, 6, Colour::Hex(0x2EC4B6));
    } else if (Has(place, "classroom") || Has(place, "library")) {
        const bool lib = Has(place, "library");
        c.Clear(Colour::Hex(lib ? 0xE9D8B8 : 0xDCE8D0));
        if (lib) {
            // Rows are 0.15 h apart and books 0.12 h tall, which leaves about 20 pixels of wall
            // between rows. The fourth row ends near 405, above the floor at 459.
            for (int row = 0; row < 4; ++row)
                for (int k = 0; k < 30; ++k)
                    c.RoundedRect(k * w / 30, 20 + row * h * 0.15f, w / 32, h * 0.12f, 2,
                                  Colour::Hex(0xA0522D).Hue(rng.Realf(-60, 60)));
        } else {
            c.RoundedRect(w * 0.15f, 40, w * 0.7f, h * 0.3f, 6, Colour::Hex(0x2F4F3A));
            TextPainter::Draw(c, "A B C  1 2 3", w * 0.5f, 90, {46, Colour{1, 1, 1, 0.9f}, false});
        }
        Ground(c, h * 0.68f, Colour::Hex(0xB08A5A));
    } else if (Has(place, "kitchen") || Has(place, "café")) {
        // The accented letter is compared byte by byte, so this source and the list must store it
        // in the same encoding and form.
        const bool cafe = Has(place, "café");
        c.Clear(Colour::Hex(cafe ? 0xC89F7A : 0xF4F1EA));
        for (int k = 0; k < 10; ++k)
            c.RoundedRect(k * w / 10 + 4, 24, w / 10 - 8, h * 0.22f, 4,
                          Colour::Hex(cafe ? 0x6B4226 : 0xBFD7EA));
        // The counter reaches from 445.5 to 475.5, three pixels past the top of the floor, so no
        // wall shows between them.
        c.RoundedRect(0, h * 0.66f, w, 30, 0, Colour::Hex(cafe ? 0x4B2E1A : 0x9AA5B1));
        Ground(c, h * 0.7f, Colour::Hex(cafe ? 0x8B5A3C : 0xD9D4C7));
        // A radius of 18 around 0.63 h puts the lower edge near 443, so the circles seem to stand
        // on the counter.
        for (int k = 0; k < 5; ++k)
            c.Circle(w * (0.1f + 0.2f * k), h * 0.63f, 18, Colour::Hex(cafe ? 0xFFFFFF : 0xE63946));
    } else if (Has(place, "gym")) {
        c.Clear(Colour::Hex(0xE8C89A));
        c.Ring(w * 0.5f, h * 0.8f, 120, 6, Colour::Hex(0xFFFFFF));
        c.RoundedRect(w * 0.05f, 40, 16, h * 0.4f, 4, Colour::Hex(0xE85D04));
        c.Ring(w * 0.05f + 40, 60, 30, 6, Colour::Hex(0xE85D04));
        Ground(c, h * 0.85f, Colour::Hex(0xC9A36B));
    } else if (Has(place, "train station") || Has(place, "airport")) {
        const bool air = Has(place, "airport");
        c.LinearGradient(Colour::Hex(0xBFD9F2), Colour::Hex(0xF0F4F8), 90);
        for (int k = 0; k < 6; ++k)
            c.RoundedRect(k * w / 6, 0, 10, h * 0.6f, 0, Colour::Hex(0x8A99AB));
        c.RoundedRect(w * 0.3f, 30, w * 0.4f, 60, 6, Colour::Hex(0x1F2A44));
        TextPainter::Draw(c, air ? "GATE 7" : "PLATFORM 2", w * 0.5f, 40,
                          {34, Colour::Hex(0xFFC845), true});
        if (air)
            c.Ellipse(w * 0.2f, h * 0.25f, 90, 14, Colour::Hex(0xFFFFFF));
        else
            c.RoundedRect(0, h * 0.35f, w, h * 0.2f, 20, Colour::Hex(0xD62828));
        Ground(c, h * 0.62f, Colour::Hex(0x9CA3AF));
    } else if (Has(place, "amusement park")) {
        c.LinearGradient(Colour::Hex(0xFFB3C6), Colour::Hex(0xFFF0D9), 90);
        c.Ring(w * 0.78f, h * 0.32f, 150, 10, Colour::Hex(0x3A86FF));
        for (int k = 0; k < 8; ++k) {
            const float a = k * 0.785f;
            c.Line(w * 0.78f, h * 0.32f, w * 0.78f + 150 * std::cos(a),
                   h * 0.32f + 150 * std::sin(a), 4, Colour::Hex(0x3A86FF));
            c.Circle(w * 0.78f + 150 * std::cos(a), h * 0.32f + 150 * std::sin(a), 16,
                     Colour::Hex(0xFF006E).Hue(k * 40.0f));
        }
        Ground(c, h * 0.7f, Colour::Hex(0x70C17A));
    } else {
        // Failing here keeps a photo from being saved without the answer to its first question.
        throw std::runtime_error("no picture for the place " + place);
    }
}

// The object a member holds, beside the face at (x, y) of a face `s` tall.
void PaintObject(Canvas& c, const std::string& object, float x, float y, float s) {
    // Lengths are fractions of s, so that the object grows with the face. The name must equal one
    // of those below in full.
    const Colour dark = Colour::Hex(0x222222);
    if (object == "microphone") {
        c.Line(x, y + s * 0.6f, x, y, s * 0.08f, dark);
        c.Circle(x, y - s * 0.05f, s * 0.12f, Colour::Hex(0xB0B0B0));
    } else if (object == "guitar") {
        // The neck comes first, so that the body covers its lower end.
        c.Line(x - s * 0.1f, y + s * 0.5f, x + s * 0.45f, y - s * 0.35f, s * 0.07f,
               Colour::Hex(0x6B3E1F));
        c.Ellipse(x - s * 0.15f, y + s * 0.55f, s * 0.28f, s * 0.22f, Colour::Hex(0xD97706), -30);
        c.Circle(x - s * 0.15f, y + s * 0.55f, s * 0.07f, dark);
    } else if (object == "umbrella") {
        c.Line(x, y + s * 0.6f, x, y - s * 0.55f, s * 0.04f, dark);
        // With y growing downwards, 180 to 360 degrees runs over the top, and the closed outline
        // gets a straight lower edge.
        c.Polygon(shapes::Arc(x, y - s * 0.5f, s * 0.5f, s * 0.35f, 180, 360, 20),
                  Colour::Hex(0x3A86FF));
    } else if (object == "balloon") {
        c.Line(x, y + s * 0.6f, x + s * 0.1f, y - s * 0.4f, s * 0.02f, dark);
        c.Ellipse(x + s * 0.1f, y - s * 0.6f, s * 0.2f, s * 0.26f, Colour::Hex(0xFF006E));
    } else if (object == "bouquet") {
        c.Polygon({{x - s * 0.1f, y + s * 0.6f},
                   {x + s * 0.1f, y + s * 0.6f},
                   {x + s * 0.2f, y},
                   {x - s * 0.2f, y}},
                  Colour::Hex(0x2D6A4F));
        // k - 2 spreads the blossoms evenly from -0.2 s to 0.2 s, and the odd ones sit 0.08 s
        // higher.
        for (int k = 0; k < 5; ++k)
            c.Circle(x + (k - 2) * s * 0.1f, y - s * 0.05f - (k % 2) * s * 0.08f, s * 0.09f,
                     Colour::Hex(0xFF5DA2).Hue(k * 30.0f));
    } else if (object == "camera") {
        c.RoundedRect(x - s * 0.22f, y + s * 0.1f, s * 0.44f, s * 0.3f, s * 0.05f, dark);
        c.Circle(x, y + s * 0.25f, s * 0.1f, Colour::Hex(0x8ECAE6));
    } else if (object == "ice cream") {
        c.Polygon({{x - s * 0.1f, y + s * 0.1f}, {x + s * 0.1f, y + s * 0.1f}, {x, y + s * 0.5f}},
                  Colour::Hex(0xD4A373));
        // The scoop reaches down to 0.17 s, past the cone's upper edge at 0.1 s, and is painted
        // over it to hide the joint.
        c.Circle(x, y + s * 0.05f, s * 0.12f, Colour::Hex(0xFFC8DD));
    } else if (object == "book") {
        c.RoundedRect(x - s * 0.2f, y + s * 0.05f, s * 0.4f, s * 0.5f, s * 0.03f,
                      Colour::Hex(0x1D3557));
        c.RoundedRect(x - s * 0.16f, y + s * 0.1f, s * 0.32f, s * 0.08f, 0, Colour::Hex(0xF1FAEE));
    } else if (object == "cake") {
        c.RoundedRect(x - s * 0.25f, y + s * 0.15f, s * 0.5f, s * 0.3f, s * 0.04f,
                      Colour::Hex(0xFFAFCC));
        // The icing shares the cake's left, top and width, so it must follow the cake to be seen.
        c.RoundedRect(x - s * 0.25f, y + s * 0.15f, s * 0.5f, s * 0.08f, s * 0.04f,
                      Colour::Hex(0xFFFFFF));
        c.Line(x, y + s * 0.15f, x, y - s * 0.05f, s * 0.04f, Colour::Hex(0xFFD166));
    } else if (object == "trophy") {
        c.Polygon({{x - s * 0.2f, y - s * 0.1f},
                   {x + s * 0.2f, y - s * 0.1f},
                   {x + s * 0.1f, y + s * 0.2f},
                   {x - s * 0.1f, y + s * 0.2f}},
                  Colour::Hex(0xFFC845));
        c.RoundedRect(x - s * 0.04f, y + s * 0.2f, s * 0.08f, s * 0.2f, 0, Colour::Hex(0xFFC845));
        c.RoundedRect(x - s * 0.15f, y + s * 0.4f, s * 0.3f, s * 0.08f, 2, Colour::Hex(0x8D6E1E));
    } else if (object == "lantern") {
        c.Line(x, y - s * 0.2f, x, y + s * 0.5f, s * 0.03f, dark);
        c.Ellipse(x, y - s * 0.3f, s * 0.15f, s * 0.2f, Colour::Hex(0xE63946));
        c.Glow(x, y - s * 0.3f, s * 0.4f, Colour{1, 0.8f, 0.4f, 0.5f});
    } else if (object == "teddy bear") {
        const Colour fur = Colour::Hex(0xA0704A);
        c.Circle(x, y + s * 0.35f, s * 0.18f, fur);
        // Head and body overlap: the head ends at 0.23 s and the body begins at 0.17 s.
        c.Circle(x, y + s * 0.1f, s * 0.13f, fur);
        c.Circle(x - s * 0.1f, y - s * 0.01f, s * 0.05f, fur);
        c.Circle(x + s * 0.1f, y - s * 0.01f, s * 0.05f, fur);
    } else {
        throw std::runtime_error("no picture for the object " + object);
    }
}

// Later calls cover earlier ones, so the things to count and the sign come after the members: no
// face can hide an answer the player needs.
void PaintMemory(Canvas& c, const MemoryScene& m, const ContentTables& t, int stage, Rng& rng) {
    PaintPlace(c, m.place, rng);
    const float faceSize = kHeight * 0.3f, faceY = kHeight * 0.5f;
    const float xs[2] = {kWidth * 0.32f, kWidth * 0.64f};
    for (int k = 0; k < 2; ++k) {
        const int member = MemberIndex(t, m.members[size_t(k)]);
        // The last argument stays within 0 to 3 and differs between the two members: at stage 7 it
        // is 3, then 0.
        MemberFace(c, t, member, xs[k], faceY, faceSize, (stage + k) % 4);
        // The holder must be spelt just as in the information text, as only an equal name gets the
        // object. It lies 0.62 of a face to the right of the centre, and for the first member it
        // is painted before the second face.
        if (m.members[size_t(k)] == m.holder)
            PaintObject(c, m.object, xs[k] + faceSize * 0.62f, faceY + faceSize * 0.45f, faceSize);
    }
    // The things to count, big and apart along the top, so that each is seen at a glance.
    const Colour tint = Colour::Hex(0xFFC845);
    for (int k = 0; k < m.count; ++k) {
        // Splits the middle 80 percent of the width into equal slots and takes their centres: a
        // count of 4 gives x 180, 360, 540 and 720. A count of zero never gets to this division.
        const float x = kWidth * (k + 0.5f) / m.count * 0.8f + kWidth * 0.1f;
        const float y = kHeight * 0.12f + (k % 2) * 30;
        // Any kind without "star" or "heart" in it is painted as notes.
        if (Has(m.countKind, "star"))
            shapes::Star(c, x, y, 56, tint);
        else if (Has(m.countKind, "heart"))
            shapes::Heart(c, x, y, 52, Colour::Hex(0xFF4D6D));
        else
            shapes::Note(c, x, y, 52, Colour::Hex(0xFFFFFF));
    }
    // The sign on its post, bottom left.
    const float sw = std::min(kWidth * 0.46f, TextPainter::Width(m.sign, 34, true) + 40);
    // The board is the title's width plus 40, capped at 414, so a title 300 wide gets 340. Half
    // the post's 12 pixels are taken off to centre it. The post starts at 580 and the board,
    // painted next, ends at 592, which hides the joint.
    c.RoundedRect(40 + sw / 2 - 6, kHeight * 0.86f, 12, kHeight * 0.14f, 2, Colour::Hex(0x5C4033));
    c.RoundedRect(40, kHeight * 0.78f, sw, 66, 10, Colour::Hex(0xFFF8E7));
    TextPainter::Draw(c, m.sign, 40 + sw / 2, kHeight * 0.78f + 12,
                      {34, Colour::Hex(0x2A2452), true, TextStyle::Align::Centre, sw - 20});
    // Both finishing steps act on what is already painted, so they stay last. The grain goes on
    // with the generator PaintPlace drew from.
    c.Vignette(0.15f);
    c.Grain(rng, 0.01f);
}

}  // namespace

// Only queues the work. The list is read when a job runs, with the tables taken from its context,
// so the argument here needs no name.
void AddMemoriesJobs(const ContentTables&, JobList& jobs) {
    for (int s = 0; s < kStageCount; ++s) {
        // s is captured by value, because the job runs after this turn of the loop is over.
        jobs.push_back({"memories", s, 1.5, [s](const JobContext& context, JobOutput& output) {
                            const MemoryScene m =
                                ReadScene(context.tablesDir / "levels/memories_English.txt", s);
                            Canvas c(kWidth, kHeight);
                            // Seeding by run seed, job name and stage gives each photo its own
                            // generator, so it does not depend on which jobs ran before.
                            Rng rng = Rng::For(context.seed, "memories", static_cast<uint64_t>(s));
                            PaintMemory(c, m, *context.tables, s, rng);
                            const std::string file =
                                "VYRGame/Memories/MM" + std::to_string(s) + ".jpg";
                            if (!c.SaveJpg(output.Prepare(file), kJpegQuality))
                                throw std::runtime_error("cannot save " + file);
                        }});
    }
}

}  // namespace makecontent
