// The photo gallery's content, under VYRGame/GalleryFile/: 448 photos of the group
// (Photos/GLR_<nnn>.jpg, portrait, landscape and square) with their thumbnails 240 wide
// (Thumbs/GLR_<nnn>.jpg), and the gallery library that lists them, GalleryLIB_<version>.txt,
// one "full_SPLIT_[url=full][img]thumbnail[/img][/url]" line per photo, oldest first.
// Addresses are file:// addresses of the generated files, valid where they were generated.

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

// Sets both the number of photo jobs and the length of the library, which keeps the list in step
// with the files. Photos are numbered 0 to 447.
constexpr int kPhotoCount = 448;
constexpr int kThumbWidth = 240;
constexpr int kJpegQuality = 86;
// Used for the output paths and for the addresses in the library, so both change together. File
// names are appended directly, hence the slash at the end.
const std::string kFolder = "VYRGame/GalleryFile/";

struct Shape {
    int w, h;
};

// Every fifth photo is landscape and every seventh square; the rest are portrait.
Shape ShapeOf(int index) {
    // Tested first, so landscape wins where both rules match: 17 % 5 is 2 and 17 % 7 is 3, and
    // photo 17 is 800 x 600.
    if (index % 5 == 2) return {800, 600};
    if (index % 7 == 3) return {700, 700};
    return {600, 800};
}

// Photo, thumbnail and library line all take their name from here, which is what ties the three
// together.
std::string PhotoName(int index) {
    return "GLR_" + Number3(index) + ".jpg";
}

// One photo at any size: every position and size is a fraction of the canvas, and the
// generator is made afresh for each size, so the thumbnail shows the same picture.
void PaintPhoto(Canvas& c, const ContentTables& t, int index, uint64_t seed) {
    // The number of draws must not depend on the canvas size, or the thumbnail would drift away
    // from its photo. All loops below therefore run a fixed number of times.
    Rng rng = Rng::For(seed, "gallery", static_cast<uint64_t>(index));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float unit = std::min(w, h);
    const int members = static_cast<int>(t.members.size());
    // The remainder keeps lead a valid index: with seven members, photo 3 and a draw of 4 give 19
    // % 7 = 5. The member table must not be empty, as the remainder by zero is undefined.
    const int lead = (index * 5 + rng.Range(0, members)) % members;
    const Colour main = MemberColour(t, lead);
    const Colour second = main.Hue(rng.Realf(30, 160));
    const int layout = rng.Range(0, 4);
    const int expression = rng.Range(0, 4);
    std::string caption;

    c.LinearGradient(main.Lighter(rng.Realf(0.1f, 0.4f)), second.Lighter(-0.45f),
                     rng.Realf(30, 150));
    for (int i = 0; i < 16; ++i)
        c.Glow(rng.Realf(0, w), rng.Realf(0, h), unit * rng.Realf(0.04f, 0.16f),
               main.Mix(Colour{1, 1, 1, 1}, rng.Realf(0, 0.6f)).WithAlpha(rng.Realf(0.1f, 0.3f)));
    switch (layout) {
        case 0:  // solo
            MemberFace(c, t, lead, w * 0.5f, h * 0.44f, unit * 0.5f, expression);
            caption = t.members[static_cast<size_t>(lead)].name;
            break;
        case 1: {  // duo
            // The offset starts at 1, so the partner differs from the lead as long as it stays
            // below the member count. With seven members, lead 6 and a draw of 2 give 9 % 7 = 2.
            const int other = (lead + 1 + rng.Range(0, members - 1)) % members;
            MemberFace(c, t, lead, w * 0.32f, h * 0.45f, unit * 0.34f, expression);
            MemberFace(c, t, other, w * 0.68f, h * 0.47f, unit * 0.34f, (expression + 1) % 4);
            caption = t.members[static_cast<size_t>(lead)].name + " & " +
                      t.members[static_cast<size_t>(other)].name;
            break;
        }
        case 2:  // a trio backstage
            // Steps of two pick three different people out of seven. The index is not wrapped here
            // and can pass the end of the table (lead 5 reaches 9), so MemberFace has to accept
            // that.
            for (int k = 0; k < 3; ++k)
                MemberFace(c, t, lead + k * 2, w * (0.22f + 0.28f * static_cast<float>(k)),
                           h * (0.46f - (k == 1 ? 0.05f : 0.0f)), unit * 0.26f,
                           (expression + k) % 4);
            caption = "Backstage";
            break;
        default:  // on stage
            for (int k = 0; k < 4; ++k)
                c.Beam(w * (0.15f + 0.23f * static_cast<float>(k)), -10, h, rng.Realf(8, 14),
                       rng.Realf(-25, 25), MemberColour(t, lead + k).WithAlpha(0.3f));
            // The lead is painted after the beams, in front of them, and has the open smile here
            // whatever expression was drawn.
            MemberFace(c, t, lead, w * 0.5f, h * 0.46f, unit * 0.36f, 1);
            for (int k = 0; k < 6; ++k)
                shapes::Star(c, rng.Realf(0.05f, 0.95f) * w, rng.Realf(0.05f, 0.3f) * h,
                             unit * rng.Realf(0.03f, 0.07f), Colour{1, 1, 1, 0.7f});
            caption = "Live";
            break;
    }
    // Darkens the bottom fifth towards black so that the white lettering stays readable on a light
    // background; it has to come after the faces and before the text.
    c.RoundedRectGradient(0, h * 0.8f, w, h * 0.2f, 0, Colour{0, 0, 0, 0}, Colour{0, 0, 0, 0.6f});
    const int titleSize = static_cast<int>(unit * 0.11f);
    TextPainter::Draw(c, "VYR", w * 0.05f, h * 0.84f,
                      {titleSize, Colour{1, 1, 1, 1}, true, TextStyle::Align::Left, 0,
                       main.Lighter(-0.5f).WithAlpha(0.8f), unit * 0.006f});
    TextPainter::Draw(c, caption + "  #" + Number3(index), w * 0.95f, h * 0.87f,
                      {static_cast<int>(unit * 0.05f), Colour{1, 1, 1, 0.9f}, false,
                       TextStyle::Align::Right, w * 0.6f});
    c.Vignette(0.3f);
}

// A failed save ends the job with an exception that names the file.
void Save(const Canvas& canvas, JobOutput& output, const std::string& name) {
    if (!canvas.SaveJpg(output.Prepare(name), kJpegQuality))
        throw std::runtime_error("cannot save " + name);
}

}  // namespace

// Becomes part of the library's file name: 1 gives GalleryLIB_1.txt.
const int kGalleryLibraryVersion = 1;

// Adds 449 jobs: one per photo, which also makes its thumbnail, and a last one for the library.
// The photo jobs capture i by value because they run after the loop variable is gone.
void AddGalleryJobs(const ContentTables&, JobList& jobs) {
    for (int i = 0; i < kPhotoCount; ++i)
        jobs.push_back({"gallery", i, 1.0, [i](const JobContext& context, JobOutput& output) {
                            const Shape shape = ShapeOf(i);
                            Canvas photo(shape.w, shape.h);
                            PaintPhoto(photo, *context.tables, i, context.seed);
                            Save(photo, output, kFolder + "Photos/" + PhotoName(i));
                            // Multiplying before dividing keeps the integer height right: 240 *
                            // 600 / 800 is 180, whereas 600 / 800 alone would be 0. Portrait
                            // photos give 320 and square ones 240.
                            Canvas thumb(kThumbWidth, kThumbWidth * shape.h / shape.w);
                            PaintPhoto(thumb, *context.tables, i, context.seed);
                            Save(thumb, output, kFolder + "Thumbs/" + PhotoName(i));
                        }});
    // Builds the list from names alone and opens no picture, so it can run before the photos
    // exist. Its index, 448, is the first one no photo uses.
    jobs.push_back({"gallery", kPhotoCount, 0.1, [](const JobContext& context, JobOutput& output) {
                        std::string library;
                        const std::string base = context.contentUrl + "/" + kFolder;
                        for (int i = 0; i < kPhotoCount; ++i) {
                            const std::string full = base + "Photos/" + PhotoName(i);
                            library += full + "_SPLIT_[url=" + full + "][img]" + base + "Thumbs/" +
                                       PhotoName(i) + "[/img][/url]\n";
                        }
                        output.WriteText(kFolder + "GalleryLIB_" +
                                             std::to_string(kGalleryLibraryVersion) + ".txt",
                                         library);
                    }});
}

}  // namespace makecontent
