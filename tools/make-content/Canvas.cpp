/*
 * A software painter on a float RGBA buffer whose colours are stored multiplied by their alpha.
 * Most shapes visit the pixels of a bounding box, measure how far each pixel centre lies inside
 * the edge, turn that into coverage with Smooth and hand it to Blend. Glow and Beam add light to
 * the buffer directly, while Vignette and Grain adjust what is already there, so they belong after
 * the painting they should affect. Saving converts the buffer to 8-bit channels and passes it to
 * SDL_image. The y axis points down.
 */
#include "tools/make-content/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "tools/make-content/Rng.h"

namespace makecontent {

namespace {

constexpr float kPi = 3.14159265f;

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// The ramp is one pixel wide: a centre on the edge gets 0.5, one 0.25 pixels inside gets 0.75, and
// one half a pixel outside gets nothing.
float Smooth(float d) {
    // Coverage of a pixel whose centre lies d pixels inside an edge (d < 0: outside).
    return std::clamp(d + 0.5f, 0.0f, 1.0f);
}

}  // namespace

Colour Colour::Lighter(float amount) const {
    if (amount >= 0) return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a};
    const float k = 1 + amount;
    return {r * k, g * k, b * k, a};
}

// Does not clamp t; the gradients here clamp it before calling.
Colour Colour::Mix(const Colour& o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Colour Colour::Hue(float degrees) const {
    // Rotation about the grey axis of RGB space.
    const float angle = degrees * kPi / 180;
    const float c = std::cos(angle), s = std::sin(angle);
    // The three weights of each row sum to 1, so greys stay as they are. At 120 degrees k and q
    // are both 0.5, which moves red to green, green to blue and blue to red. Saturated colours can
    // leave the valid range on the way, hence the clamp.
    const float k = (1 - c) / 3, q = std::sqrt(1.0f / 3) * s;
    auto ch = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return {ch(r * (c + k) + g * (k - q) + b * (k + q)),
            ch(r * (k + q) + g * (c + k) + b * (k - q)),
            ch(r * (k - q) + g * (k + q) + b * (c + k)), a};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0.0f) {}

// Calls fn for each pixel of the box, bounds included, after clipping to the canvas. A box wholly
// outside gives an empty loop, so callbacks can index pixels_ without checks.
template <typename Fn>
void Canvas::ForBox(float x0, float y0, float x1, float y1, Fn fn) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(x1)));
    const int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) fn(x, y);
    }
}

// Replaces the pixels instead of blending. Red at alpha 0.5 is stored as 0.5, 0, 0, 0.5.
void Canvas::Clear(Colour c) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c.r * c.a;
        pixels_[i + 1] = c.g * c.a;
        pixels_[i + 2] = c.b * c.a;
        pixels_[i + 3] = c.a;
    }
}

void Canvas::LinearGradient(Colour from, Colour to, float degrees) {
    const float angle = degrees * kPi / 180;
    const float dx = std::cos(angle), dy = std::sin(angle);
    // Half the canvas's extent along the gradient direction, so the ramp runs from corner to
    // corner at any angle. For 200 x 100 at 0 degrees it is 100, and x = 150 gives t = 0.75.
    const float half = 0.5f * (std::abs(dx) * width_ + std::abs(dy) * height_);
    ForBox(0, 0, static_cast<float>(width_), static_cast<float>(height_), [&](int x, int y) {
        const float t = std::clamp(
            ((x - width_ * 0.5f) * dx + (y - height_ * 0.5f) * dy) / (2 * half) + 0.5f, 0.0f, 1.0f);
        Blend(static_cast<size_t>(y) * width_ + x, from.Mix(to, t), 1);
    });
}

// Pixels beyond the radius keep the outer colour, so the whole canvas is covered.
void Canvas::RadialGradient(float cx, float cy, float radius, Colour inner, Colour outer) {
    ForBox(0, 0, static_cast<float>(width_), static_cast<float>(height_), [&](int x, int y) {
        const float d = Length(x + 0.5f - cx, y + 0.5f - cy) / radius;
        Blend(static_cast<size_t>(y) * width_ + x, inner.Mix(outer, std::clamp(d, 0.0f, 1.0f)), 1);
    });
}

// Each pixel is rotated back into the ellipse's own axes and scaled to a unit circle. Multiplying
// by the smaller radius turns the result into pixels, which is exact for circles. Both radii must
// be non-zero.
void Canvas::Ellipse(float cx, float cy, float rx, float ry, Colour c, float rotationDegrees) {
    const float angle = rotationDegrees * kPi / 180;
    const float ca = std::cos(angle), sa = std::sin(angle);
    const float reach = std::max(rx, ry) + 1;
    const float small = std::min(rx, ry);
    ForBox(cx - reach, cy - reach, cx + reach, cy + reach, [&](int x, int y) {
        const float px = x + 0.5f - cx, py = y + 0.5f - cy;
        const float u = (px * ca + py * sa) / rx, v = (-px * sa + py * ca) / ry;
        const float d = (1 - std::sqrt(u * u + v * v)) * small;
        const float k = Smooth(d);
        if (k > 0) Blend(static_cast<size_t>(y) * width_ + x, c, k);
    });
}

// The radius r runs along the middle of the band: r 246 with thickness 14 covers 239 to 253.
void Canvas::Ring(float cx, float cy, float r, float thickness, Colour c) {
    const float reach = r + thickness + 1;
    ForBox(cx - reach, cy - reach, cx + reach, cy + reach, [&](int x, int y) {
        const float d = thickness * 0.5f - std::abs(Length(x + 0.5f - cx, y + 0.5f - cy) - r);
        const float k = Smooth(d);
        if (k > 0) Blend(static_cast<size_t>(y) * width_ + x, c, k);
    });
}

void Canvas::RoundedRect(float x0, float y0, float w, float h, float radius, Colour c) {
    RoundedRectGradient(x0, y0, w, h, radius, c, c);
}

void Canvas::RoundedRectGradient(float x0, float y0, float w, float h, float radius, Colour top,
                                 Colour bottom) {
    // The corner radius is capped at half the shorter side: a 100 x 40 box asked for 30 gets 20,
    // which makes its ends semicircles.
    const float r = std::min(radius, std::min(w, h) * 0.5f);
    const float cx = x0 + w * 0.5f, cy = y0 + h * 0.5f;
    ForBox(x0 - 1, y0 - 1, x0 + w + 1, y0 + h + 1, [&](int x, int y) {
        const float qx = std::abs(x + 0.5f - cx) - (w * 0.5f - r);
        const float qy = std::abs(y + 0.5f - cy) - (h * 0.5f - r);
        // Signed distance to the outline. The first term measures past the corner centres, the
        // second is negative deep inside, and subtracting r puts zero on the edge.
        const float outside =
            Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
        const float k = Smooth(-outside);
        if (k > 0) {
            const float t = std::clamp((y + 0.5f - y0) / h, 0.0f, 1.0f);
            Blend(static_cast<size_t>(y) * width_ + x, top.Mix(bottom, t), k);
        }
    });
}

void Canvas::Line(float x0, float y0, float x1, float y1, float width, Colour c) {
    const float half = width * 0.5f;
    const float dx = x1 - x0, dy = y1 - y0;
    // The floor avoids dividing by zero; a line whose ends coincide becomes a round dot.
    const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
    ForBox(std::min(x0, x1) - half - 1, std::min(y0, y1) - half - 1, std::max(x0, x1) + half + 1,
           std::max(y0, y1) + half + 1, [&](int x, int y) {
               const float px = x + 0.5f - x0, py = y + 0.5f - y0;
               // Clamping to the segment makes pixels beyond an end measure to the endpoint, which
               // gives round caps.
               const float t = std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f);
               const float d = half - Length(px - dx * t, py - dy * t);
               const float k = Smooth(d);
               if (k > 0) Blend(static_cast<size_t>(y) * width_ + x, c, k);
           });
}

// The last point joins the first, and winding direction does not matter. Areas that the outline
// encloses an even number of times stay empty.
void Canvas::Polygon(const std::vector<Point>& points, Colour c) {
    if (points.size() < 3) return;
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const auto& p : points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
        y1 = std::max(y1, p.y);
    }
    ForBox(x0 - 1, y0 - 1, x1 + 1, y1 + 1, [&](int x, int y) {
        const float px = x + 0.5f, py = y + 0.5f;
        bool inside = false;
        float nearest = 1e9f;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            // Toggles at each edge crossed by a ray to the right. The first test also rules out
            // horizontal edges, so the division is never by zero.
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
            const float ex = b.x - a.x, ey = b.y - a.y;
            const float t =
                std::clamp(((px - a.x) * ex + (py - a.y) * ey) / std::max(ex * ex + ey * ey, 1e-6f),
                           0.0f, 1.0f);
            nearest = std::min(nearest, Length(px - a.x - ex * t, py - a.y - ey * t));
        }
        const float k = Smooth(inside ? nearest : -nearest);
        if (k > 0) Blend(static_cast<size_t>(y) * width_ + x, c, k);
    });
}

// Light is added, so overlapping glows build up to the cap of 1. The falloff is quadratic: at half
// the radius a quarter of c.a is added.
void Canvas::Glow(float cx, float cy, float radius, Colour c) {
    ForBox(cx - radius, cy - radius, cx + radius, cy + radius, [&](int x, int y) {
        const float d = Length(x + 0.5f - cx, y + 0.5f - cy) / radius;
        if (d >= 1) return;
        const float k = (1 - d) * (1 - d) * c.a;
        float* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
        p[0] = std::min(1.0f, p[0] + c.r * k);
        p[1] = std::min(1.0f, p[1] + c.g * k);
        p[2] = std::min(1.0f, p[2] + c.b * k);
        p[3] = std::min(1.0f, p[3] + k);
    });
}

// An angle of 0 points down and 90 points right. The spread is measured from the axis to one side.
void Canvas::Beam(float x, float y, float length, float spreadDegrees, float degrees, Colour c) {
    const float angle = degrees * kPi / 180;
    const float dirX = std::sin(angle), dirY = std::cos(angle);
    const float spread = std::tan(spreadDegrees * kPi / 180);
    const float reach = length * (1 + spread);
    ForBox(x - reach, y - reach, x + reach, y + reach, [&](int px, int py) {
        const float rx = px + 0.5f - x, ry = py + 0.5f - y;
        const float along = rx * dirX + ry * dirY;
        if (along <= 0 || along > length) return;
        // Offset from the axis as a fraction of the half-width there. The added 1 keeps the beam a
        // pixel wide to each side at its origin.
        const float across = std::abs(-rx * dirY + ry * dirX) / (along * spread + 1);
        if (across >= 1) return;
        const float k = (1 - across) * (1 - along / length) * c.a;
        float* p = &pixels_[(static_cast<size_t>(py) * width_ + px) * 4];
        p[0] = std::min(1.0f, p[0] + c.r * k);
        p[1] = std::min(1.0f, p[1] + c.g * k);
        p[2] = std::min(1.0f, p[2] + c.b * k);
        p[3] = std::min(1.0f, p[3] + k);
    });
}

void Canvas::Vignette(float strength) {
    const float cx = width_ * 0.5f, cy = height_ * 0.5f;
    const float far = Length(cx, cy);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float d = Length(x - cx, y - cy) / far;
            // Darkening grows with the squared distance: strength 0.4 leaves 0.9 halfway to a
            // corner and 0.6 at it. Alpha is untouched.
            const float k = 1 - strength * d * d;
            float* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
            p[0] *= k, p[1] *= k, p[2] *= k;
        }
    }
}

void Canvas::Grain(Rng& rng, float amount) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        // One noise value serves all three channels, so brightness varies and not hue. Scaling by
        // alpha and clamping to it keep transparent pixels empty and colours valid as
        // premultiplied values.
        const float n = rng.Noise() * amount * pixels_[i + 3];
        for (int c = 0; c < 3; ++c)
            pixels_[i + c] = std::clamp(pixels_[i + c] + n, 0.0f, pixels_[i + 3]);
    }
}

// Coverage holds w * h values row by row. The position may be negative or run past the canvas;
// such pixels are skipped.
void Canvas::Stamp(const std::vector<float>& coverage, int w, int h, int x0, int y0, Colour c) {
    for (int y = 0; y < h; ++y) {
        const int ty = y0 + y;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < w; ++x) {
            const int tx = x0 + x;
            if (tx < 0 || tx >= width_) continue;
            const float k = coverage[static_cast<size_t>(y) * w + x];
            if (k > 0) Blend(static_cast<size_t>(ty) * width_ + tx, c, k);
        }
    }
}

// Only the mask's alpha is used. Layer and mask must have this canvas's size, since one index
// serves all three buffers. An opaque layer under mask 0.25 contributes a quarter and leaves three
// quarters of what was below.
void Canvas::Composite(const Canvas& layer, const Canvas& mask) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        const float k = mask.pixels_[i + 3];
        const float a = layer.pixels_[i + 3] * k;
        for (int c = 0; c < 3; ++c)
            pixels_[i + c] = layer.pixels_[i + c] * k + pixels_[i + c] * (1 - a);
        pixels_[i + 3] = a + pixels_[i + 3] * (1 - a);
    }
}

// Stored colours already include alpha, so one formula serves all four channels. The sizes must
// match here too.
void Canvas::Composite(const Canvas& layer) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        const float a = layer.pixels_[i + 3];
        for (int c = 0; c < 4; ++c)
            pixels_[i + c] = layer.pixels_[i + c] + pixels_[i + c] * (1 - a);
    }
}

std::vector<uint8_t> Canvas::Bytes(bool alpha) const {
    const int channels = alpha ? 4 : 3;
    std::vector<uint8_t> bytes(static_cast<size_t>(width_) * height_ * channels);
    for (size_t i = 0, o = 0; i < pixels_.size(); i += 4, o += channels) {
        const float a = pixels_[i + 3];
        for (int c = 0; c < 3; ++c) {
            // Unpremultiply for PNG; a JPEG is composited over black, which the opaque
            // backgrounds of the photos make no difference to.
            float v = alpha ? (a > 0 ? pixels_[i + c] / a : 0) : pixels_[i + c];
            bytes[o + c] = static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
        }
        if (alpha) bytes[o + 3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255 + 0.5f);
    }
    return bytes;
}

// The surface borrows the pixel buffer instead of copying it, so bytes must outlive the surface.
// False means that creating the surface or writing the file failed.
bool Canvas::SavePng(const std::filesystem::path& file) const {
    auto bytes = Bytes(true);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), width_, height_, 32,
                                                              width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

bool Canvas::SaveJpg(const std::filesystem::path& file, int quality) const {
    auto bytes = Bytes(false);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), width_, height_, 24,
                                                              width_ * 3, SDL_PIXELFORMAT_RGB24);
    if (!surface) return false;
    const bool ok = IMG_SaveJPG(surface, file.string().c_str(), quality) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace makecontent
