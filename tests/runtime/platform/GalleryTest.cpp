/*
 * Exercises saving pictures to disk as JPEG files: name cleaning, choice of folder, and the
 * surface, encoded-bytes and texture routes into the gallery. The two name tests call static
 * functions and need no engine, while the others go through a fixture that points a gallery at a
 * temporary folder. Each save there passes through Run, which starts it, steps the engine one
 * frame and hands back the error text. Pictures are then read back from disk and judged by colour,
 * with wide margins because JPEG is lossy.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "PlatformFixture.h"
#include "runtime/platform/DesktopGallery.h"
#include "runtime/render/Renderer.h"

using namespace rt;
namespace fs = std::filesystem;

namespace {
SDL_Surface* Filled(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    // The caller owns the surface and frees it. Alpha is filled as 255, so the picture is opaque.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    return s;
}
std::vector<std::uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
bool IsJpegFile(const fs::path& p) {
    auto b = ReadAll(p);
    // The size test comes first so that an empty or missing file, which reads as no bytes, yields
    // false instead of an out-of-range access.
    return b.size() > 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}
// Colour at (x, y) of a picture file.
SDL_Color PixelAt(const fs::path& p, int x, int y) {
    // A file that cannot be loaded gives transparent black, which fails the "greater than" colour
    // checks.
    SDL_Color c{0, 0, 0, 0};
    SDL_Surface* s = IMG_Load(p.string().c_str());
    if (!s) return c;
    SDL_Surface* a = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // The pitch is in bytes and may include padding, so it is divided by the 4 bytes of a pixel to
    // step between rows. Converting to ARGB8888 first is what makes that 4 hold for every file
    // format.
    Uint32 v = static_cast<Uint32*>(a->pixels)[y * (a->pitch / 4) + x];
    SDL_GetRGBA(v, a->format, &c.r, &c.g, &c.b, &c.a);
    SDL_FreeSurface(a);
    SDL_FreeSurface(s);
    return c;
}
}  // namespace

class GalleryTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        gallery = std::make_unique<DesktopGallery>(pictures.Path());
    }
    // Saves through `save` and returns the completion's error text once delivered.
    template <class Save>
    std::optional<std::string> Run(Save save) {
        // Three outcomes stay distinct: no value means the completion did not arrive within the
        // frame, an empty string means success, and other text is the error. The callback writes
        // to this local by reference, so it has to run before Run returns.
        std::optional<std::string> result;
        save([&](const std::string& e) { result = e; });
        EXPECT_FALSE(result) << "delivered inside the call";
        Frames(1);
        return result;
    }
    TempDir pictures;
    std::unique_ptr<DesktopGallery> gallery;
};

TEST(GalleryNames, FileNamesAreSanitised) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Runs of unsuitable bytes become one underscore, and leading or trailing leftovers are
    // trimmed: "Lê Ánh" gives "L_nh" because ê, the space and Á form a single run. Only a JPEG
    // extension is dropped, so "photo.png" stays whole, and a name with nothing left becomes
    // "picture".
    const Case cases[] = {
        {"../../evil name?.jpg", "evil_name"},
        {"VYR Mission Reward 4711", "VYR_Mission_Reward_4711"},
        {"VYR Jigsaw 12.JPEG", "VYR_Jigsaw_12"},
        {".hidden", "hidden"},
        {"a/b\\c", "a_b_c"},
        {"x..y", "x.y"},
        {"...", "picture"},
        {"", "picture"},
        {"--rm -rf", "rm_-rf"},
        {"photo.png", "photo.png"},
        {"VYR Lê Ánh", "VYR_L_nh"},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopGallery::SafeBaseName(c.in), c.out) << c.in;
    // 500 letters are cut to 100.
    EXPECT_EQ(DesktopGallery::SafeBaseName(std::string(500, 'a')).size(), 100u);
}

TEST(GalleryNames, PicturesFolderFollowsTheEnvironment) {
    EXPECT_EQ(DesktopGallery::DefaultPicturesFolder("/media/pics", "/home/fan"), "/media/pics");
    // A relative folder is ignored just like an unset one, and the home folder's Pictures is used.
    // With neither available the result is empty.
    EXPECT_EQ(DesktopGallery::DefaultPicturesFolder("relative", "/home/fan"), "/home/fan/Pictures");
    EXPECT_EQ(DesktopGallery::DefaultPicturesFolder(nullptr, "/home/fan"), "/home/fan/Pictures");
    EXPECT_EQ(DesktopGallery::DefaultPicturesFolder(nullptr, nullptr), "");
}

TEST_F(GalleryTest, SavesIntoTheVyrFolderUnderASafeNameAndNeverOverwrites) {
    SDL_Surface* red = Filled(40, 30, 220, 20, 20);
    SDL_Surface* blue = Filled(40, 30, 20, 20, 220);
    auto first = Run([&](auto done) { gallery->SaveSurface(red, "../../evil name?.jpg", done); });
    // The same requested name again, with another colour, so the files can be told apart
    // afterwards.
    auto second = Run([&](auto done) { gallery->SaveSurface(blue, "../../evil name?.jpg", done); });
    SDL_FreeSurface(red);
    SDL_FreeSurface(blue);
    ASSERT_EQ(first, std::string()) << *first;
    ASSERT_EQ(second, std::string()) << *second;

    fs::path dir = fs::path(pictures.Path()) / "VYR";
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory order is unspecified, hence the sort. '-' sorts before '.', which puts
    // "evil_name-2.jpg" first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"evil_name-2.jpg", "evil_name.jpg"}));
    EXPECT_EQ(gallery->LastSaved(), (dir / "evil_name-2.jpg").string());
    // Nothing escaped the pictures folder.
    size_t everything = 0;
    for (auto& e : fs::recursive_directory_iterator(pictures.Path()))
        everything += !e.is_directory();
    EXPECT_EQ(everything, 2u);

    EXPECT_TRUE(IsJpegFile(dir / "evil_name.jpg"));
    // The plain name must still hold the red picture and the numbered one the blue. 220 was
    // painted and anything above 180 is accepted, to allow for JPEG loss.
    EXPECT_GT(PixelAt(dir / "evil_name.jpg", 20, 15).r, 180);
    EXPECT_GT(PixelAt(dir / "evil_name-2.jpg", 20, 15).b, 180);
}

TEST_F(GalleryTest, EncodedPicturesAreKeptOrReencodedAndGarbageIsRefused) {
    // Source files live outside the pictures folder, so they cannot be mistaken for saved ones.
    TempDir scratch;
    SDL_Surface* green = Filled(16, 16, 20, 200, 20);
    fs::path png = fs::path(scratch.Path()) / "in.png", jpg = fs::path(scratch.Path()) / "in.jpg";
    ASSERT_EQ(IMG_SavePNG(green, png.string().c_str()), 0);
    ASSERT_EQ(IMG_SaveJPG(green, jpg.string().c_str(), 70), 0);
    SDL_FreeSurface(green);
    auto jpegBytes = ReadAll(jpg), pngBytes = ReadAll(png);

    EXPECT_EQ(Run([&](auto done) { gallery->SaveEncoded(jpegBytes, "kept", done); }), "");
    fs::path dir = fs::path(pictures.Path()) / "VYR";
    // Comparing whole files shows that the bytes were not decoded and encoded again, which a
    // colour check could not tell.
    EXPECT_EQ(ReadAll(dir / "kept.jpg"), jpegBytes) << "a JPEG is stored as it came";

    EXPECT_EQ(Run([&](auto done) { gallery->SaveEncoded(pngBytes, "from png", done); }), "");
    EXPECT_TRUE(IsJpegFile(dir / "from_png.jpg"));
    EXPECT_GT(PixelAt(dir / "from_png.jpg", 8, 8).g, 160);

    std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'g'};
    auto err = Run([&](auto done) { gallery->SaveEncoded(garbage, "bad", done); });
    ASSERT_TRUE(err);
    EXPECT_FALSE(err->empty());
    EXPECT_FALSE(fs::exists(dir / "bad.jpg"));
    EXPECT_NE(Run([&](auto done) { gallery->SaveSurface(nullptr, "none", done); }), "");
}

TEST_F(GalleryTest, UnwritableFolderReportsTheReason) {
    // A regular file stands where the folder should be, so no directory can be created beneath it,
    // whatever rights the test runs with.
    fs::path file = fs::path(pictures.Path()) / "not-a-folder";
    std::ofstream(file) << "x";
    DesktopGallery blocked(file.string());
    SDL_Surface* s = Filled(8, 8, 1, 2, 3);
    auto err = Run([&](auto done) { blocked.SaveSurface(s, "p", done); });
    SDL_FreeSurface(s);
    ASSERT_TRUE(err);
    EXPECT_NE(err->find("cannot create"), std::string::npos) << *err;
}

TEST_F(GalleryTest, TextureIsReadBackFromTheRenderer) {
    // SetUp started an engine without rasterising, but this test needs real pixels to read back.
    // The gallery is then rebuilt on the new engine.
    StartEngine(450, 800, true);
    gallery = std::make_unique<DesktopGallery>(pictures.Path());
    // Larger than the screen both ways, so the read-back goes tile by tile.
    const int W = 1000, H = 900;
    SDL_Surface* s = Filled(W, H, 230, 30, 30);
    // The lower-right quarter, from (500, 450) on, is blue and the rest red. A picture flipped
    // either way would put the blue elsewhere.
    SDL_Rect quarter{W / 2, H / 2, W / 2, H / 2};
    SDL_FillRect(s, &quarter, SDL_MapRGBA(s->format, 30, 30, 230, 255));
    auto tex = engine->GetRenderer()->FromSurface(s);
    SDL_FreeSurface(s);
    ASSERT_TRUE(tex);
    EXPECT_EQ(Run([&](auto done) { gallery->SaveTexture(*tex, "texture", done); }), "");
    fs::path saved = fs::path(pictures.Path()) / "VYR" / "texture.jpg";
    SDL_Surface* back = IMG_Load(saved.string().c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, W);
    EXPECT_EQ(back->h, H);
    SDL_FreeSurface(back);
    // Points on both sides of the colour seam, 20 pixels clear of it so that JPEG blur does not
    // matter, and points beyond the 450 x 800 screen. Misplaced or mirrored tiles would change at
    // least one of them.
    for (auto [x, y, red] :
         {std::tuple{100, 100, true}, std::tuple{480, 430, true}, std::tuple{520, 470, false},
          std::tuple{990, 890, false}, std::tuple{990, 100, true}, std::tuple{100, 890, true}}) {
        SDL_Color c = PixelAt(saved, x, y);
        EXPECT_EQ(c.r > 180 && c.b < 80, red) << x << "," << y;
        EXPECT_EQ(c.b > 180 && c.r < 80, !red) << x << "," << y;
    }
}
