// The translation challenge's pictures: VYRGame/Translation/Lyrics<nnn>.jpg, one per block of
// content/levels/translation_lyrics.txt (named by the block's first line, "title_PIC_art"),
// shown when the song is found: a stage backdrop in a member's colour, the song's title on a
// card and the chain of languages the lyrics went through. PICTURES/Challenge_Translation.png
// is the challenge's picture on its pre-game panel: two speech bubbles and a note.

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/make-content/Canvas.h"
#include "tools/make-content/ContentTables.h"
#include "tools/make-content/Generators.h"
#include "tools/make-content/JobOutput.h"
#include "tools/make-content/MemberArt.h"
#include "tools/make-content/Rng.h"
#include "tools/make-content/TextPainter.h"

namespace makecontent {

namespace {

constexpr int kWidth = 800, kHeight = 500, kJpegQuality = 88;
// Has to match the lyrics file: with fewer marked lines ReadArt throws for the surplus jobs, and
// blocks beyond this number get no picture.
constexpr int kStages = 56;

// The two halves of a marked line: the text painted on the card and the file name without its
// extension.
struct ArtLine {
    std::string title, art;
};

// Block s of the lyrics file: the s-th line holding "_PIC_".
ArtLine ReadArt(const std::filesystem::path& file, int s) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::string line;
    for (int seen = 0; std::getline(in, line);) {
        // getline leaves the carriage return of a Windows line ending, which would otherwise end
        // up in the picture's file name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t at = line.find("_PIC_");
        if (at == std::string::npos) continue;
        // Counts marked lines from zero and splits at the first marker, whose length is 5: "My
        // Song_PIC_Lyrics007" gives the title "My Song" and the art "Lyrics007".
        if (seen++ == s) return {line.substr(0, at), line.substr(at + 5)};
    }
    throw std::runtime_error(file.string() + " has no block " + std::to_string(s));
}

// x and y are the centre of the head, and the rest scales with size. At size 10 the stem stands 5
// to the right and rises 22, and the flag falls from its top to 12 right and 17 up.
void Note(Canvas& c, float x, float y, float size, Colour colour) {
    c.Ellipse(x, y, size * 0.55f, size * 0.4f, colour, -20);
    c.Line(x + size * 0.5f, y, x + size * 0.5f, y - size * 2.2f, size * 0.18f, colour);
    c.Line(x + size * 0.5f, y - size * 2.2f, x + size * 1.2f, y - size * 1.7f, size * 0.18f,
           colour);
}

void PaintArt(Canvas& c, const ContentTables& t, int s, const std::string& title, Rng& rng) {
    const Colour main = MemberColour(t, s);
    PaintPhotoBackdrop(c, s, main, rng);
    c.RoundedRect(70, 120, kWidth - 140, 190, 36, Colour{0.08f, 0.06f, 0.2f, 0.72f});
    // The title may take 600 pixels of the 660 wide card, which keeps 30 free on both sides;
    // longer titles shrink.
    TextPainter::Draw(c, title, kWidth * 0.5f, 165,
                      {.size = 64,
                       .colour = Colour::Hex(0xFFC845),
                       .bold = true,
                       .maxWidth = kWidth - 200.0f,
                       .shadow = Colour{0, 0, 0, 0.5f}});
    TextPainter::Draw(c, "LYRICS  x  VYR", kWidth * 0.5f, 250,
                      {.size = 26, .colour = Colour{1, 1, 1, 0.85f}});
    // The chain: Korean first, three stops drawn at random, the player's language last.
    const char* codes[] = {"en", "es", "pt", "fr", "ru", "id", "ms", "vi"};
    // Centres the row on the canvas: the circles stand at 140, 270, 400, 530 and 660.
    const float y = 400, step = 130, x0 = kWidth * 0.5f - 2 * step;
    for (int k = 0; k < 5; ++k) {
        const float x = x0 + k * step;
        // Joins this circle to the previous one. Both ends stay 40 from the centres, outside the
        // radius of 36, so the line does not run into the discs.
        if (k > 0) c.Line(x - step + 40, y, x - 40, y, 6, Colour{1, 1, 1, 0.8f});
        c.Circle(x, y, 36, k == 0 ? Colour::Hex(0xFF5C8A) : main.Lighter(0.25f));
        c.Ring(x, y, 36, 4, Colour{1, 1, 1, 0.9f});
        // The circles after the first draw their codes independently, so a language can appear
        // twice in one chain.
        const std::string code = k == 0 ? "ko" : codes[rng.Range(0, 8)];
        TextPainter::Draw(c, code, x, y - 17, {.size = 28, .bold = true});
    }
    // Notes stay in the strip above the card: the heads are centred at 110 or higher, and the card
    // starts at 120.
    for (int i = 0; i < 4; ++i)
        Note(c, rng.Realf(40, kWidth - 60), rng.Realf(60, 110), rng.Realf(10, 16),
             Colour{1, 1, 1, 0.6f});
}

// Mixes fixed pixels with fractions of 256, so it needs a canvas of 256 by 256.
void PaintIcon(Canvas& c) {
    const float s = 256;
    c.RoundedRect(18, 40, s * 0.62f, s * 0.42f, 34, Colour::Hex(0xFF5C8A));
    // The tail starts 2 pixels inside the bubble, so no seam shows between them.
    c.Polygon({{52, 40 + s * 0.42f - 2}, {92, 40 + s * 0.42f - 2}, {48, 40 + s * 0.42f + 34}},
              Colour::Hex(0xFF5C8A));
    c.RoundedRect(s * 0.32f, s * 0.42f, s * 0.62f, s * 0.42f, 34, Colour::Hex(0x2EC4B6));
    c.Polygon({{s * 0.82f, s * 0.84f - 2}, {s * 0.74f, s * 0.84f - 2}, {s * 0.86f, s * 0.84f + 34}},
              Colour::Hex(0x2EC4B6));
    // The dots end near y = 103, above the second bubble's top edge at about 107.5, so they sit
    // clear of the overlap.
    for (int i = 0; i < 3; ++i) c.Circle(52 + i * 34, 40 + s * 0.21f, 9, Colour{1, 1, 1, 0.95f});
    Note(c, s * 0.58f, s * 0.72f, 16, Colour{1, 1, 1, 0.95f});
}

}  // namespace

// The lyrics file is read when a job runs, not here, so a missing or short file fails in the job.
// The output name comes from the file's line, while s selects the block, colour and random seed.
void AddTranslationJobs(const ContentTables&, JobList& jobs) {
    for (int s = 0; s < kStages; ++s) {
        jobs.push_back({"translation", s, 1.5, [s](const JobContext& context, JobOutput& output) {
                            const ArtLine line =
                                ReadArt(context.tablesDir / "levels/translation_lyrics.txt", s);
                            Canvas canvas(kWidth, kHeight);
                            Rng rng = Rng::For(context.seed, "translation", uint64_t(s));
                            PaintArt(canvas, *context.tables, s, line.title, rng);
                            const std::string name = "VYRGame/Translation/" + line.art + ".jpg";
                            if (!canvas.SaveJpg(output.Prepare(name), kJpegQuality))
                                throw std::runtime_error("cannot save " + name);
                        }});
    }
    // Takes the number after the last lyrics picture, so job numbers stay distinct. It uses no
    // random draws, so the icon is the same for any seed.
    jobs.push_back({"translation", kStages, 0.5, [](const JobContext&, JobOutput& output) {
                        Canvas canvas(256, 256);
                        PaintIcon(canvas);
                        const std::string name = "PICTURES/Challenge_Translation.png";
                        if (!canvas.SavePng(output.Prepare(name)))
                            throw std::runtime_error("cannot save " + name);
                    }});
}

}  // namespace makecontent
