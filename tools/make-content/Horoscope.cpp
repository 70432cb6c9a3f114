// The horoscope page's content: a sample daily horoscope feed (FEEDS/horoscope.xml, RSS 2.0,
// one item per sign, in English) and a white icon per sign (PICTURES/Zodiac_<n>.png, tinted by
// the app), in sign order from Aries to Pisces.

#include <stdexcept>
#include <string>

#include "tools/make-content/Canvas.h"
#include "tools/make-content/ContentTables.h"
#include "tools/make-content/Generators.h"
#include "tools/make-content/JobOutput.h"
#include "tools/make-content/Rng.h"
#include "tools/make-content/TextPainter.h"

namespace makecontent {

namespace {

// The pointers refer to string literals, so a Sign owns nothing and can be copied freely.
struct Sign {
    const char* name;
    const char* glyph;  // the sign's symbol (DejaVu Sans has the zodiac block)
    const char* element;
};

// The position in this table is the sign's number everywhere below: it picks the feed item, the
// icon's file name and the random stream of the reading. Aries is 0, so its icon is Zodiac_0.png.
// The loops over the signs use a literal 12, which has to match the number of rows.
const Sign kSigns[] = {
    {"Aries", "\u2648", "fire"},       {"Taurus", "\u2649", "earth"},
    {"Gemini", "\u264A", "air"},       {"Cancer", "\u264B", "water"},
    {"Leo", "\u264C", "fire"},         {"Virgo", "\u264D", "earth"},
    {"Libra", "\u264E", "air"},        {"Scorpio", "\u264F", "water"},
    {"Sagittarius", "\u2650", "fire"}, {"Capricorn", "\u2651", "earth"},
    {"Aquarius", "\u2652", "air"},     {"Pisces", "\u2653", "water"},
};

// Reading passes a literal 6 as the bound when it picks from this list and the three after it, so
// adding or removing a sentence means changing the matching call too.
const char* const kOpenings[] = {
    "A quiet morning gives you room to think before the day speeds up.",
    "Someone close to you has news that changes your plans for the better.",
    "Your energy is high today, so start the task you keep putting off.",
    "An old song brings back a good memory and a useful idea with it.",
    "The day rewards patience more than speed.",
    "A small surprise in the afternoon sets the tone for the whole week.",
};
const char* const kMiddles[] = {
    "Say yes to the invitation: the people you meet there will matter later.",
    "Money matters look steady, but keep an eye on small daily spending.",
    "A friend needs you to listen more than to give advice.",
    "Work goes smoothly when you share the load instead of carrying it alone.",
    "Take a walk in the evening; fresh air clears a question that has been bothering you.",
    "A creative project moves forward when you stop waiting for the perfect moment.",
};
const char* const kHearts[] = {
    "In love, an honest word tonight is worth more than a grand gesture.",
    "Friendships deepen when you share a plan for the weekend.",
    "If you are single, a shared playlist may start a conversation.",
    "A partner or close friend wants to spend more time with you; make room for it.",
    "Old misunderstandings fade when you laugh about them together.",
    "Keep your heart open, but let the other person take the next step.",
};
const char* const kClosings[] = {
    "Lucky colour: violet.",
    "Lucky number: seven.",
    "Tonight, put on your favourite album and rest.",
    "Trust your first instinct when a choice appears.",
    "Someone is proud of you, even if they have not said it yet.",
    "Keep your phone close: a message worth reading is on its way.",
};

// Works byte by byte in a single pass, so the ampersand of an inserted entity is not escaped
// again: "a<b & c" becomes "a&lt;b &amp; c". Bytes of multi-byte UTF-8 characters match none of
// the cases and pass through whole. Quotes are left alone, which suits element text but not
// attribute values.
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
            default:
                out += c;
        }
    }
    return out;
}

// The random stream depends on the run's seed and the sign alone, so the same seed gives the same
// reading whatever else has run. The four picks draw from it in sequence; adding or swapping a
// draw changes the text that follows.
std::string Reading(const JobContext& context, int sign) {
    Rng rng = Rng::For(context.seed, "horoscope", static_cast<uint64_t>(sign));
    std::string text = kOpenings[rng.Range(0, 6)];
    text += std::string(" As a ") + kSigns[sign].element + " sign, you feel it first. ";
    text += kMiddles[rng.Range(0, 6)];
    text += " ";
    text += kHearts[rng.Range(0, 6)];
    text += " ";
    text += kClosings[rng.Range(0, 6)];
    return text;
}

// Collects the twelve items in memory first, then writes the whole document in one call with the
// items placed inside the channel.
void MakeFeed(const JobContext& context, JobOutput& output) {
    std::string items;
    for (int i = 0; i < 12; ++i) {
        const std::string name = kSigns[i].name;
        // The name goes into the title unescaped because the names in kSigns hold plain letters.
        // The site comes from the job context and may hold an ampersand, so the finished link is
        // escaped as a whole.
        items += "    <item>\n      <title>" + name + " Daily Horoscope</title>\n      <link>" +
                 XmlEscape(context.site + "/horoscope/" + name + ".html") +
                 "</link>\n      <description>" + XmlEscape(Reading(context, i)) +
                 "</description>\n    </item>\n";
    }
    output.WriteText("FEEDS/horoscope.xml",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\">\n"
                     "  <channel>\n    <title>Daily Horoscope</title>\n    <link>" +
                         XmlEscape(context.site + "/horoscope/") +
                         "</link>\n    <description>Today's reading for every sign</description>\n"
                         "    <language>en</language>\n" +
                         items + "  </channel>\n</rss>\n");
}

// Both shapes are pure white and differ in opacity alone, so a tint colours them alike and the
// ring stays fainter than the glyph.
void MakeIcon(int sign, JobOutput& output) {
    constexpr int kSize = 128;
    Canvas canvas(kSize, kSize);
    canvas.Ring(kSize / 2.0f, kSize / 2.0f, 60, 5, Colour{1, 1, 1, 0.55f});
    TextPainter::Draw(canvas, kSigns[sign].glyph, kSize / 2.0f, 22,
                      {78, Colour{1, 1, 1, 1}, false, TextStyle::Align::Centre});
    const std::string name = "PICTURES/Zodiac_" + std::to_string(sign) + ".png";
    // SavePng reports failure by its return value; throwing turns that into a failed job that
    // names the picture.
    if (!canvas.SavePng(output.Prepare(name))) throw std::runtime_error("cannot save " + name);
}

}  // namespace

// The feed takes job number 0, so sign i becomes job i + 1 while its file keeps the number i:
// Pisces is job 12 and Zodiac_11.png. The lambda copies i because the loop variable is gone by the
// time a stored job runs.
void AddHoroscopeJobs(const ContentTables&, JobList& jobs) {
    jobs.push_back({"horoscope", 0, 0.5, MakeFeed});
    for (int i = 0; i < 12; ++i)
        jobs.push_back({"horoscope", i + 1, 0.3,
                        [i](const JobContext&, JobOutput& output) { MakeIcon(i, output); }});
}

}  // namespace makecontent
