#include "runtime/render/SoftwareRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rt {

bool RasterImage::Describe(uint32_t sdlFormat, RasterImage& out) {
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (!SDL_PixelFormatEnumToMasks(sdlFormat, &bpp, &r, &g, &b, &a) || bpp != 32) return false;
    auto shiftOf = [](Uint32 mask, int& shift) {
        for (int s = 0; s <= 24; s += 8)
            if (mask == (0xFFu << s)) {
                shift = s;
                return true;
            }
        return false;
    };
    if (!shiftOf(r, out.rShift) || !shiftOf(g, out.gShift) || !shiftOf(b, out.bShift)) return false;
    out.alpha = a != 0;
    return !out.alpha || shiftOf(a, out.aShift);
}

namespace {

// Positions in half pixels, so that a pixel's centre is a whole point (2x + 1, 2y + 1).
struct Point {
    int x, y;
};

int Cross(Point a, Point b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Whether the edge a -> b is a top or a left edge, whose pixels the triangle owns.
bool TopLeft(Point a, Point b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// A texel coordinate along a row: floor(n / area) kept as a quotient and a remainder, and
// stepped by a constant numerator step without dividing again (32 bits suffice for corners
// within kMaxCoordinate).
struct Walk {
    int q, r, dq, dr;
    void Step(int area) {
        q += dq;
        r += dr;
        if (r >= area) {
            r -= area;
            q += 1;
        }
    }
};

// Corners further out than this (pixels) are left to SDL: the edge functions would overflow.
constexpr float kMaxCoordinate = 4096;

struct Modulation {
    uint32_t r, g, b, a;
    bool color, alpha;
};

// One texel blended onto one target pixel, as SDL's software blit does it (modulate, then
// premultiply, then dst = src + (255 - srcA) dst / 255, alpha likewise).
uint32_t Blend(uint32_t sp, uint32_t dp, const RasterImage& src, const RasterImage& dst,
               const Modulation& mod, uint32_t dstAlphaMask) {
    uint32_t sr = (sp >> src.rShift) & 0xFF, sg = (sp >> src.gShift) & 0xFF,
             sb = (sp >> src.bShift) & 0xFF;
    uint32_t sa = src.alpha ? (sp >> src.aShift) & 0xFF : 0xFF;
    if (mod.alpha) sa = sa * mod.a / 255;
    if (sa == 0) return dp;  // blending leaves the pixel as it is
    if (mod.color) {
        sr = sr * mod.r / 255;
        sg = sg * mod.g / 255;
        sb = sb * mod.b / 255;
    }
    if (sa == 255)
        return (sr << dst.rShift) | (sg << dst.gShift) | (sb << dst.bShift) | dstAlphaMask;
    sr = sr * sa / 255;
    sg = sg * sa / 255;
    sb = sb * sa / 255;
    const uint32_t keep = 255 - sa;
    const uint32_t dr = sr + keep * ((dp >> dst.rShift) & 0xFF) / 255;
    const uint32_t dg = sg + keep * ((dp >> dst.gShift) & 0xFF) / 255;
    const uint32_t db = sb + keep * ((dp >> dst.bShift) & 0xFF) / 255;
    uint32_t pixel = (dr << dst.rShift) | (dg << dst.gShift) | (db << dst.bShift);
    if (dst.alpha) pixel |= (sa + keep * ((dp >> dst.aShift) & 0xFF) / 255) << dst.aShift;
    return pixel;
}

// One span of an unmodulated triangle whose texels all lie inside the texture: opaque
// texels are copied, clear ones skipped, the rest blended. The texel row is followed by
// pointer, v's whole-texel step being a jump of rows.
enum class Layout { Same, SwapRB, Other };  // the texture's channels against the target's

template <Layout kLayout>
void PlainRow(uint32_t* out, uint32_t* end, const uint32_t* texRow, ptrdiff_t stride, Walk u,
              Walk v, int area, const RasterImage& src, const RasterImage& dst,
              uint32_t srcAlphaMask, uint32_t rgbMask, uint32_t dstAlphaMask) {
    const ptrdiff_t rowJump = ptrdiff_t(v.dq) * stride;
    const Modulation none{255, 255, 255, 255, false, false};
    for (; out != end; ++out) {
        const uint32_t sp = texRow[u.q];
        const uint32_t a = sp & srcAlphaMask;
        if (a == srcAlphaMask) {
            if constexpr (kLayout == Layout::Same)
                *out = (sp & rgbMask) | dstAlphaMask;
            else if constexpr (kLayout == Layout::SwapRB)
                *out =
                    (sp & 0x0000FF00u) | ((sp >> 16) & 0xFF) | ((sp & 0xFF) << 16) | dstAlphaMask;
            else
                *out = (((sp >> src.rShift) & 0xFF) << dst.rShift) |
                       (((sp >> src.gShift) & 0xFF) << dst.gShift) |
                       (((sp >> src.bShift) & 0xFF) << dst.bShift) | dstAlphaMask;
        } else if (a != 0) {
            *out = Blend(sp, *out, src, dst, none, dstAlphaMask);
        }
        u.Step(area);
        texRow += rowJump;
        v.r += v.dr;
        if (v.r >= area) {
            v.r -= area;
            texRow += stride;
        }
    }
}

void BlitTriangle(const RasterImage& dst, const RasterImage& src, const SDL_Vertex& v0,
                  const SDL_Vertex& v1, const SDL_Vertex& v2, RasterBand band) {
    // Corners as the software renderer takes them: truncated to whole pixels, texture
    // coordinates truncated to whole texels.
    auto corner = [](const SDL_Vertex& v) {
        return Point{int(v.position.x) * 2, int(v.position.y) * 2};
    };
    auto texel = [&](const SDL_Vertex& v) {
        return Point{int(v.tex_coord.x * float(src.w)), int(v.tex_coord.y * float(src.h))};
    };
    const Point d0 = corner(v0), d1 = corner(v1), d2 = corner(v2);
    int area = Cross(d0, d1, d2.x, d2.y);
    if (area == 0) return;
    Point s0 = texel(v0), s1 = texel(v1), s2 = texel(v2);
    // The coordinates reach the far edge of the texels covered: the last one is the edge's.
    {
        const int minX = std::min({s0.x, s1.x, s2.x}), maxX = std::max({s0.x, s1.x, s2.x});
        const int minY = std::min({s0.y, s1.y, s2.y}), maxY = std::max({s0.y, s1.y, s2.y});
        for (Point* s : {&s0, &s1, &s2}) {
            if (maxX > minX && s->x == maxX) s->x -= 1;
            if (maxY > minY && s->y == maxY) s->y -= 1;
        }
    }
    // The bounding box in pixels, within the target.
    const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    int bx = minX >> 1, by = minY >> 1;
    int bx1 = bx + ((maxX - minX) >> 1), by1 = by + ((maxY - minY) >> 1);
    if (bx1 <= bx || by1 <= by) return;
    bx = std::max(bx, 0);
    by = std::max(by, 0);
    bx1 = std::min(bx1, dst.w);
    by1 = std::min(by1, dst.h);
    if (bx1 <= bx || by1 <= by) return;

    const bool clockwise = area > 0;
    area = std::abs(area);
    const int sign = clockwise ? 1 : -1;
    // Edge functions w0, w1, w2 (each opposite its vertex) at the centre of the box's first
    // pixel, and their steps a pixel right and a pixel down.
    const int px = bx * 2 + 1, py = by * 2 + 1;
    int row[3] = {sign * Cross(d1, d2, px, py), sign * Cross(d2, d0, px, py),
                  sign * Cross(d0, d1, px, py)};
    const int stepX[3] = {sign * (d1.y - d2.y) * 2, sign * (d2.y - d0.y) * 2,
                          sign * (d0.y - d1.y) * 2};
    const int stepY[3] = {sign * (d2.x - d1.x) * 2, sign * (d0.x - d2.x) * 2,
                          sign * (d1.x - d0.x) * 2};
    const int bias[3] = {TopLeft(d1, d2, clockwise) ? 0 : -1, TopLeft(d2, d0, clockwise) ? 0 : -1,
                         TopLeft(d0, d1, clockwise) ? 0 : -1};

    // A texel coordinate is (w0 (s0 - s2) + w1 (s1 - s2) + s2 area) / area; along a row it
    // steps by a constant, split once into whole texels and a remainder.
    const int64_t u0 = s0.x - s2.x, u1 = s1.x - s2.x, vv0 = s0.y - s2.y, vv1 = s1.y - s2.y;
    const int64_t uBase = int64_t(s2.x) * area, vBase = int64_t(s2.y) * area;
    const int64_t uStep = int64_t(stepX[0]) * u0 + int64_t(stepX[1]) * u1;
    const int64_t vStep = int64_t(stepX[0]) * vv0 + int64_t(stepX[1]) * vv1;
    const int64_t uDq = FloorDiv(uStep, area), vDq = FloorDiv(vStep, area);
    const int uDr = int(uStep - uDq * area), vDr = int(vStep - vDq * area);
    // Every texel read lies between the corners' texels: inside when they are.
    const bool inside = std::min({s0.x, s1.x, s2.x}) >= 0 && std::max({s0.x, s1.x, s2.x}) < src.w &&
                        std::min({s0.y, s1.y, s2.y}) >= 0 && std::max({s0.y, s1.y, s2.y}) < src.h;

    const SDL_Color c = v0.color;
    const Modulation mod{c.r, c.g, c.b, c.a, c.r != 255 || c.g != 255 || c.b != 255, c.a != 255};
    const int width = bx1 - bx;
    const uint32_t dstAlphaMask = dst.alpha ? 0xFFu << dst.aShift : 0;
    const uint32_t rgbMask = (0xFFu << dst.rShift) | (0xFFu << dst.gShift) | (0xFFu << dst.bShift);
    const uint32_t srcAlphaMask = src.alpha ? 0xFFu << src.aShift : 0;
    // Unmodulated: an opaque texel is copied (as it is, in the target's channel layout).
    const bool plain = inside && !mod.color && !mod.alpha;
    const Layout layout =
        src.rShift == dst.rShift && src.gShift == dst.gShift && src.bShift == dst.bShift
            ? Layout::Same
        : src.gShift == 8 && dst.gShift == 8 && src.rShift + src.bShift == 16 &&
                src.rShift == dst.bShift && src.bShift == dst.rShift
            ? Layout::SwapRB
            : Layout::Other;
    const auto* texels = reinterpret_cast<const uint32_t*>(src.pixels);
    const ptrdiff_t stride = src.pitch / 4;

    for (int y = by; y < by1; ++y, row[0] += stepY[0], row[1] += stepY[1], row[2] += stepY[2]) {
        if (band.count > 1 && (y / RasterBand::kRows) % band.count != band.index) continue;
        // The row's span: the pixels where every edge function (with its bias) is >= 0.
        int lo = 0, hi = width - 1;
        for (int e = 0; e < 3; ++e) {
            const int w = row[e] + bias[e];
            if (stepX[e] > 0)
                lo = std::max(lo, int(-FloorDiv(w, stepX[e])));
            else if (stepX[e] < 0)
                hi = std::min(hi, int(FloorDiv(w, -stepX[e])));
            else if (w < 0)
                hi = -1;
        }
        if (lo > hi) continue;
        const int64_t w0 = row[0] + int64_t(lo) * stepX[0], w1 = row[1] + int64_t(lo) * stepX[1];
        const int64_t nu = w0 * u0 + w1 * u1 + uBase, nv = w0 * vv0 + w1 * vv1 + vBase;
        const int64_t uq = FloorDiv(nu, area), vq = FloorDiv(nv, area);
        Walk u{int(uq), int(nu - uq * area), int(uDq), uDr};
        Walk v{int(vq), int(nv - vq * area), int(vDq), vDr};
        auto* out = reinterpret_cast<uint32_t*>(dst.pixels + ptrdiff_t(y) * dst.pitch) + bx + lo;
        uint32_t* const end = out + (hi - lo + 1);
        if (plain) {
            const uint32_t* texRow = texels + ptrdiff_t(v.q) * stride;
            if (layout == Layout::Same)
                PlainRow<Layout::Same>(out, end, texRow, stride, u, v, area, src, dst, srcAlphaMask,
                                       rgbMask, dstAlphaMask);
            else if (layout == Layout::SwapRB)
                PlainRow<Layout::SwapRB>(out, end, texRow, stride, u, v, area, src, dst,
                                         srcAlphaMask, rgbMask, dstAlphaMask);
            else
                PlainRow<Layout::Other>(out, end, texRow, stride, u, v, area, src, dst,
                                        srcAlphaMask, rgbMask, dstAlphaMask);
            continue;
        }
        for (; out != end; ++out, u.Step(area), v.Step(area)) {
            const int tx = inside ? u.q : std::clamp(u.q, 0, src.w - 1);
            const int ty = inside ? v.q : std::clamp(v.q, 0, src.h - 1);
            *out = Blend(texels[ptrdiff_t(ty) * stride + tx], *out, src, dst, mod, dstAlphaMask);
        }
    }
}

}  // namespace

bool RasterTriangles(const RasterImage& dst, const RasterImage& src, const SDL_Vertex* vertices,
                     const int* indices, int indexCount, RasterBand band) {
    if (src.w <= 0 || src.h <= 0 || src.pitch % 4 != 0) return false;
    for (int i = 0; i < indexCount; ++i) {
        const SDL_FPoint p = vertices[indices[i]].position;
        if (!(std::fabs(p.x) <= kMaxCoordinate && std::fabs(p.y) <= kMaxCoordinate)) return false;
    }
    for (int i = 0; i + 2 < indexCount; i += 3)
        BlitTriangle(dst, src, vertices[indices[i]], vertices[indices[i + 1]],
                     vertices[indices[i + 2]], band);
    return true;
}

RasterThreads::RasterThreads(int threads) {
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this, i] { Work(i); });
}

RasterThreads::~RasterThreads() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void RasterThreads::Run(const std::function<void(RasterBand)>& job) {
    const int count = Bands();
    if (count == 1) {
        job(RasterBand{});
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = &job;
        pending_ = count - 1;
        ++generation_;
    }
    wake_.notify_all();
    job(RasterBand{0, count});
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
    job_ = nullptr;
}

void RasterThreads::Work(int index) {
    uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
        if (stop_) return;
        seen = generation_;
        const std::function<void(RasterBand)>* job = job_;
        lock.unlock();
        (*job)(RasterBand{index, Bands()});
        lock.lock();
        if (--pending_ == 0) done_.notify_one();
    }
}

}  // namespace rt
