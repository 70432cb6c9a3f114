// The jigsaw photos, VYRGame/JigsawPuzzle/JIG_000.jpg ... JIG_125.jpg, 1000 x 625 (the 16:10 of
// the game's grid frame; 1000 is no multiple of 3 or 6, so the pieces leave pixels over as the
// game expects). Five layouts take turns, each busy enough all over that every piece of a
// 6 x 4 grid shows something of its own: faces, lights, the song title and the photo number.

#include <cstdio>
#include <stdexcept>
#include <string>

#include "tools/make-content/Canvas.h"
#include "tools/make-content/ContentTables.h"
#include "tools/make-content/FacePainter.h"
#include "tools/make-content/Generators.h"
#include "tools/make-content/JobOutput.h"
#include "tools/make-content/MemberArt.h"
#include "tools/make-content/Rng.h"
#include "tools/make-content/Shapes.h"
#include "tools/make-content/TextPainter.h"
#include "tools/make-content/Thumbnails.h"

namespace makecontent {

namespace {

constexpr int kJigsawCount = 126;
constexpr int kWidth = 1000;
constexpr int kHeight = 625;
constexpr int kJpegQuality = 88;

// Small shapes all over, so that no piece is a flat patch of colour.
void Confetti(Canvas& c, Rng& rng, int count, Colour tint) {
    for (int i = 0; i < count; ++i) {
        const float x = rng.Realf(0, kWidth), y = rng.Realf(0, kHeight), s = rng.Realf(14, 36);
        const Colour col = tint.Hue(rng.Realf(-90, 90)).Lighter(rng.Realf(-0.2f, 0.5f));
        switch (rng.Range(0, 4)) {
            case 0:
                shapes::Star(c, x, y, s, col.WithAlpha(0.8f));
                break;
            case 1:
                shapes::Heart(c, x, y, s, col.WithAlpha(0.8f));
                break;
            case 2:
                shapes::Note(c, x, y, s, col.WithAlpha(0.8f));
                break;
            default:
                c.Circle(x, y, s * 0.4f, col.WithAlpha(0.7f));
        }
    }
}

void PaintJigsaw(Canvas& c, int index, const ContentTables& t, Rng& rng) {
    const int members = static_cast<int>(t.members.size());
    const int lead = (index * 5 + 2) % members;
    const Colour main = MemberColour(t, lead);
    const std::string song =
        t.songs[static_cast<size_t>(index * 11 % static_cast<int>(t.songs.size()))];
    switch (index % 5) {
        case 0:  // a music-video still, without the film bars: they would blacken part of every
                 // piece of the top and bottom rows
            PaintSceneStill(c, t, lead, song, "VYR", false, rng, false);
            Confetti(c, rng, 18, main);
            break;
        case 1: {  // the whole group in a row under stage lights
            c.LinearGradient(Colour::Hex(0x120B2E), main.Lighter(-0.5f), 90);
            for (int k = 0; k < 7; ++k)
                c.Beam(kWidth * (0.07f + 0.143f * k), -10, kHeight * 1.1f, rng.Realf(8, 14),
                       rng.Realf(-20, 20), MemberColour(t, k).WithAlpha(0.3f));
            Confetti(c, rng, 30, main);
            for (int k = 0; k < members; ++k)
                MemberFace(c, t, (lead + k) % members, kWidth * (0.08f + 0.14f * k),
                           kHeight * (k % 2 ? 0.5f : 0.58f), kHeight * 0.2f, (index + k) % 4);
            break;
        }
        case 2: {  // a duo in front of a bokeh wall
            const int other = (lead + 3) % members;
            c.LinearGradient(main.Lighter(0.3f), MemberColour(t, other).Lighter(-0.1f), 20);
            for (int k = 0; k < 40; ++k)
                c.Glow(rng.Realf(0, kWidth), rng.Realf(0, kHeight), rng.Realf(20, 80),
                       Colour{1, 1, 1, rng.Realf(0.1f, 0.3f)});
            MemberFace(c, t, lead, kWidth * 0.32f, kHeight * 0.45f, kHeight * 0.4f, index % 4);
            MemberFace(c, t, other, kWidth * 0.68f, kHeight * 0.48f, kHeight * 0.4f,
                       (index + 2) % 4);
            Confetti(c, rng, 14, main);
            break;
        }
        case 3: {  // a concert poster: rings, stars and the title
            c.RadialGradient(kWidth * 0.5f, kHeight * 0.45f, kWidth * 0.7f, main.Lighter(0.4f),
                             main.Hue(120).Lighter(-0.55f));
            for (int k = 0; k < 7; ++k)
                c.Ring(kWidth * 0.5f, kHeight * 0.45f, 70.0f + 55 * k, rng.Realf(5, 16),
                       Colour{1, 1, 1, rng.Realf(0.1f, 0.35f)});
            Confetti(c, rng, 40, main);
            MemberFace(c, t, lead, kWidth * 0.5f, kHeight * 0.42f, kHeight * 0.3f, index % 4);
            TextPainter::Draw(c, song, kWidth * 0.5f, kHeight * 0.74f,
                              {64, Colour{1, 1, 1, 1}, true, TextStyle::Align::Centre,
                               kWidth * 0.9f, Colour{0, 0, 0, 0.6f}, 3});
            break;
        }
        default: {  // members on a hill at sunset, sun and clouds
            c.LinearGradient(Colour::Hex(0xFF9E5E).Mix(main, 0.3f), Colour::Hex(0x3A1C5C), 90);
            c.Circle(kWidth * rng.Realf(0.2f, 0.8f), kHeight * 0.35f, 90,
                     Colour{1, 0.9f, 0.6f, 0.9f});
            for (int k = 0; k < 6; ++k)
                c.Ellipse(rng.Realf(0, kWidth), rng.Realf(30, kHeight * 0.4f), rng.Realf(60, 140),
                          rng.Realf(18, 34), Colour{1, 1, 1, 0.35f});
            std::vector<Point> hill = {{0, kHeight}};
            for (int k = 0; k <= 10; ++k)
                hill.push_back({kWidth * k / 10.0f, kHeight * 0.68f - rng.Realf(0, 60)});
            hill.push_back({kWidth, kHeight});
            c.Polygon(hill, main.Lighter(-0.55f));
            for (int k = 0; k < 3; ++k)
                MemberFace(c, t, (lead + 2 * k) % members, kWidth * (0.25f + 0.25f * k),
                           kHeight * 0.6f, kHeight * 0.26f, (index + k) % 4);
            Confetti(c, rng, 16, main);
        }
    }
    // The group's name in a corner: a fixed landmark for the pieces. The still has its own
    // badge and a caption over its bottom bar, so it takes none.
    if (index % 5 != 0)
        TextPainter::Draw(c, "VYR", 30, kHeight - 96,
                          {72, Colour{1, 1, 1, 0.95f}, true, TextStyle::Align::Left, 0,
                           main.Lighter(-0.6f).WithAlpha(0.8f), 4});
    c.Vignette(0.25f);
    c.Grain(rng, 0.012f);
}

}  // namespace

void AddJigsawJobs(const ContentTables&, JobList& jobs) {
    for (int i = 0; i < kJigsawCount; ++i) {
        jobs.push_back({"jigsaw", i, 2.0, [i](const JobContext& context, JobOutput& output) {
                            Canvas canvas(kWidth, kHeight);
                            Rng rng = Rng::For(context.seed, "jigsaw", static_cast<uint64_t>(i));
                            PaintJigsaw(canvas, i, *context.tables, rng);
                            const std::string photo =
                                "VYRGame/JigsawPuzzle/JIG_" + Number3(i) + ".jpg";
                            if (!canvas.SaveJpg(output.Prepare(photo), kJpegQuality))
                                throw std::runtime_error("cannot save " + photo);
                        }});
    }
}

}  // namespace makecontent
