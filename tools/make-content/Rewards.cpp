// The reward photos of the daily missions, VYRGame/Reward/RW_000.jpg ... RW_266.jpg: posters of
// the group in five layouts (solo, duo, group, stage, album cover), each captioned "VYR" and its
// number. Beside each photo, the fan-site page its alternative address names (SITE/...), which
// shows the same photo.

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

namespace makecontent {

namespace {

constexpr int kRewardCount = 267;
constexpr int kWidth = 720;
constexpr int kHeight = 960;
constexpr int kJpegQuality = 88;

// Scatters soft discs of 20 to 110 pixels in radius, with centres drawn right up to the edges, so
// some are cut off. The tint moves up to 60 percent towards white and stays at most 30 percent
// opaque. The draws come from the poster's own rng, so a different count also changes what is
// drawn later on that poster.
void Bokeh(Canvas& c, Rng& rng, int count, Colour tint) {
    for (int i = 0; i < count; ++i) {
        const float r = rng.Realf(20, 110);
        c.Glow(rng.Realf(0, kWidth), rng.Realf(0, kHeight), r,
               tint.Mix(Colour{1, 1, 1, 1}, rng.Realf(0, 0.6f)).WithAlpha(rng.Realf(0.08f, 0.3f)));
    }
}

// Paints back to front: a background for the layout, the figures, then a caption shared by all
// layouts and the finishing effects. Each case must set subtitle, which the caption prints. Both
// t.members and t.songs must be non-empty, since their sizes are divisors, and the duo needs at
// least two members.
void PaintPoster(Canvas& c, int index, const ContentTables& t, Rng& rng) {
    const int members = static_cast<int>(t.members.size());
    const int layout = index % 5;  // the five layouts take turns
    // The draw covers a full round of members, so any of them can lead. With seven members, index
    // 10 and a draw of 2 give 32 % 7 = 4.
    const int lead = (index * 3 + rng.Range(0, members)) % members;
    const Colour main = MemberColour(t, lead);
    const Colour second = main.Hue(rng.Realf(40, 140));
    // Expressions run from 0 to 3; layouts that give each figure a different one wrap with % 4 to
    // stay in that range.
    const int expression = rng.Range(0, 4);
    std::string subtitle;

    switch (layout) {
        case 0: {  // solo portrait
            c.LinearGradient(main.Lighter(0.35f), second.Lighter(-0.45f), rng.Realf(40, 140));
            Bokeh(c, rng, 18, main);
            c.Glow(kWidth * 0.5f, kHeight * 0.42f, 420, Colour{1, 1, 1, 0.25f});
            FacePainter::Paint(
                c, FacePainter::LookOf(lead, t.members[static_cast<size_t>(lead)].colour),
                kWidth * 0.5f, kHeight * 0.4f, kHeight * 0.4f, expression);
            subtitle = t.members[static_cast<size_t>(lead)].name;
            break;
        }
        case 1: {  // duo
            // The offset from lead is 1 to members - 1, so the partner can't be the lead again.
            // With seven members, lead 5 and a draw of 3 give (5 + 1 + 3) % 7 = 2.
            const int other = (lead + 1 + rng.Range(0, members - 1)) % members;
            c.LinearGradient(main.Lighter(0.2f), MemberColour(t, other).Lighter(0.1f), 0);
            Bokeh(c, rng, 14, second);
            FacePainter::Paint(
                c, FacePainter::LookOf(lead, t.members[static_cast<size_t>(lead)].colour),
                kWidth * 0.3f, kHeight * 0.42f, kHeight * 0.27f, expression);
            FacePainter::Paint(
                c, FacePainter::LookOf(other, t.members[static_cast<size_t>(other)].colour),
                kWidth * 0.7f, kHeight * 0.46f, kHeight * 0.27f, (expression + 1) % 4);
            subtitle = t.members[static_cast<size_t>(lead)].name + " & " +
                       t.members[static_cast<size_t>(other)].name;
            break;
        }
        case 2: {  // the whole group
            c.RadialGradient(kWidth * 0.5f, kHeight * 0.3f, kHeight * 0.9f, main.Lighter(0.5f),
                             second.Lighter(-0.5f));
            Bokeh(c, rng, 24, main);
            // Back row first, so the front row stands before it.
            for (int n = 0; n < members; ++n) {
                // With seven members k runs 4, 5, 6, 0, 1, 2, 3: three places behind, then four in
                // front. An eighth member would be centred on the right edge of the canvas, so a
                // larger group needs new positions.
                const int k = (n + 4) % members;
                // Place 0 goes to the lead, who therefore stands at the left end of the front row.
                const int m = (lead + k) % members;
                const bool back = k >= 4;
                const float x = back ? kWidth * (0.25f + 0.25f * static_cast<float>(k - 4))
                                     : kWidth * (0.14f + 0.24f * static_cast<float>(k));
                const float y = back ? kHeight * 0.3f : kHeight * 0.5f;
                FacePainter::Paint(c,
                                   FacePainter::LookOf(m, t.members[static_cast<size_t>(m)].colour),
                                   x, y, kHeight * 0.15f, (expression + k) % 4);
            }
            subtitle = t.songs[static_cast<size_t>(index * 7 % static_cast<int>(t.songs.size()))];
            break;
        }
        case 3: {  // on stage
            c.LinearGradient(Colour::Hex(0x0B0820), main.Lighter(-0.6f), 90);
            for (int k = 0; k < 5; ++k) {
                const Colour beam = MemberColour(t, lead + k).WithAlpha(0.35f);
                // The beams start 20 pixels above the canvas, which keeps their source out of
                // view.
                c.Beam(kWidth * (0.1f + 0.2f * static_cast<float>(k)), -20, kHeight * 0.95f,
                       rng.Realf(8, 14), rng.Realf(-25, 25), beam);
            }
            Bokeh(c, rng, 30, main);
            c.Ellipse(kWidth * 0.5f, kHeight * 0.8f, kWidth * 0.7f, 60,
                      main.Lighter(-0.3f).WithAlpha(0.8f));
            for (int k = 0; k < 3; ++k) {
                // Steps of two pick members who are not neighbours in the table: with seven
                // members, lead 5 is joined by 0 and 2. A group of four would show the lead twice.
                const int m = (lead + k * 2) % members;
                FacePainter::Paint(c,
                                   FacePainter::LookOf(m, t.members[static_cast<size_t>(m)].colour),
                                   kWidth * (0.25f + 0.25f * k),
                                   kHeight * (0.5f - (k == 1 ? 0.04f : 0.0f)), kHeight * 0.17f, 1);
            }
            subtitle = "LIVE";
            break;
        }
        // Takes index % 5 == 4, the one remainder without a case of its own.
        default: {  // album cover
            c.LinearGradient(second.Lighter(0.25f), main.Lighter(-0.2f), rng.Realf(0, 180));
            // Radii grow from 80 to 305 pixels, so the widest ring still fits the 720 pixel width.
            // The disc of radius 120 painted later covers the smallest ring and leaves the others
            // as a halo.
            for (int k = 0; k < 6; ++k) {
                c.Ring(kWidth * 0.5f, kHeight * 0.42f, 80.0f + k * 45, rng.Realf(4, 18),
                       Colour{1, 1, 1, rng.Realf(0.08f, 0.3f)});
            }
            for (int k = 0; k < 9; ++k) {
                shapes::Star(c, rng.Realf(40, kWidth - 40), rng.Realf(40, kHeight * 0.8f),
                             rng.Realf(16, 48), Colour{1, 1, 1, rng.Realf(0.3f, 0.8f)});
            }
            c.Circle(kWidth * 0.5f, kHeight * 0.42f, 120, main.Lighter(0.3f));
            FacePainter::Paint(
                c, FacePainter::LookOf(lead, t.members[static_cast<size_t>(lead)].colour),
                kWidth * 0.5f, kHeight * 0.41f, kHeight * 0.17f, expression);
            // Uses another multiplier and offset than the group layout, so the two walk through
            // the song table in different orders. The modulo keeps the position inside the table.
            subtitle =
                t.songs[static_cast<size_t>((index * 13 + 5) % static_cast<int>(t.songs.size()))];
            break;
        }
    }

    // Caption band: the group's name, the photo's number and what it shows.
    c.RoundedRectGradient(0, kHeight * 0.76f, kWidth, kHeight * 0.24f, 0, Colour{0, 0, 0, 0.0f},
                          Colour{0, 0, 0, 0.65f});
    // The outline is a darker tone of the lead's colour, so the white letters stand out and still
    // match the picture.
    const TextStyle title{130,  Colour{1, 1, 1, 1},
                          true, TextStyle::Align::Left,
                          0,    main.Lighter(-0.5f).WithAlpha(0.8f),
                          5};
    TextPainter::Draw(c, "VYR", 40, kHeight * 0.77f, title);
    TextPainter::Draw(
        c, "#" + Number3(index), kWidth - 40, kHeight * 0.8f,
        {64, main.Lighter(0.55f), true, TextStyle::Align::Right, 0, Colour{0, 0, 0, 0.5f}, 3});
    // The text starts 44 pixels from the left, and kWidth - 88 = 632 leaves the same margin on the
    // right.
    TextPainter::Draw(c, subtitle, 44, kHeight * 0.92f,
                      {36, Colour{1, 1, 1, 0.9f}, false, TextStyle::Align::Left, kWidth - 88});
    // Vignette and grain come last, so they cover the caption too and tie it to the picture.
    c.Vignette(0.35f);
    c.Grain(rng, 0.015f);
}

// Puts photoPath into the src attribute unchanged, so it must already be relative to the page's
// own folder and contain no quotes.
std::string RewardPage(int index, const std::string& photoPath) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\"><title>VYR #" +
           Number3(index) +
           "</title></head>\n<body style=\"margin:0;background:#111;text-align:center\">\n<img "
           "src=\"" +
           photoPath + "\" alt=\"VYR #" + Number3(index) +
           "\" style=\"max-width:100%;max-height:100vh\">\n</body>\n</html>\n";
}

}  // namespace

// Only queues the work: a poster is painted when its job runs. Each job captures nothing but its
// index and takes the tables and seed from the context.
void AddRewardJobs(const ContentTables&, JobList& jobs) {
    for (int i = 0; i < kRewardCount; ++i) {
        jobs.push_back({"rewards", i, 3.0, [i](const JobContext& context, JobOutput& output) {
                            const ContentTables& t = *context.tables;
                            Canvas canvas(kWidth, kHeight);
                            // The stream depends on the seed and the index alone, so a poster
                            // comes out the same in whatever order the jobs run.
                            Rng rng = Rng::For(context.seed, "reward", static_cast<uint64_t>(i));
                            PaintPoster(canvas, i, t, rng);
                            const std::string photo = "VYRGame/Reward/RW_" + Number3(i) + ".jpg";
                            // A failed save ends the job here, before a page is written that would
                            // show a photo that doesn't exist.
                            if (!canvas.SaveJpg(output.Prepare(photo), kJpegQuality))
                                throw std::runtime_error("cannot save " + photo);
                            // Posters past the end of the link table, and those whose link yields
                            // an empty file name, get a photo but no page.
                            if (static_cast<size_t>(i) < t.rewardLinks.size()) {
                                const std::string page =
                                    SiteFileFor(t.rewardLinks[static_cast<size_t>(i)]);
                                if (!page.empty()) {
                                    // The page links the photo relative to itself inside the
                                    // content root.
                                    std::string up;
                                    // One step up for each folder in the page's path: a page at
                                    // SITE/a/b.html has two slashes, so its photo is reached
                                    // through ../../VYRGame/Reward/.
                                    for (char ch : page) {
                                        if (ch == '/') up += "../";
                                    }
                                    output.WriteText(page, RewardPage(i, up + photo));
                                }
                            }
                        }});
    }
}

}  // namespace makecontent
