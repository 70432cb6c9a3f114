// The media the build generated into the content root: the manifest, the songs and sounds
// (decoded with libsndfile), the pictures (loaded with SDL_image) and the two feeds.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>

#include "tests/content/ContentFiles.h"

namespace content_test {
namespace {

// Reads the finished build output and measures it. Audio files pass through Decode into an Audio,
// whose samples feed Rms for loudness and Portrait with Distance for likeness. Images pass through
// Load into a Picture with size, brightness spread and mean colour. The feed tests parse XML and
// JSON and turn file URLs into paths with LocalPath. The tests change nothing on disk, but the
// content root must be filled before they run.
std::vector<std::string> Manifest() {
    return ReadLines(GeneratedDir() / "content_manifest.txt");
}

// Pads with zeros to three digits, so 7 becomes "007" and 266 stays "266", as the reward picture
// names need.
std::string Number3(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

// Result of one Decode call. frames is the length of the whole file, while samples may cover just
// its beginning, so Seconds() gives the full duration even after a partial decode.
struct Audio {
    int sampleRate = 0;
    int format = 0;
    sf_count_t frames = 0;
    std::vector<float> samples;  // first channel
    double Seconds() const { return sampleRate ? static_cast<double>(frames) / sampleRate : 0; }
};

// Decodes the file, or its first `seconds`; frames read must match the frames asked for.
bool Decode(const std::filesystem::path& file, Audio& audio, double seconds = 1e9) {
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.string().c_str(), SFM_READ, &info);
    if (!sf) return false;
    // The default of 1e9 seconds is longer than any real file, so the minimum picks info.frames.
    // Asking for 27 seconds at 44100 Hz gives 1190700 frames, if the file has that many.
    const sf_count_t wanted =
        std::min<sf_count_t>(info.frames, static_cast<sf_count_t>(seconds * info.samplerate));
    std::vector<float> interleaved(static_cast<size_t>(wanted) *
                                   static_cast<size_t>(info.channels));
    const sf_count_t read = sf_readf_float(sf, interleaved.data(), wanted);
    sf_close(sf);
    audio.sampleRate = info.samplerate;
    audio.format = info.format;
    audio.frames = info.frames;
    audio.samples.clear();
    for (size_t i = 0; i < interleaved.size(); i += static_cast<size_t>(info.channels))
        audio.samples.push_back(interleaved[i]);
    // A short read or an empty file counts as failure, though audio has been filled in by then, so
    // callers must check the result before using the samples.
    return read == wanted && wanted > 0;
}

// Root mean square: samples 0.3 and -0.3 give sqrt(0.18 / 2) = 0.3. An empty vector yields 0,
// which then fails the loudness checks.
double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (const float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(GeneratedContent, ManifestListsExistingFilesOnceInOrder) {
    const auto files = Manifest();
    ASSERT_FALSE(files.empty()) << "no manifest in " << GeneratedDir();
    EXPECT_TRUE(std::is_sorted(files.begin(), files.end()));
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()).size(), files.size());
    for (const auto& file : files) {
        const auto path = GeneratedDir() / file;
        // is_regular_file comes first because file_size throws on a missing path; short-circuiting
        // turns that into a plain failure that names the file.
        EXPECT_TRUE(std::filesystem::is_regular_file(path) && std::filesystem::file_size(path) > 0)
            << file;
    }
}

// Works in one direction: each expected name must be listed, while extra manifest entries pass. A
// file the app newly loads is covered only once its name is added here.
TEST(GeneratedContent, ManifestHoldsEveryNameTheAppLoads) {
    const auto listed = Manifest();
    const std::set<std::string> files(listed.begin(), listed.end());
    std::vector<std::string> expected = {"FEEDS/news.xml",
                                         "FEEDS/promotion.json",
                                         "PICTURES/Logo.png",
                                         "PICTURES/LogoHalf_Left.png",
                                         "PICTURES/LogoHalf_Right.png",
                                         "PICTURES/Star.png",
                                         "PICTURES/Heart.png",
                                         "PICTURES/Coin.png"};
    for (int i = 0; i < 113; ++i) expected.push_back("SONGS/m" + std::to_string(i) + ".ogg");
    for (const char* s : {"Completion", "Correct", "Error", "Tap", "Wrong1", "Wrong2", "Applause",
                          "Explosion", "UnlockRight", "UnlockWrong", "UnlockPassed"}) {
        expected.push_back(std::string("SOUNDS/") + s + ".wav");
    }
    for (int i = 0; i < 7; ++i) expected.push_back("PICTURES/Avatar_" + std::to_string(i) + ".png");
    // Icons are named by type and index, so the last one is GameIcon_3_2.png. The sum, 27, is the
    // icon count the picture-size test expects.
    const int gamesPerType[] = {10, 7, 7, 3};
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < gamesPerType[t]; ++i) {
            expected.push_back("PICTURES/GameIcon_" + std::to_string(t) + "_" + std::to_string(i) +
                               ".png");
        }
    }
    for (const char* tab : {"Missions", "Action", "Art", "Puzzle", "Multi", "Fan", "Voting",
                            "Gallery", "Webtoon", "Horoscope"}) {
        expected.push_back(std::string("PICTURES/TabIcon_") + tab + ".png");
    }
    for (int i = 0; i < 3; ++i)
        expected.push_back("PICTURES/WebtoonLogo_" + std::to_string(i) + ".png");
    // The action games' scenery and pieces.
    for (const char* art :
         {"ZicZag/Backdrop", "ZicZag/Block", "Lane/Road", "Lane/Obstacle", "Fly/Backdrop",
          "Fly/Turret", "Fly/Missile", "Fly/Arrow", "Planet/Backdrop", "Planet/Planet",
          "Planet/Pointer", "Planet/Skull", "Duet/Backdrop", "Duet/Bar", "Duet/Speaker",
          "Drop/Backdrop", "Drop/Pad", "UpDown/Backdrop", "UpDown/Monster"})
        expected.push_back(std::string("ACTION/") + art + ".png");
    for (int i = 0; i < 267; ++i) expected.push_back("VYRGame/Reward/RW_" + Number3(i) + ".jpg");
    // The local copy of the fan site: every MV thumbnail and reward page the tables name.
    for (const auto& line : ReadLines(TablesDir() / "mv.txt")) {
        // The thumbnail is the last field of the line. Only those that begin with {SITE}/ are
        // local; substr(7) drops that marker, so {SITE}/mv/x.jpg becomes SITE/mv/x.jpg.
        const std::string thumbnail = Split(line, "_MV_").back();
        if (thumbnail.rfind("{SITE}/", 0) == 0) expected.push_back("SITE/" + thumbnail.substr(7));
    }
    for (const auto& link : ReadLines(TablesDir() / "reward_links.txt"))
        expected.push_back("SITE/" + link.substr(7));
    for (const auto& name : expected) EXPECT_TRUE(files.count(name)) << name;
}

TEST(GeneratedContent, SongsDecodeAndLast40To60Seconds) {
    for (int i = 0; i < 113; ++i) {
        const std::string name = "SONGS/m" + std::to_string(i) + ".ogg";
        SCOPED_TRACE(name);
        Audio audio;
        ASSERT_TRUE(Decode(GeneratedDir() / name, audio));
        EXPECT_EQ(audio.format & SF_FORMAT_TYPEMASK, SF_FORMAT_OGG);
        EXPECT_EQ(audio.format & SF_FORMAT_SUBMASK, SF_FORMAT_VORBIS);
        EXPECT_GE(audio.Seconds(), 40.0);
        EXPECT_LE(audio.Seconds(), 60.0);
        EXPECT_GT(Rms(audio.samples), 0.05) << "too quiet";
        float peak = 0;
        for (const float v : audio.samples) peak = std::max(peak, std::abs(v));
        EXPECT_LE(peak, 1.0f) << "clips";
        // Something is heard at once: the opening motif starts with the song.
        const std::vector<float> opening(audio.samples.begin(),
                                         audio.samples.begin() + audio.sampleRate / 2);
        EXPECT_GT(Rms(opening), 0.02);
    }
}

// A coarse portrait of a stretch of audio: how its energy falls on the twelve pitch classes
// and on five octaves, from a few short windows.
std::vector<double> Portrait(const Audio& audio, double from, double to) {
    // Slots 0 to 11 collect the pitch classes, 12 to 16 the octaves. Each note adds its power to
    // one slot of each group: note 69 goes to slot 9 (69 % 12) and slot 14 (12 + 33 / 12).
    std::vector<double> feature(17, 0.0);
    constexpr size_t window = 2048;
    constexpr int windows = 12;
    // Built on the first call and reused later. The Hann taper fades both ends of a window towards
    // zero, so the cut edges spread less energy over other notes.
    static const std::vector<double> hann = [] {
        std::vector<double> w(window);
        for (size_t n = 0; n < window; ++n)
            w[n] = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(n) / window);
        return w;
    }();
    for (int w = 0; w < windows; ++w) {
        const double t = from + (to - from) * w / windows;
        const size_t start = static_cast<size_t>(t * audio.sampleRate);
        if (start + window > audio.samples.size()) break;
        // Notes 36 to 95 make five octaves of twelve. The formula puts note 69 at 440 Hz and
        // halves or doubles every 12 notes, so note 57 gives 220 Hz.
        for (int note = 36; note < 96; ++note) {
            const double hz = 440.0 * std::pow(2.0, (note - 69) / 12.0);
            // Goertzel's algorithm: a two-term recurrence that measures the energy at one
            // frequency without a full Fourier transform.
            const double k = 2 * std::cos(2 * M_PI * hz / audio.sampleRate);
            double s1 = 0, s2 = 0;
            for (size_t n = 0; n < window; ++n) {
                const double s0 = audio.samples[start + n] * hann[n] + k * s1 - s2;
                s2 = s1;
                s1 = s0;
            }
            const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
            feature[static_cast<size_t>(note % 12)] += power;
            feature[12 + static_cast<size_t>((note - 36) / 12)] += power;
        }
    }
    double norm = 0;
    for (const double v : feature) norm += v * v;
    // Scaling to unit length removes the overall loudness, so the same music played more quietly
    // gives the same portrait. The tiny term keeps silence at all zeros instead of dividing zero
    // by zero.
    for (double& v : feature) v /= std::sqrt(norm) + 1e-12;
    return feature;
}

// Euclidean distance; b must be at least as long as a. Portraits have unit length and no negative
// parts, so results run from 0 to about 1.41.
double Distance(const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(d);
}

TEST(GeneratedContent, NoTwoSongsSoundAlike) {
    // Openings (the motif) and a stretch from the middle of every song, pairwise: a copy or a
    // near copy of another song (same key, same instruments, same line) comes out close.
    std::vector<std::vector<double>> openings, middles;
    for (int i = 0; i < 113; ++i) {
        Audio audio;
        ASSERT_TRUE(Decode(GeneratedDir() / ("SONGS/m" + std::to_string(i) + ".ogg"), audio, 27.0));
        openings.push_back(Portrait(audio, 0.0, 3.0));
        middles.push_back(Portrait(audio, 20.0, 26.0));
    }
    double closest = 1e9;
    std::pair<int, int> pair;
    for (int a = 0; a < 113; ++a) {
        for (int b = a + 1; b < 113; ++b) {
            // Taking the larger distance means a pair is close only when both stretches are close.
            // Openings 0.05 apart with middles 0.4 apart score 0.4 and pass.
            const double d =
                std::max(Distance(openings[a], openings[b]), Distance(middles[a], middles[b]));
            if (d < closest) closest = d, pair = {a, b};
        }
    }
    EXPECT_GT(closest, 0.1) << "songs " << pair.first << " and " << pair.second << " sound alike";
}

TEST(GeneratedContent, SoundsAreShortAudibleClips) {
    for (const char* s : {"Completion", "Correct", "Error", "Tap", "Wrong1", "Wrong2", "Applause",
                          "Explosion", "UnlockRight", "UnlockWrong", "UnlockPassed"}) {
        SCOPED_TRACE(s);
        Audio audio;
        ASSERT_TRUE(Decode(GeneratedDir() / (std::string("SOUNDS/") + s + ".wav"), audio));
        EXPECT_GT(audio.Seconds(), 0.03);
        EXPECT_LT(audio.Seconds(), 4.0);
        EXPECT_GT(Rms(audio.samples), 0.05);
    }
}

// Filled by Load from a sample of the mostly opaque pixels. The means add up in place, so Load
// expects a fresh Picture.
struct Picture {
    int w = 0, h = 0;
    double lumaSpread = 0;  // standard deviation of the brightness, 0..255
    double meanR = 0, meanG = 0, meanB = 0;
};

bool Load(const std::filesystem::path& file, Picture& picture) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return false;
    // RGBA32 puts the bytes in the order red, green, blue, alpha on either endianness, so p[0] to
    // p[3] mean the same for any source format. The conversion creates a second surface, hence two
    // frees.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    picture.w = rgba->w;
    picture.h = rgba->h;
    double sum = 0, sum2 = 0, weight = 0;
    for (int y = 0; y < rgba->h; y += 3) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; x += 3) {
            const uint8_t* p = row + x * 4;
            if (p[3] < 128) continue;  // transparent parts of icons
            const double luma = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
            sum += luma, sum2 += luma * luma, weight += 1;
            picture.meanR += p[0], picture.meanG += p[1], picture.meanB += p[2];
        }
    }
    SDL_FreeSurface(rgba);
    // With no opaque pixel sampled the load still succeeds: the size is valid, while spread and
    // means stay at 0.
    if (weight == 0) return true;
    // Variance is the mean of the squares minus the square of the mean. Half black and half white
    // gives 32512.5 - 16256.25 = 16256.25, a spread of 127.5. Rounding can push a flat picture
    // slightly below zero, and max keeps the root from becoming NaN.
    picture.lumaSpread = std::sqrt(std::max(0.0, sum2 / weight - (sum / weight) * (sum / weight)));
    picture.meanR /= weight, picture.meanG /= weight, picture.meanB /= weight;
    return true;
}

TEST(GeneratedContent, PicturesHaveTheirSizesAndAreNotFlat) {
    struct Kind {
        std::string prefix;
        int w, h;
        double minSpread;
    };
    // Size and least brightness spread by name prefix. No prefix begins with another, so a file
    // matches at most one kind, and files that match none are skipped. TabIcon_ has the limit 0,
    // so a flat icon passes there.
    const std::vector<Kind> kinds = {
        {"PICTURES/Avatar_", 512, 512, 20},
        {"PICTURES/GameIcon_", 256, 256, 15},
        {"PICTURES/TabIcon_", 128, 128, 0},
        {"VYRGame/Reward/RW_", 720, 960, 20},
        {"SITE/mv/", 480, 270, 20},
        {"FEEDS/news_", 480, 270, 20},
        {"FEEDS/promo_", 640, 320, 15},
        {"PICTURES/WebtoonLogo_", 512, 256, 15},
        {"VYRGame/Puzzles/", 720, 760, 15},
        {"VYRGame/NameTag/", 930, 600, 15},
        {"VYRGame/Memories/MM", 900, 675, 20},
        {"VYRGame/MVScene_2023/", 960, 540, 15},
    };
    std::map<std::string, int> counts;
    for (const auto& file : Manifest()) {
        for (const auto& kind : kinds) {
            if (file.rfind(kind.prefix, 0) != 0) continue;
            SCOPED_TRACE(file);
            Picture picture;
            ASSERT_TRUE(Load(GeneratedDir() / file, picture)) << IMG_GetError();
            EXPECT_EQ(picture.w, kind.w);
            EXPECT_EQ(picture.h, kind.h);
            EXPECT_GE(picture.lumaSpread, kind.minSpread) << "a flat picture";
            ++counts[kind.prefix];
        }
    }
    // operator[] yields 0 for a prefix that never came up, so a kind missing from the manifest
    // fails here although the loop had nothing to check. These counts must change along with the
    // generated set.
    EXPECT_EQ(counts["PICTURES/Avatar_"], 7);
    EXPECT_EQ(counts["PICTURES/GameIcon_"], 27);
    EXPECT_EQ(counts["VYRGame/Reward/RW_"], 267);
    EXPECT_EQ(counts["VYRGame/Puzzles/"], 108);
    EXPECT_EQ(counts["VYRGame/NameTag/"], 39);
    EXPECT_EQ(counts["VYRGame/Memories/MM"], 17);
    EXPECT_EQ(counts["VYRGame/MVScene_2023/"], 94);
}

TEST(GeneratedContent, MemberPicturesDifferInColour) {
    std::vector<Picture> avatars(7);
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(Load(GeneratedDir() / ("PICTURES/Avatar_" + std::to_string(i) + ".png"),
                         avatars[static_cast<size_t>(i)]));
    }
    for (size_t a = 0; a < avatars.size(); ++a) {
        for (size_t b = a + 1; b < avatars.size(); ++b) {
            // Sum of the three channel gaps: means (200, 100, 100) and (185, 110, 105) give 15 +
            // 10 + 5 = 30, just short of passing.
            const double d = std::abs(avatars[a].meanR - avatars[b].meanR) +
                             std::abs(avatars[a].meanG - avatars[b].meanG) +
                             std::abs(avatars[a].meanB - avatars[b].meanB);
            EXPECT_GT(d, 30) << "avatars " << a << " and " << b;
        }
    }
}

// file:///a%20b/c -> /a b/c
std::filesystem::path LocalPath(const std::string& url) {
    std::string path;
    const std::string rest = url.substr(std::string("file://").size());
    for (size_t i = 0; i < rest.size(); ++i) {
        // Two characters must follow the percent sign, otherwise it is copied as it stands. The
        // digits of %20 are read as hexadecimal, giving 32, a space.
        if (rest[i] == '%' && i + 2 < rest.size()) {
            path += static_cast<char>(std::stoi(rest.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

TEST(GeneratedContent, NewsFeedGivesTheBannerTitlesLinksAndThumbnails) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((GeneratedDir() / "FEEDS/news.xml").string().c_str()));
    const auto channel = doc.child("rss").child("channel");
    int items = 0;
    bool suffixed = false, long_title = false;
    for (const auto item : channel.children("item")) {
        ++items;
        const std::string title = item.child_value("title");
        SCOPED_TRACE(title);
        EXPECT_FALSE(title.empty());
        suffixed = suffixed || title.find(" - Tonvale") != std::string::npos;
        long_title = long_title || title.size() > 80;
        const std::string link = item.child_value("link");
        EXPECT_EQ(link.rfind("https://", 0), 0u) << link;
        // The banner's own reading of the description.
        const std::string description = item.child_value("description");
        const size_t src = description.find("src=");
        const size_t cls = description.find(" class=");
        ASSERT_NE(src, std::string::npos);
        ASSERT_NE(cls, std::string::npos);
        const size_t s = src + 5;
        ASSERT_GE(cls - s + 1, 11u);
        const std::string thumbnail = description.substr(s, cls - s - 1);
        ASSERT_EQ(thumbnail.rfind("file:///", 0), 0u) << thumbnail;
        EXPECT_TRUE(std::filesystem::is_regular_file(LocalPath(thumbnail))) << thumbnail;
    }
    EXPECT_GE(items, 5);
    EXPECT_TRUE(suffixed) << "no title carries the maker's suffix";
    EXPECT_TRUE(long_title) << "no title longer than a banner line";
}

TEST(GeneratedContent, PromotionListIsAnArrayOfStringObjects) {
    const auto list = nlohmann::json::parse(ReadFile(GeneratedDir() / "FEEDS/promotion.json"));
    ASSERT_TRUE(list.is_array());
    ASSERT_GE(list.size(), 3u);
    for (const auto& item : list) {
        for (const char* member : {"AdCode", "ImageLink", "Android", "iOS"}) {
            // Must come before the reads below: list is const, and operator[] on a const object
            // needs the key to exist.
            ASSERT_TRUE(item.contains(member) && item[member].is_string()) << member;
        }
        // The banner ignores addresses of 10 characters or fewer.
        for (const char* address : {"ImageLink", "Android", "iOS"})
            EXPECT_GT(item[address].get<std::string>().size(), 10u);
        EXPECT_TRUE(
            std::filesystem::is_regular_file(LocalPath(item["ImageLink"].get<std::string>())));
    }
}

}  // namespace
}  // namespace content_test
