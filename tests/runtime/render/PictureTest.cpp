/*
 * Runs encoded pictures through the decoder and checks what comes out: a texture with its sprites,
 * or an error. Test pictures are encoded in memory, handed to PictureDecoder, and the returned
 * task is polled while the engine steps until it completes. The synchronous DecodeNow is given the
 * same bytes, so both routes are held to the same outcome. The last test uses the plain engine
 * fixture to cover decoding without a renderer.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/Node.h"
#include "runtime/render/PictureDecoder.h"
#include "runtime/render/PictureTask.h"
#include "runtime/render/SpriteGrid.h"
#include "runtime/render/Texture.h"
#include "tests/runtime/core/EngineFixture.h"
#include "tests/runtime/render/RenderFixture.h"

using Bytes = std::vector<unsigned char>;

namespace {

// A w x h picture encoded as PNG or JPEG, the way a download delivers it.
Bytes Encoded(int w, int h, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 40, 40));
    SDL_Rect top{0, 0, w, h / 2};
    SDL_FillRect(s, &top, SDL_MapRGB(s->format, 40, 40, 200));
    // Encoded in memory: tests of this binary run side by side.
    Bytes b(size_t(w) * h * 4 + 65536);
    // The stream writes straight into b, so b must keep its size and storage until encoding ends.
    // Raw pixel size plus 64 KiB leaves room for headers: 300 x 200 gives 305,536 bytes.
    SDL_RWops* rw = SDL_RWFromMem(b.data(), int(b.size()));
    if (jpeg)
        IMG_SaveJPG_RW(s, rw, 0, 90);
    else
        IMG_SavePNG_RW(s, rw, 0);
    // The stream position is the number of bytes written, so it has to be read before the stream
    // is closed.
    b.resize(size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return b;
}

class Pictures : public RenderTest {
  protected:
    // Steps the engine until the task completes, for at most 600 frames, so a stuck decode ends in
    // a failed assertion instead of a hang. The task may come back incomplete, and callers must
    // check it. The 1 ms pauses give the decode real time, since stepping alone can run through
    // the frames faster than it finishes.
    std::shared_ptr<rt::PictureTask> Decoded(Bytes bytes) {
        auto task = rt::PictureDecoder::Decode(std::move(bytes), "photo");
        for (int i = 0; i < 600 && !task->IsCompleted(); ++i) {
            Frames(1);
            if (!task->IsCompleted()) SDL_Delay(1);
        }
        return task;
    }
};

}  // namespace

TEST_F(Pictures, DownloadedBytesBecomeATextureAndAWholeSprite) {
    for (bool jpeg : {false, true}) {
        SCOPED_TRACE(jpeg ? "jpeg" : "png");
        Bytes bytes = Encoded(300, 200, jpeg);
        ASSERT_FALSE(bytes.empty());
        // Passing bytes as an lvalue gives Decoded its own copy to move from, leaving the original
        // for DecodeNow below.
        auto task = Decoded(bytes);
        ASSERT_TRUE(task->IsCompleted());
        ASSERT_TRUE(task->IsSucceeded()) << task->Error();
        EXPECT_FALSE(task->IsFaulted());
        const auto& tex = task->Result();
        ASSERT_NE(tex, nullptr);
        EXPECT_NE(tex->Sdl(), nullptr);
        EXPECT_EQ(tex->Width(), 300);
        EXPECT_EQ(tex->Height(), 200);
        rt::Sprite whole = task->WholeSprite();
        EXPECT_EQ(whole.pixels, (rt::Rect{0, 0, 300, 200}));
        EXPECT_EQ(whole.pivot, (rt::Vec2{0.5f, 0.5f}));

        std::string error;
        auto now = rt::PictureDecoder::DecodeNow(bytes.data(), bytes.size(), &error);
        ASSERT_NE(now, nullptr) << error;
        EXPECT_EQ(now->Width(), 300);
    }
    EXPECT_EQ(rt::PictureDecoder::Of(*engine).InFlight(), 0u);
}

TEST_F(Pictures, WhatDoesNotDecodeIsAnError) {
    Bytes png = Encoded(64, 64, false);
    const std::vector<Bytes> bad = {
        {},
        Bytes{'<', 'h', 't', 'm', 'l', '>', '4', '0', '4', '<', '/', 'h', 't', 'm', 'l', '>'},
        Bytes(png.begin(), png.begin() + 40),  // a header and nothing else
    };
    for (const Bytes& b : bad) {
        // The sizes 0, 16 and 40 differ, so the trace identifies the failing input. The 40 bytes
        // hold the PNG signature and IHDR (8 + 25) plus the start of the next chunk.
        SCOPED_TRACE(b.size());
        auto task = Decoded(b);
        ASSERT_TRUE(task->IsCompleted());
        EXPECT_TRUE(task->IsFaulted());
        EXPECT_FALSE(task->IsSucceeded());
        EXPECT_EQ(task->Result(), nullptr);
        EXPECT_FALSE(task->Error().empty());
        std::string error;
        EXPECT_EQ(rt::PictureDecoder::DecodeNow(b.data(), b.size(), &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(Pictures, APhotoCutThreeByThreeGivesPiecesFromTheLowerLeft) {
    auto task = Decoded(Encoded(300, 200, true));
    ASSERT_TRUE(task->IsSucceeded()) << task->Error();
    auto pieces = rt::CutGrid(task->Result(), 3, 3);
    ASSERT_EQ(pieces.size(), 9u);
    for (const rt::Sprite& p : pieces) {
        EXPECT_EQ(p.PixelSize(), (rt::Vec2{100, 66}));  // 200 / 3 rounds down
        EXPECT_EQ(p.pivot, (rt::Vec2{0.5f, 0.5f}));
        EXPECT_EQ(p.texture, task->Result());
    }
    // Texture rows run from the top: the bottom-left piece starts 66 pixels above the bottom.
    EXPECT_EQ(pieces[0].pixels, (rt::Rect{0, 200 - 66, 100, 66}));
    // Pieces run left to right, then upwards: index 3 starts the second row, and index 8 is column
    // 2 of row 2, at y = 200 - 3 * 66 = 2.
    EXPECT_EQ(pieces[1].pixels, (rt::Rect{100, 200 - 66, 100, 66}));
    EXPECT_EQ(pieces[3].pixels, (rt::Rect{0, 200 - 132, 100, 66}));
    EXPECT_EQ(pieces[8].pixels, (rt::Rect{200, 200 - 198, 100, 66}));  // two rows unused on top
    EXPECT_TRUE(rt::CutGrid(nullptr, 3, 3).empty());
    EXPECT_EQ(rt::CutGrid(task->Result(), 6, 4).size(), 24u);
}

TEST_F(EngineTest, WithoutARendererAPictureStillDecodesToItsSize) {
    Bytes bytes = Encoded(120, 80, false);
    auto task = rt::PictureDecoder::Decode(bytes);
    for (int i = 0; i < 600 && !task->IsCompleted(); ++i) {
        Frames(1);
        SDL_Delay(1);
    }
    ASSERT_TRUE(task->IsSucceeded()) << task->Error();
    EXPECT_EQ(task->Result()->Width(), 120);
    EXPECT_EQ(task->Result()->Height(), 80);
    // A task nobody waits for any more is let go.
    rt::PictureDecoder::Decode(bytes);
    // The returned task was dropped at once, so the decoder's own count is the one thing left to
    // wait on.
    for (int i = 0; i < 600 && rt::PictureDecoder::Of(*engine).InFlight() > 0; ++i) {
        Frames(1);
        SDL_Delay(1);
    }
    EXPECT_EQ(rt::PictureDecoder::Of(*engine).InFlight(), 0u);
}
