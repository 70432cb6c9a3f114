// The three webtoons' pages, VYRGame/Webtoon/<folder>/chapNNN/image-NNN.jpg: for every chapter
// of webtoons.txt, 6 to 40 comic pages (a title page, then two or three panels a page with the
// members talking in speech bubbles, and a closing caption on the last page). A chapter's
// length is stored nowhere: the reader finds its end at the first missing page.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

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

constexpr int kPageWidth = 600;
constexpr int kPageHeight = 860;
constexpr int kJpegQuality = 82;
// Both bounds are included. A minimum above 1 also means that a title page is never a chapter's
// last page.
constexpr int kMinPages = 6, kMaxPages = 40;
constexpr float kMargin = 24, kGutter = 18;
const Colour kInk = Colour::Hex(0x1B1530);
const Colour kPaper = Colour::Hex(0xFBF7EE);

// Lines of speech, at most two short lines each ('|' breaks them).
const char* const kLines[] = {
    "Did anyone see|my stage shoes?",
    "We go on in|five minutes!",
    "Breathe. We've|got this.",
    "Who ate the|last dumpling?",
    "That note was|perfect!",
    "One more time,|from the top.",
    "The fans are|already singing!",
    "I forgot the|second verse...",
    "Just follow|my lead.",
    "Is it raining|on the roof?",
    "This is our|best show yet.",
    "Wait for me!",
    "Look at all|those lights!",
    "Who wrote this|letter?",
    "It says: meet|me at midnight.",
    "Quiet... the|teacher is here!",
    "Let's practise|on the roof.",
    "I can't stop|smiling.",
    "Did you hear|that sound?",
    "Group hug!",
    "We did it!",
    "Don't look down.",
    "Same time|tomorrow?",
    "Thank you,|Lumo!",
};
const char* const kCaptions[] = {
    "Later that night...", "Backstage.",        "Meanwhile...",    "The next morning.",
    "On the rooftop.",     "Ten minutes left.", "After the show.", "At the studio.",
};

// Picks one of three base colours by title, so a fourth webtoon would reuse the first one's, then
// shifts hue and lightness by two draws from rng.
Colour SceneColour(int title, Rng& rng) {
    static const uint32_t kBase[] = {0x4D96FF, 0xF15BB5, 0x43AA8B};
    return Colour::Hex(kBase[title % 3]).Hue(rng.Realf(-40, 40)).Lighter(rng.Realf(-0.2f, 0.3f));
}

// Makes the border from two filled shapes: an ink one reaching 4 pixels further on each side, then
// the fill on top. The larger corner radius keeps the border even round the corners.
void Outline(Canvas& c, float x, float y, float w, float h, float r, Colour fill) {
    c.RoundedRect(x - 4, y - 4, w + 8, h + 8, r + 4, kInk);
    c.RoundedRect(x, y, w, h, r, fill);
}

// Draws a speech bubble centred on (cx, cy), sized to its text, with a tail whose tip is at
// (tailX, tailY).
void Bubble(Canvas& c, float cx, float cy, float tailX, float tailY, const std::string& text) {
    // Without a '|', find gives npos: first then takes the whole text, and second must be set to
    // empty by hand, because npos + 1 wraps to 0 and would repeat the text.
    const size_t bar = text.find('|');
    const std::string first = text.substr(0, bar);
    const std::string second = bar == std::string::npos ? "" : text.substr(bar + 1);
    const int size = 24;
    const float tw = std::max(TextPainter::Width(first, size, true),
                              second.empty() ? 0 : TextPainter::Width(second, size, true));
    const float rx = tw * 0.5f + 30, ry = second.empty() ? 34 : 52;
    // The order matters: ink tail and ink ellipse first, then the white ones inside them. The
    // white tail crosses the ink outline, so bubble and tail join without a line between them.
    c.Polygon({{cx - 16, cy + ry * 0.6f}, {cx + 16, cy + ry * 0.6f}, {tailX, tailY}}, kInk);
    c.Ellipse(cx, cy, rx + 3, ry + 3, kInk);
    // Four pixels narrower on each side and 5 short of the tip, which leaves an ink edge along a
    // tail that points down.
    c.Polygon({{cx - 12, cy + ry * 0.55f}, {cx + 12, cy + ry * 0.55f}, {tailX, tailY - 5}},
              Colour{1, 1, 1, 1});
    c.Ellipse(cx, cy, rx, ry, Colour{1, 1, 1, 1});
    const TextStyle style{size, kInk, true, TextStyle::Align::Centre};
    if (second.empty()) {
        TextPainter::Draw(c, first, cx, cy - size * 0.6f, style);
    } else {
        // The two lines start 28.8 pixels apart, at 27.6 above and 1.2 below the centre.
        TextPainter::Draw(c, first, cx, cy - size * 1.15f, style);
        TextPainter::Draw(c, second, cx, cy + size * 0.05f, style);
    }
}

// (x, y) is the corner of the yellow box; the ink border lies 3 pixels outside it. The box is as
// wide as the text plus 14 pixels on either side.
void Caption(Canvas& c, float x, float y, const std::string& text) {
    const float w = TextPainter::Width(text, 22, false) + 28;
    c.RoundedRect(x - 3, y - 3, w + 6, 46, 4, kInk);
    c.RoundedRect(x, y, w, 40, 3, Colour::Hex(0xFFE066));
    TextPainter::Draw(c, text, x + 14, y + 8, {22, kInk, false, TextStyle::Align::Left});
}

// One panel at (x, y, w, h): a scene, one or two members and what they say. The scene is
// painted on a layer of the page's size and seen through the panel's shape.
void Panel(Canvas& c, const ContentTables& t, int title, float x, float y, float w, float h,
           Rng& rng) {
    // Drawn anew for each panel, so panels of one page differ in tint while keeping the title's
    // base colour.
    const Colour scene = SceneColour(title, rng);
    c.RoundedRect(x - 4, y - 4, w + 8, h + 8, 12, kInk);
    // At the page's size, page coordinates hold for the layer and the mask too, and nothing needs
    // shifting.
    Canvas layer(c.Width(), c.Height());
    layer.RoundedRectGradient(x, y, w, h, 8, scene.Lighter(0.35f), scene.Lighter(-0.3f));
    // A glow near the edge can reach outside the panel; the mask cuts it off.
    for (int i = 0; i < 6; ++i)
        layer.Glow(x + rng.Realf(0, w), y + rng.Realf(0, h), rng.Realf(30, 90),
                   Colour{1, 1, 1, rng.Realf(0.08f, 0.22f)});
    const int members = static_cast<int>(t.members.size());
    const int a = rng.Range(0, members);
    // Two members need a panel wider than 300 pixels and then appear in two cases out of three. A
    // narrow panel stops at the width test and takes no value from rng.
    const bool two = w > 300 && rng.Range(0, 3) > 0;
    // Limited by both height and width. In a panel 552 by 397, two faces get min(198.5, 165.6) =
    // 165.6 each, and a single face gets 198.5.
    const float face = std::min(h * 0.5f, w * (two ? 0.3f : 0.42f));
    const float faceY = y + h * 0.64f;
    int b = a;
    if (two) {
        // Steps 1 to members - 1 places on from a, so with two or more members b is someone else.
        // With seven members, a = 5 and a draw of 3 give (5 + 1 + 3) % 7 = 2.
        b = (a + 1 + rng.Range(0, members - 1)) % members;
        MemberFace(layer, t, a, x + w * 0.27f, faceY, face, rng.Range(0, 4));
        MemberFace(layer, t, b, x + w * 0.73f, faceY, face, rng.Range(0, 4));
    } else {
        MemberFace(layer, t, a, x + w * 0.5f, faceY, face, rng.Range(0, 4));
    }
    Canvas mask(c.Width(), c.Height());
    mask.RoundedRect(x, y, w, h, 8, Colour{1, 1, 1, 1});
    c.Composite(layer, mask);

    // The speaker's bubble above their head; now and then a caption in the corner.
    const bool left = !two || rng.Range(0, 2) == 0;
    // The fractions must match those given to MemberFace above, or the tail points beside the
    // speaker.
    const float speakerX = two ? x + w * (left ? 0.27f : 0.73f) : x + w * 0.5f;
    // Keeps the bubble's centre 130 pixels from both sides. std::clamp needs its low bound not
    // above the high one, so a panel must be at least 260 wide; the narrowest made here is 267.
    const float bubbleX = std::clamp(speakerX + (left ? 40.0f : -40.0f), x + 130, x + w - 130);
    // A two-line bubble reaches 55 pixels above its centre, ink included, so the minimum of 62
    // keeps it 7 below the panel's top.
    const float bubbleY = y + std::max(62.0f, h * 0.2f);
    // Drawn on the page rather than the layer, so the mask doesn't cut a wide bubble at the
    // panel's edge.
    Bubble(c, bubbleX, bubbleY, speakerX, faceY - face * 0.55f,
           kLines[rng.Range(0, static_cast<int>(std::size(kLines)))]);
    // One panel in four gets a caption. Its box is 40 high and starts 52 above the panel's bottom,
    // leaving 12 below it.
    if (rng.Range(0, 4) == 0)
        Caption(c, x + 10, y + h - 52,
                kCaptions[rng.Range(0, static_cast<int>(std::size(kCaptions)))]);
}

// Stacks a starry banner with the title and chapter number over one large panel. Chapters count
// from 0 in the code and from 1 in the picture.
void TitlePage(Canvas& c, const ContentTables& t, const WebtoonRow& toon, int title, int chapter,
               Rng& rng) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const Colour scene = SceneColour(title, rng);
    Outline(c, kMargin, kMargin, w - 2 * kMargin, h * 0.3f, 10, scene.Lighter(-0.35f));
    // The stars are kept inside the banner and painted before the lettering, which therefore lies
    // over them.
    for (int i = 0; i < 14; ++i)
        shapes::Star(c, rng.Realf(kMargin + 20, w - kMargin - 20),
                     rng.Realf(kMargin + 16, kMargin + h * 0.3f - 16), rng.Realf(10, 26),
                     Colour{1, 1, 1, rng.Realf(0.3f, 0.8f)});
    TextPainter::Draw(
        c, toon.title, w * 0.5f, kMargin + h * 0.07f,
        {52, Colour{1, 1, 1, 1}, true, TextStyle::Align::Centre, w - 90, Colour{0, 0, 0, 0.5f}, 3});
    TextPainter::Draw(c, "Chapter " + std::to_string(chapter + 1), w * 0.5f, kMargin + h * 0.18f,
                      {34, Colour::Hex(0xFFE066), true, TextStyle::Align::Centre});
    // Fills what the banner leaves: on a page 860 high the panel starts at 24 + 258 + 18 = 300 and
    // is 536 high, ending at 836, one margin from the bottom.
    Panel(c, t, title, kMargin, kMargin + h * 0.3f + kGutter, w - 2 * kMargin,
          h - 2 * kMargin - h * 0.3f - kGutter, rng);
}

void StoryPage(Canvas& c, const ContentTables& t, int title, bool last, Rng& rng) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float inner = w - 2 * kMargin;
    // The last page gives up 70 pixels under its panels for the closing line.
    const float bottom = last ? h - kMargin - 70 : h - kMargin;
    // Two or three rows; a row is one wide panel or two side by side.
    const int rows = rng.Range(2, 4);
    // Three rows on an ordinary page get (836 - 24 - 36) / 3, about 258.7 pixels each; on the last
    // page about 235.3.
    const float rowH = (bottom - kMargin - kGutter * static_cast<float>(rows - 1)) / rows;
    for (int r = 0; r < rows; ++r) {
        const float y = kMargin + static_cast<float>(r) * (rowH + kGutter);
        // Rows are split only on three-row pages, and there one time in three. Each half is 267
        // wide, under Panel's limit for two members, so it shows a single face.
        if (rows == 3 && rng.Range(0, 3) == 0) {
            const float half = (inner - kGutter) * 0.5f;
            Panel(c, t, title, kMargin, y, half, rowH, rng);
            Panel(c, t, title, kMargin + half + kGutter, y, half, rowH, rng);
        } else {
            Panel(c, t, title, kMargin, y, inner, rowH, rng);
        }
    }
    if (last)
        TextPainter::Draw(c, "To be continued...", w - kMargin, h - kMargin - 52,
                          {30, kInk, true, TextStyle::Align::Right});
}

// How many pages a chapter has: 6 to 40, fixed by the seed.
int WebtoonChapterPages(uint64_t seed, int title, int chapter) {
    // A random stream of its own, so drawing pages can't alter the count. The number is unique
    // below 1000 chapters a title: title 2, chapter 15 gives 2015.
    Rng rng = Rng::For(seed, "webtoon-chapter", static_cast<uint64_t>(title * 1000 + chapter));
    // Range leaves out its upper bound, hence the + 1 that lets 40 occur.
    return rng.Range(kMinPages, kMaxPages + 1);
}

}  // namespace

// Queues one job per chapter. The index runs on across titles, so adding a chapter to an early
// title moves the later indexes; the pictures stay the same, since their seeds come from title and
// chapter.
void AddWebtoonJobs(const ContentTables& tables, JobList& jobs) {
    int index = 0;
    for (int title = 0; title < static_cast<int>(tables.webtoons.size()); ++title)
        for (int chapter = 0; chapter < tables.webtoons[static_cast<size_t>(title)].chapters;
             ++chapter)
            jobs.push_back(
                {"webtoon", index++, 20.0,
                 [title, chapter](const JobContext& context, JobOutput& output) {
                     // The job captures just two numbers and looks its row up again here, so it
                     // holds no reference to the tables given at queueing time.
                     const ContentTables& t = *context.tables;
                     const WebtoonRow& toon = t.webtoons[static_cast<size_t>(title)];
                     // Needed before the loop, because the last page is laid out differently.
                     const int pages = WebtoonChapterPages(context.seed, title, chapter);
                     const std::string folder =
                         "VYRGame/Webtoon/" + toon.folder + "/chap" + Number3(chapter + 1) + "/";
                     for (int page = 0; page < pages; ++page) {
                         Canvas c(kPageWidth, kPageHeight);
                         c.Clear(kPaper);
                         // Each page has its own stream, so a change to one page's drawing leaves
                         // the others alone. Title 2, chapter 15, page 3 gives 201503; 40 pages at
                         // most fit in the two digits kept for them.
                         Rng rng =
                             Rng::For(context.seed, "webtoon-page",
                                      static_cast<uint64_t>((title * 1000 + chapter) * 100 + page));
                         if (page == 0)
                             TitlePage(c, t, toon, title, chapter, rng);
                         else
                             StoryPage(c, t, title, page == pages - 1, rng);
                         const std::string name = folder + "image-" + Number3(page + 1) + ".jpg";
                         // The exception ends this chapter's job; pages saved before it stay on
                         // disk.
                         if (!c.SaveJpg(output.Prepare(name), kJpegQuality))
                             throw std::runtime_error("cannot save " + name);
                     }
                 }});
}

}  // namespace makecontent
