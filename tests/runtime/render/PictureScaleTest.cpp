// Pictures shrunk to their drawn size: the size chosen for a box, and pixels that are the
// average of what they cover without the dark fringe that averaging unpremultiplied colour
// with a transparent surround gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/render/PictureScale.h"

namespace {

SDL_Surface* Surface(int w, int h, const std::vector<Uint32>& argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                argb[size_t(y * w + x)];
    return s;
}

Uint32 At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

int Channel(Uint32 p, int shift) {
    return int((p >> shift) & 0xFF);
}

}  // namespace

TEST(PictureScale, TheBoxSetsTheSizeOnlyWhenItSavesHalfThePixels) {
    struct Case {
        int w, h, boxW, boxH, wantW, wantH;
    };
    const Case cases[] = {
        {256, 256, 118, 118, 118, 118},  // a game icon on its card
        {768, 384, 120, 120, 120, 60},   // a wide logo in a square box: aspect kept
        {128, 128, 118, 118, 128, 128},  // nearly the box: kept whole
        {100, 100, 400, 400, 100, 100},  // never enlarged
        {256, 256, 0, 118, 256, 256},    // no box
        {3000, 10, 30, 30, 30, 1},       // never under one pixel
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        rt::FitSize(c.w, c.h, c.boxW, c.boxH, w, h);
        EXPECT_EQ(w, c.wantW) << c.w << "x" << c.h << " in " << c.boxW << "x" << c.boxH;
        EXPECT_EQ(h, c.wantH) << c.w << "x" << c.h << " in " << c.boxW << "x" << c.boxH;
    }
}

TEST(PictureScale, APixelIsTheAverageOfWhatItCovers) {
    // 4 x 2 to 2 x 1: each target pixel averages a 2 x 2 block.
    SDL_Surface* s = Surface(4, 2,
                             {0xFF000000, 0xFF0000FF, 0xFFFFFFFF, 0xFFFFFFFF,  //
                              0xFF000000, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000});
    SDL_Surface* out = rt::ShrinkSurface(s, 2, 1);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(At(out, 0, 0), 0xFF000080u);       // half blue
    EXPECT_EQ(Channel(At(out, 1, 0), 16), 191);  // three quarters white
    SDL_FreeSurface(out);

    // A 3-pixel row to 2: the middle pixel is shared half and half, nothing is lost.
    SDL_FreeSurface(s);
    s = Surface(3, 1, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF});
    out = rt::ShrinkSurface(s, 2, 1);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Channel(At(out, 0, 0), 16), 170);  // 2/3 red + 1/3 green
    EXPECT_EQ(Channel(At(out, 0, 0), 8), 85);
    EXPECT_EQ(Channel(At(out, 1, 0), 0), 170);
    SDL_FreeSurface(out);
    SDL_FreeSurface(s);
}

TEST(PictureScale, TransparentSurroundsDoNotDarkenAnEdge) {
    // Opaque red beside fully transparent black: half covered, still red.
    SDL_Surface* s = Surface(2, 1, {0xFFFF0000, 0x00000000});
    SDL_Surface* out = rt::ShrinkSurface(s, 1, 1);
    ASSERT_NE(out, nullptr);
    EXPECT_NEAR(Channel(At(out, 0, 0), 24), 128, 1);
    EXPECT_EQ(Channel(At(out, 0, 0), 16), 255);
    EXPECT_EQ(Channel(At(out, 0, 0), 8), 0);
    SDL_FreeSurface(out);
    // Asked to grow: refused.
    EXPECT_EQ(rt::ShrinkSurface(s, 4, 1), nullptr);
    SDL_FreeSurface(s);
}
