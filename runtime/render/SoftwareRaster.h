#pragma once
// Textured triangles drawn straight into a 32-bit surface, for the software renderer. The
// pixels are the ones SDL's software renderer gives for the same triangles (whole-pixel
// corners, centre sampling with the top-left rule, nearest texel, alpha blending with colour
// and alpha modulation), but each row is walked only across its span, texture coordinates are
// stepped instead of divided per pixel, and transparent texels are skipped. SDL's own path
// tests every pixel of a triangle's bounding box and divides twice per pixel.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct SDL_Surface;
struct SDL_Vertex;

namespace rt {

// A 32-bit surface with 8-bit channels (the target, or a texture's pixels).
struct RasterImage {
    uint8_t* pixels = nullptr;
    int pitch = 0, w = 0, h = 0;
    int rShift = 16, gShift = 8, bShift = 0, aShift = 24;
    bool alpha = true;  // without: reads as opaque, and writes leave the unused byte 0

    // False for a format this raster does not draw (not 32-bit with 8-bit channels).
    static bool Describe(uint32_t sdlFormat, RasterImage& out);
};

// Draws the triangles (three indices each) blended onto dst, each vertex colour modulating the
// texture as SDL does. Vertices are in pixels of dst, with uv over src. False, with nothing
// drawn, for corners too far outside the target (thousands of pixels).
// The rows one thread draws: those whose index / kRows modulo count is index (all of them
// for a count of 1), so that threads share a frame evenly and never touch the same pixel.
struct RasterBand {
    static constexpr int kRows = 8;
    int index = 0, count = 1;
};

bool RasterTriangles(const RasterImage& dst, const RasterImage& src, const SDL_Vertex* vertices,
                     const int* indices, int indexCount, RasterBand band = {});

// Threads that draw the bands of one job together, the calling thread being one of them.
class RasterThreads {
  public:
    explicit RasterThreads(int threads);
    ~RasterThreads();
    RasterThreads(const RasterThreads&) = delete;
    RasterThreads& operator=(const RasterThreads&) = delete;

    int Bands() const { return int(workers_.size()) + 1; }
    // Runs job once for every band and returns when all are done.
    void Run(const std::function<void(RasterBand)>& job);

  private:
    void Work(int index);
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(RasterBand)>* job_ = nullptr;
    uint64_t generation_ = 0;
    int pending_ = 0;
    bool stop_ = false;
};

}  // namespace rt
