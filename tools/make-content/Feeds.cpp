// A local sample of the two remote lists the game-over banner reads: the news feed
// (FEEDS/news.xml, RSS 2.0) and the cross-promotion list (FEEDS/promotion.json), with their
// pictures. Picture addresses are file:// addresses of the generated files, so the banner works
// offline with the feed settings pointed at these files.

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
#include "tools/make-content/Thumbnails.h"

namespace makecontent {

namespace {

// One news item. The slug becomes the page address and the guid, date is copied unchanged into
// pubDate and so must already be in the RSS date format, and member chooses who is painted on the
// picture. The position in the array numbers the picture and seeds it, so inserting an article in
// front changes the pictures of those after it.
struct Article {
    const char* title;
    const char* slug;
    const char* date;
    const char* text;
    int member;
};

// The maker's feed appends its name to some titles; one title is longer than a banner line.
const Article kArticles[] = {
    {"VYR announce Encore Sky, their second world tour - Tonvale", "encore-sky-world-tour",
     "Fri, 05 Sep 2025 09:00:00 +0000",
     "Twenty-four cities, seven members and one very long setlist: the tour starts in March.", 0},
    {"Behind the scenes: filming Lighthouse Sketch on a rainy rooftop",
     "lighthouse-sketch-behind-the-scenes", "Tue, 02 Sep 2025 15:30:00 +0000",
     "The crew kept the rain machine on standby, then the real rain came.", 1},
    {"Lumo fan meeting tickets open this Friday - Tonvale", "lumo-fan-meeting-tickets",
     "Mon, 25 Aug 2025 10:00:00 +0000",
     "Seats for the autumn fan meeting go on sale at noon, local time.", 5},
    {"Kairo and Seren pick their favourite songs of the new album and explain why the bridge of "
     "Cotton Cathedral "
     "took three weeks",
     "kairo-seren-favourite-songs", "Thu, 14 Aug 2025 18:00:00 +0000",
     "A long talk about harmonies, late nights in the studio and a piano that would not stay in "
     "tune.",
     0},
    {"New webtoon chapter: Backstage Comets returns", "backstage-comets-returns",
     "Fri, 08 Aug 2025 12:00:00 +0000",
     "The comets are back on the road, and somebody forgot the stage outfits.", 3},
    {"VYR Fan update: weekly challenges and a fresh voting chart", "vyr-fan-update",
     "Wed, 30 Jul 2025 08:00:00 +0000",
     "Seven challenges, one for every day of the week, and a monthly chart voted by the fans.", 6},
};

// One advertised app: code is written as AdCode, slug ends both store addresses, and colour is a
// 0xRRGGBB value from which the background and the star on the icon are coloured.
struct Promotion {
    const char* code;
    const char* title;
    const char* slug;
    uint32_t colour;
};

// As with the articles, the position here gives the picture's number and its random seed.
const Promotion kPromotions[] = {
    {"TV-WORDGARDEN", "Word Garden", "word-garden", 0x43AA8B},
    {"TV-SKYTILES", "Sky Tiles", "sky-tiles", 0x4D96FF},
    {"TV-POCKETAQUA", "Pocket Aquarium", "pocket-aquarium", 0x00B4D8},
    {"TV-LUMOBEATS", "Lumo Beats", "lumo-beats", 0xF15BB5},
};

// Works on single characters of the input and never looks at its own output, so the ampersand of
// an entity it has just written is not escaped again. Bytes of UTF-8 sequences pass through
// unchanged.
std::string XmlEscape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string JsonString(const std::string& text) {
    static const char* kHex = "0123456789abcdef";
    std::string out = "\"";
    // The unsigned type matters: where char is signed, bytes from 0x80 up would be negative, count
    // as below 0x20 and index kHex out of range.
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

void SaveJpg(const Canvas& canvas, JobOutput& output, const std::string& name) {
    // Throwing stops the job before it writes its list, so no list is written that names a picture
    // which could not be saved.
    if (!canvas.SaveJpg(output.Prepare(name), 85)) throw std::runtime_error("cannot save " + name);
}

// For each article it paints and saves the picture, then appends an item that refers to it. The
// feed itself is written after the loop, once every picture is on disk.
void MakeNews(const JobContext& context, JobOutput& output) {
    std::string items;
    int index = 0;
    for (const Article& article : kArticles) {
        const std::string picture = "FEEDS/news_" + std::to_string(index) + ".jpg";
        Canvas canvas(480, 270);
        // A generator of its own for each picture, derived from the seed, a label and the index,
        // keeps one picture from depending on how many numbers another has drawn.
        Rng rng = Rng::For(context.seed, "news", static_cast<uint64_t>(index));
        PaintSceneStill(canvas, *context.tables, article.member, "", "NEWS", false, rng);
        SaveJpg(canvas, output, picture);
        // The banner takes the thumbnail from between src=" and the quote before " class=".
        const std::string description = "<p><img src=\"" + context.contentUrl + "/" + picture +
                                        "\" class=\"news-thumb\" alt=\"\"></p><p>" + article.text +
                                        "</p>";
        // Serves as both link and guid. Feed readers recognise an item by its guid, so a changed
        // slug makes an old article look new.
        const std::string link = context.site + "/news/" + article.slug + ".html";
        // The description is HTML inside XML, so it is escaped as a whole; a reader that decodes
        // the XML gets the tags back. An unescaped tag would become part of the feed's own
        // structure.
        items += "    <item>\n      <title>" + XmlEscape(article.title) + "</title>\n      <link>" +
                 XmlEscape(link) + "</link>\n      <description>" + XmlEscape(description) +
                 "</description>\n      <pubDate>" + article.date +
                 "</pubDate>\n      <guid isPermaLink=\"true\">" + XmlEscape(link) +
                 "</guid>\n    </item>\n";
        ++index;
    }
    const std::string feed =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\">\n  <channel>\n"
        "    <title>VYR News - Tonvale</title>\n    <link>" +
        XmlEscape(context.site + "/news/") +
        "</link>\n    <description>News of VYR and the Lumo fan community</description>\n"
        "    <language>en</language>\n" +
        items + "  </channel>\n</rss>\n";
    output.WriteText("FEEDS/news.xml", feed);
}

// Paints a banner with an icon tile on the left and text beside it. The layout follows the canvas
// size, but the decorations are 18 to 60 pixels whatever the size. They are scattered over the
// right half first, so that the tile and the text lie on top.
void PaintPromotion(Canvas& c, const Promotion& app, Rng& rng) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const Colour colour = Colour::Hex(app.colour);
    c.LinearGradient(colour.Lighter(0.3f), colour.Hue(50).Lighter(-0.35f), 30);
    for (int i = 0; i < 14; ++i) {
        // Size, x and y are drawn in this order for each shape; changing the order or the number
        // of draws changes the picture a seed gives.
        const float s = rng.Realf(18, 60);
        const float x = rng.Realf(w * 0.5f, w), y = rng.Realf(0, h);
        switch (i % 3) {
            case 0:
                c.RoundedRect(x - s / 2, y - s / 2, s, s, s * 0.2f, Colour{1, 1, 1, 0.25f});
                break;
            case 1:
                c.Circle(x, y, s * 0.5f, Colour{1, 1, 1, 0.2f});
                break;
            default:
                shapes::Star(c, x, y, s, Colour{1, 1, 1, 0.3f});
                break;
        }
    }
    // On the 640 x 320 banner the tile is 192 pixels square, from x = 38.4 to 230.4. The star is
    // centred in it at x = 134.4, and the text starts at 262.4, 32 pixels past its edge.
    c.RoundedRect(w * 0.06f, h * 0.2f, h * 0.6f, h * 0.6f, h * 0.14f, Colour{1, 1, 1, 0.95f});
    shapes::Star(c, w * 0.06f + h * 0.3f, h * 0.5f, h * 0.4f, colour);
    TextPainter::Draw(c, app.title, w * 0.06f + h * 0.7f, h * 0.28f,
                      {static_cast<int>(h * 0.16f), Colour{1, 1, 1, 1}, true,
                       TextStyle::Align::Left, w * 0.55f, Colour{0, 0, 0, 0.4f}, 3});
    TextPainter::Draw(
        c, "Play free now", w * 0.06f + h * 0.7f, h * 0.52f,
        {static_cast<int>(h * 0.09f), Colour{1, 1, 1, 0.9f}, false, TextStyle::Align::Left});
}

// Follows the same course as MakeNews: a picture for each app, then its entry, with the list
// written at the end.
void MakePromotion(const JobContext& context, JobOutput& output) {
    std::string json = "[\n";
    int index = 0;
    for (const Promotion& app : kPromotions) {
        const std::string picture = "FEEDS/promo_" + std::to_string(index) + ".jpg";
        Canvas canvas(640, 320);
        Rng rng = Rng::For(context.seed, "promotion", static_cast<uint64_t>(index));
        PaintPromotion(canvas, app, rng);
        SaveJpg(canvas, output, picture);
        const std::string store = "https://apps.tonvale.example/";
        // The comma goes in front of every entry but the first (index 0), because JSON allows none
        // after the last.
        json += std::string(index ? ",\n" : "") + "  {\"AdCode\": " + JsonString(app.code) +
                ", \"ImageLink\": " + JsonString(context.contentUrl + "/" + picture) +
                ", \"Android\": " + JsonString(store + "android/" + app.slug) +
                ", \"iOS\": " + JsonString(store + "ios/" + app.slug) + "}";
        ++index;
    }
    output.WriteText("FEEDS/promotion.json", json + "\n]\n");
}

}  // namespace

// Only registers the work; painting happens when the jobs run. The two jobs write different files
// and share no changing data, so neither has to wait for the other. They take the tables from the
// context, which leaves the first parameter unused.
void AddFeedJobs(const ContentTables&, JobList& jobs) {
    jobs.push_back({"feeds", 0, 4.0, MakeNews});
    jobs.push_back({"feeds", 1, 2.0, MakePromotion});
}

}  // namespace makecontent
