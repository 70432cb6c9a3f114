// Decoding pictures from outside: only the app's formats, sizes checked before decoding,
// downscaling while decoding, and the encodings of cameras, editors and content networks
// (made with ImageMagick at test time) showing like the plain photo.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/render/PictureFile.h"
#include "tests/runtime/storage/TempDir.h"

namespace {

using Bytes = std::vector<unsigned char>;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface Decode(const Bytes& bytes, std::string& error, rt::PictureLimits limits = {}) {
    return Surface(rt::DecodePictureSurface(bytes.data(), bytes.size(), limits, error));
}

Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t Pixel(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(s->pixels) +
                                                  std::size_t(y) * s->pitch)[x];
}

// The mean difference per colour channel, 0 to 255; a large figure when the sizes differ.
double MeanDifference(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return 1000;
    double sum = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            std::uint32_t p = Pixel(a, x, y), q = Pixel(b, x, y);
            for (int shift : {0, 8, 16})
                sum += std::abs(int((p >> shift) & 255) - int((q >> shift) & 255));
        }
    }
    return sum / (3.0 * a->w * a->h);
}

// A photo that shows which way is up and whether the colours are right: four coloured
// quarters over a soft gradient, wider than tall.
Surface PlainPhoto() {
    const int w = 96, h = 64;
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    const std::uint32_t quarters[4] = {0xffd23c3c, 0xff3cb45a, 0xff3c50d2, 0xffe6c832};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t c = quarters[(y >= h / 2) * 2 + (x >= w / 2)];
            int shade = (x + y) / 8;
            auto ch = [&](int shift) { return std::min(255, int((c >> shift) & 255) + shade); };
            reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(s->pixels) +
                                             std::size_t(y) * s->pitch)[x] =
                0xff000000u | (ch(16) << 16) | (ch(8) << 8) | ch(0);
        }
    }
    return s;
}

bool HaveImageMagick() {
    return std::system("convert -version > /dev/null 2>&1") == 0;
}

bool Convert(const std::string& args) {
    return std::system(("convert " + args + " > /dev/null 2>&1").c_str()) == 0;
}

// An EXIF block with one orientation entry, put right after the JPEG's start marker, as a
// camera writes it.
Bytes WithOrientation(const Bytes& jpeg, int orientation) {
    const unsigned char tiff[] = {'M',  'M',
                                  0,    42,
                                  0,    0,
                                  0,    8,  // big-endian, IFD at 8
                                  0,    1,  // one entry
                                  0x01, 0x12,
                                  0,    3,
                                  0,    0,
                                  0,    1,  // orientation, SHORT, 1
                                  0,    static_cast<unsigned char>(orientation),
                                  0,    0,
                                  0,    0,
                                  0,    0};  // no next IFD
    Bytes app1 = {0xff, 0xe1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    app1.insert(app1.end(), std::begin(tiff), std::end(tiff));
    std::size_t length = app1.size() - 2;
    app1[2] = static_cast<unsigned char>(length >> 8);
    app1[3] = static_cast<unsigned char>(length & 255);
    Bytes out = app1;
    out.insert(out.begin(), {0xff, 0xd8});
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

}  // namespace

TEST(PictureFile, RealWorldEncodingsShowLikeThePlainPhoto) {
    if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    TempDir dir("vyr-pictures");
    const std::string plainPath = dir / "plain.png";
    Surface plain = PlainPhoto();
    ASSERT_EQ(IMG_SavePNG(plain.get(), plainPath.c_str()), 0);
    ASSERT_TRUE(Convert(plainPath + " -colorspace Gray " + (dir / "gray-ref.png")));
    std::string error;
    Bytes grayRefBytes = ReadAll(dir / "gray-ref.png");
    Surface grayRef = Decode(grayRefBytes, error);
    ASSERT_TRUE(grayRef) << error;

    struct Variant {
        std::string file;
        std::string args;  // what the producer does to the plain photo
        double tolerance;
        bool gray = false;
    };
    const Variant variants[] = {
        {"baseline.jpg", "-quality 95", 6},
        {"progressive.jpg", "-quality 95 -interlace Plane", 6},
        {"full-chroma.jpg", "-quality 95 -sampling-factor 4:4:4", 6},
        {"cmyk.jpg", "-colorspace CMYK -quality 95", 10},
        {"gray.jpg", "-colorspace Gray -quality 95", 6, true},
        {"16-bit.png", "-depth 16 PNG48:", 1},
        {"palette.png", "-colors 256 PNG8:", 12},
        {"gray.png", "-colorspace Gray PNG8:", 2, true},
        {"interlaced.png", "-interlace PNG", 1},
        {"lossy.webp", "-quality 95", 8},
        {"lossless.webp", "-define webp:lossless=true", 1},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.file);
        const std::string out = dir / v.file;
        std::string args = v.args;
        std::string target = out;
        if (!args.empty() && args.back() == ':') {  // an output prefix such as PNG48:
            std::size_t space = args.rfind(' ');
            std::string prefix = space == std::string::npos ? args : args.substr(space + 1);
            args = space == std::string::npos ? "" : args.substr(0, space);
            target = prefix + out;
        }
        ASSERT_TRUE(Convert(plainPath + " " + args + " " + target));
        Bytes bytes = ReadAll(out);
        Surface decoded = Decode(bytes, error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_LE(MeanDifference(decoded.get(), v.gray ? grayRef.get() : plain.get()), v.tolerance);
    }

    // Phone cameras store the sensor's rows and an orientation to show them by.
    const std::pair<int, const char*> orientations[] = {
        {2, "-flop"},       {3, "-rotate 180"}, {4, "-flip"},      {5, "-transpose"},
        {6, "-rotate -90"}, {7, "-transverse"}, {8, "-rotate 90"},
    };
    for (const auto& [orientation, undo] : orientations) {
        SCOPED_TRACE("orientation " + std::to_string(orientation));
        const std::string stored = dir / ("stored-" + std::to_string(orientation) + ".jpg");
        ASSERT_TRUE(Convert(plainPath + " " + undo + " -quality 95 " + stored));
        Bytes bytes = WithOrientation(ReadAll(stored), orientation);
        EXPECT_EQ(rt::JpegOrientation(bytes.data(), bytes.size()), orientation);
        Surface decoded = Decode(bytes, error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_LE(MeanDifference(decoded.get(), plain.get()), 6);
    }
}

TEST(PictureFile, LargePhotosAreScaledDownWhileDecodingToTheirBox) {
    if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    TempDir dir("vyr-pictures");
    const std::string big = dir / "big.jpg";
    const std::string tall = dir / "tall.png";
    ASSERT_TRUE(Convert("-size 4000x3000 gradient:red-blue -quality 80 " + big));
    ASSERT_TRUE(Convert("-size 300x5000 gradient:green-white " + tall));
    std::string error;
    Surface s = Decode(ReadAll(big), error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->w, 1440);
    EXPECT_EQ(s->h, 1080);
    // Turned upright first: a sideways camera photo fits the box as it is shown.
    Bytes sideways = WithOrientation(ReadAll(big), 6);
    s = Decode(sideways, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->w, 1440);
    EXPECT_EQ(s->h, 1920);
    s = Decode(ReadAll(tall), error, {.maxWidth = 200, .maxHeight = 2000});
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->w, 120);
    EXPECT_EQ(s->h, 2000);
}

TEST(PictureFile, OnlyTheAppsFormatsAndSanePixelCountsAreDecoded) {
    // A PNG header that claims 20000 x 20000 pixels: refused from the header alone.
    Bytes huge = {0x89, 'P',  'N',  'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
                  0,    0x4e, 0x20, 0,   0,    0x4e, 0x20, 8,    2, 0, 0, 0,  0,   0,   0,   0};
    std::string error;
    EXPECT_FALSE(Decode(huge, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;

    // Formats the app never uses are refused even though the library could read them.
    Surface small = PlainPhoto();
    Bytes bmp(64 * 1024);
    SDL_RWops* rw = SDL_RWFromMem(bmp.data(), int(bmp.size()));
    ASSERT_EQ(SDL_SaveBMP_RW(small.get(), rw, 0), 0);
    bmp.resize(std::size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='100000' height='100000'></svg>";
    for (const Bytes& other :
         {bmp, Bytes(svg.begin(), svg.end()), Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}}) {
        EXPECT_FALSE(Decode(other, error));
        EXPECT_NE(error.find("format"), std::string::npos) << error;
    }

    // Cut short or empty.
    EXPECT_FALSE(Decode(Bytes{0xff, 0xd8, 0xff}, error));
    EXPECT_FALSE(Decode(Bytes{}, error));
}

TEST(PictureFile, APngWhoseChunksDoNotFitIsRefusedBeforeItIsRead) {
    TempDir dir("vyr-pictures");
    const std::string path = dir / "plain.png";
    Surface plain = PlainPhoto();
    ASSERT_EQ(IMG_SavePNG(plain.get(), path.c_str()), 0);
    const Bytes whole = ReadAll(path);
    std::string error;
    ASSERT_TRUE(Decode(whole, error)) << error;
    // The first chunk after the header (IHDR: 8 + 25 bytes) claims more bytes than there are.
    Bytes past = whole;
    past[33] = 0x00, past[34] = 0x7f, past[35] = 0xff, past[36] = 0xff;
    Bytes cut(whole.begin(), whole.begin() + long(whole.size() / 2));
    Bytes noEnd(whole.begin(), whole.end() - 12);  // without its IEND chunk
    for (const Bytes* damaged : {&past, &cut, &noEnd}) {
        EXPECT_FALSE(Decode(*damaged, error));
        EXPECT_NE(error.find("PNG"), std::string::npos) << error;
    }
}
