#include "runtime/render/PictureScale.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace rt {

void FitSize(int w, int h, int boxW, int boxH, int& outW, int& outH) {
    outW = w;
    outH = h;
    if (w <= 0 || h <= 0 || boxW <= 0 || boxH <= 0) return;
    const double scale = std::min(double(boxW) / w, double(boxH) / h);
    if (scale * scale > 0.5) return;  // saves less than half the pixels
    outW = std::clamp(int(std::ceil(w * scale)), 1, w);
    outH = std::clamp(int(std::ceil(h * scale)), 1, h);
}

namespace {

// Adds the source span [from, to) (in source pixels, at most one pixel past each end) of a
// row of premultiplied pixels, weighted by how much of each pixel it covers.
void AddSpan(const float* row, double from, double to, float* out) {
    for (int x = int(from); x < int(std::ceil(to)); ++x) {
        double weight = std::min(to, double(x + 1)) - std::max(from, double(x));
        if (weight <= 0) continue;
        for (int c = 0; c < 4; ++c) out[c] += float(weight) * row[x * 4 + c];
    }
}

}  // namespace

SDL_Surface* ShrinkSurface(SDL_Surface* source, int w, int h) {
    if (!source || w <= 0 || h <= 0 || w > source->w || h > source->h) return nullptr;
    SDL_Surface* src = source->format->format == SDL_PIXELFORMAT_ARGB8888
                           ? source
                           : SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        if (src != source) SDL_FreeSurface(src);
        return nullptr;
    }
    const int sw = src->w, sh = src->h;
    const double sx = double(sw) / w, sy = double(sh) / h;
    std::vector<float> line(size_t(sw) * 4);      // one source row, premultiplied
    std::vector<float> across(size_t(w) * 4);     // that row averaged across
    std::vector<float> sum(size_t(w) * 4, 0.0f);  // the target row being gathered
    SDL_LockSurface(src);
    SDL_LockSurface(out);
    int ty = 0;
    double rowEnd = sy;
    for (int y = 0; y < sh && ty < h; ++y) {
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                         y * src->pitch);
        for (int x = 0; x < sw; ++x) {
            const Uint32 p = in[x];
            const float a = float(p >> 24) / 255.0f;
            line[size_t(x) * 4 + 0] = float((p >> 16) & 0xFF) * a;
            line[size_t(x) * 4 + 1] = float((p >> 8) & 0xFF) * a;
            line[size_t(x) * 4 + 2] = float(p & 0xFF) * a;
            line[size_t(x) * 4 + 3] = a;
        }
        std::fill(across.begin(), across.end(), 0.0f);
        for (int tx = 0; tx < w; ++tx)
            AddSpan(line.data(), tx * sx, tx + 1 == w ? double(sw) : (tx + 1) * sx,
                    &across[size_t(tx) * 4]);
        // This source row covers [y, y + 1): it may finish one target row and start the next.
        double top = y;
        while (top < y + 1 && ty < h) {
            const double end = std::min(double(y + 1), ty + 1 == h ? double(sh) : rowEnd);
            const float weight = float(end - top);
            for (size_t i = 0; i < sum.size(); ++i) sum[i] += weight * across[i];
            top = end;
            if (end < (ty + 1 == h ? double(sh) : rowEnd)) break;
            // The target row is whole: divide by the area each pixel gathered.
            auto* dst =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + ty * out->pitch);
            const float area = float(sx * sy);
            for (int tx = 0; tx < w; ++tx) {
                const float* s = &sum[size_t(tx) * 4];
                const float a = s[3] / area;
                auto channel = [&](float v) {
                    return a > 0 ? Uint32(std::clamp(std::lround(v / area / a), 0L, 255L)) : 0u;
                };
                dst[tx] = (Uint32(std::clamp(std::lround(a * 255), 0L, 255L)) << 24) |
                          (channel(s[0]) << 16) | (channel(s[1]) << 8) | channel(s[2]);
            }
            std::fill(sum.begin(), sum.end(), 0.0f);
            ++ty;
            rowEnd = (ty + 1) * sy;
        }
    }
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(src);
    if (src != source) SDL_FreeSurface(src);
    return out;
}

}  // namespace rt
