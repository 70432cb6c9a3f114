// The voting tournament's photo category: for each of the seven members, 42 portrait photos
// (VYRGame/VotingTournament/Photos/Mem<m>_<nnn>.jpg) in six looks, the member's published
// photo list at version 1 (VYRGame/VotingTournament/Voting_Mem<m>_1.txt, one content path a
// line); the database seed announces those versions (DatabaseSeed.cpp).

#include <stdexcept>
#include <string>

#include "tools/make-content/Canvas.h"
#include "tools/make-content/ContentTables.h"
#include "tools/make-content/Generators.h"
#include "tools/make-content/JobOutput.h"
#include "tools/make-content/MemberArt.h"
#include "tools/make-content/Rng.h"
#include "tools/make-content/Shapes.h"
#include "tools/make-content/TextPainter.h"

namespace makecontent {

namespace {

constexpr int kMembers = 7;
// A multiple of the six looks, so each look comes up seven times per member.
constexpr int kPhotosPerMember = 42;
constexpr int kListVersion = 1;
constexpr int kWidth = 360;
constexpr int kHeight = 540;  // 2:3, the shape of the photo chart's cells
constexpr int kJpegQuality = 86;

// The photo jobs and the list job both build their paths here, which keeps the lines of a list
// equal to the names of the saved files. Members and photos both count from 0.
std::string PhotoPath(int m, int i) {
    return "VYRGame/VotingTournament/Photos/Mem" + std::to_string(m) + "_" + Number3(i) + ".jpg";
}

// Paints from back to front: backdrop, glows, face, darkened foot, lettering, then the finish over
// the whole picture. The draws from rng form one sequence, so adding or moving one changes what
// comes after it in that photo.
void PaintPortrait(Canvas& c, const ContentTables& t, int m, int i, Rng& rng) {
    const Colour main = MemberColour(t, m);
    // Drawn before the look is chosen, so looks that ignore the second colour still use up this
    // value.
    const Colour second = main.Hue(rng.Realf(30, 150));
    // Photo 8, for example, gets 8 % 6 = 2, the spotlight.
    const int look = i % 6;
    switch (look) {
        case 0:  // studio
            c.LinearGradient(main.Lighter(0.45f), second.Lighter(-0.2f), rng.Realf(60, 120));
            break;
        case 1:  // night street
            c.LinearGradient(Colour::Hex(0x120C2C), main.Lighter(-0.5f), 90);
            break;
        case 2:  // spotlight
            c.RadialGradient(kWidth * 0.5f, kHeight * 0.35f, kHeight * 0.8f, main.Lighter(0.6f),
                             Colour::Hex(0x0E0A22));
            break;
        case 3:  // sunset
            c.LinearGradient(Colour::Hex(0xFFB36B), second.Lighter(-0.35f), 95);
            break;
        case 4:  // pastel
            c.LinearGradient(main.Lighter(0.7f), Colour{1, 1, 1, 1}, rng.Realf(0, 180));
            break;
        default:  // stage
            c.LinearGradient(Colour::Hex(0x0B0820), main.Lighter(-0.55f), 90);
            // The four beams start 10 pixels above the picture, at x = 54, 136.8, 219.6 and 302.4.
            for (int k = 0; k < 4; ++k)
                c.Beam(kWidth * (0.15f + 0.23f * float(k)), -10, kHeight * 0.9f, rng.Realf(8, 14),
                       rng.Realf(-20, 20), second.Lighter(0.3f).WithAlpha(0.3f));
            break;
    }
    for (int k = 0; k < 14; ++k)
        c.Glow(rng.Realf(0, kWidth), rng.Realf(0, kHeight), rng.Realf(12, 60),
               main.Mix(Colour{1, 1, 1, 1}, rng.Realf(0, 0.7f)).WithAlpha(rng.Realf(0.08f, 0.3f)));
    if (look == 4)
        for (int k = 0; k < 6; ++k)
            shapes::Star(c, rng.Realf(20, kWidth - 20), rng.Realf(20, kHeight * 0.6f),
                         rng.Realf(8, 20), Colour{1, 1, 1, rng.Realf(0.4f, 0.9f)});
    // The member, a little off centre and of varying size, so no two photos look alike.
    const float size = kHeight * rng.Realf(0.5f, 0.66f);
    // Range leaves out its upper bound, so the last argument is 0 to 3. The size lies between 270
    // and 356.4 pixels.
    MemberFace(c, t, m, kWidth * rng.Realf(0.42f, 0.58f), kHeight * rng.Realf(0.4f, 0.48f), size,
               rng.Range(0, 4));
    // Fades from clear at y = 421.2 to 60% black at the bottom edge, so that the white name stays
    // readable on the pale looks.
    c.RoundedRectGradient(0, kHeight * 0.78f, kWidth, kHeight * 0.22f, 0, Colour{0, 0, 0, 0},
                          Colour{0, 0, 0, 0.6f});
    TextPainter::Draw(c, t.members[size_t(m)].name, 22, kHeight * 0.83f,
                      {44, Colour{1, 1, 1, 1}, true, TextStyle::Align::Left, kWidth - 110,
                       main.Lighter(-0.5f).WithAlpha(0.8f), 3});
    TextPainter::Draw(c, "#" + Number3(i), kWidth - 20, kHeight * 0.85f,
                      {30, main.Lighter(0.55f), true, TextStyle::Align::Right});
    // Vignette and grain come last so that they also cover the lettering.
    c.Vignette(0.3f);
    c.Grain(rng, 0.012f);
}

}  // namespace

// Queues work without painting anything; the jobs read the tables from their context when they
// run.
void AddVotingJobs(const ContentTables&, JobList& jobs) {
    for (int m = 0; m < kMembers; ++m) {
        for (int i = 0; i < kPhotosPerMember; ++i) {
            // Numbers the photos 0 to 293 across the members: member 2, photo 5 is 2 * 42 + 5 =
            // 89. The list job below takes 294.
            const int index = m * kPhotosPerMember + i;
            jobs.push_back(
                {"voting", index, 1.0, [m, i](const JobContext& context, JobOutput& out) {
                     Canvas canvas(kWidth, kHeight);
                     // The number is unique while a member has at most 100 photos: member 2, photo
                     // 5 gives 205. It doesn't depend on which other jobs run.
                     Rng rng = Rng::For(context.seed, "voting", static_cast<uint64_t>(m * 100 + i));
                     PaintPortrait(canvas, *context.tables, m, i, rng);
                     const std::string file = PhotoPath(m, i);
                     if (!canvas.SaveJpg(out.Prepare(file), kJpegQuality))
                         throw std::runtime_error("cannot save " + file);
                 }});
        }
    }
    // The lists are small: one job writes them all (their versions are in the database seed).
    jobs.push_back(
        {"voting", kMembers * kPhotosPerMember, 0.1, [](const JobContext&, JobOutput& out) {
             // The lists are made from the counts alone, without looking for the photos, so this
             // job can run before them or without them.
             for (int m = 0; m < kMembers; ++m) {
                 std::string list;
                 for (int i = 0; i < kPhotosPerMember; ++i) list += PhotoPath(m, i) + "\n";
                 out.WriteText("VYRGame/VotingTournament/Voting_Mem" + std::to_string(m) + "_" +
                                   std::to_string(kListVersion) + ".txt",
                               list);
             }
         }});
}

const int kVotingPhotoLists = kMembers;
const int kVotingPhotoListVersion = kListVersion;

}  // namespace makecontent
