#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace makecontent {

class Rng;

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;

    static Colour Hex(uint32_t rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f,
                alpha};
    }
    Colour WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Towards white (amount > 0) or black (amount < 0).
    Colour Lighter(float amount) const;
    Colour Mix(const Colour& other, float t) const;
    // Same colour with its hue turned by `degrees`.
    Colour Hue(float degrees) const;
};

struct Point {
    float x = 0, y = 0;
};

// A picture being painted: premultiplied RGBA floats, anti-aliased shapes, gradients and soft
// lights. Shapes take pixel coordinates with y down.
class Canvas {
  public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    void Clear(Colour c);
    void LinearGradient(Colour from, Colour to, float degrees);
    void RadialGradient(float cx, float cy, float radius, Colour inner, Colour outer);

    void Ellipse(float cx, float cy, float rx, float ry, Colour c, float rotationDegrees = 0);
    void Circle(float cx, float cy, float r, Colour c) { Ellipse(cx, cy, r, r, c); }
    void Ring(float cx, float cy, float r, float thickness, Colour c);
    void RoundedRect(float x, float y, float w, float h, float radius, Colour c);
    void Line(float x0, float y0, float x1, float y1, float width, Colour c);
    void Polygon(const std::vector<Point>& points, Colour c);
    // A vertical gradient inside a rounded rectangle.
    void RoundedRectGradient(float x, float y, float w, float h, float radius, Colour top,
                             Colour bottom);

    // Additive soft light with a Gaussian-like fall-off.
    void Glow(float cx, float cy, float radius, Colour c);
    // A light beam from (x, y) widening downwards at `degrees` off vertical.
    void Beam(float x, float y, float length, float spreadDegrees, float degrees, Colour c);
    void Vignette(float strength);
    void Grain(Rng& rng, float amount);

    // Puts `layer` over this canvas, seen through the alpha of `mask` (same size) if given.
    void Composite(const Canvas& layer, const Canvas& mask);
    void Composite(const Canvas& layer);

    // Composites `coverage` (0..1, the canvas size or smaller at an offset) in colour c.
    void Stamp(const std::vector<float>& coverage, int w, int h, int x, int y, Colour c);

    bool SavePng(const std::filesystem::path& file) const;
    bool SaveJpg(const std::filesystem::path& file, int quality) const;

  private:
    // Blends colour c with coverage k (0..1) into pixel i.
    void Blend(size_t i, const Colour& c, float k) {
        float* p = &pixels_[i * 4];
        const float a = c.a * k;
        p[0] = c.r * a + p[0] * (1 - a);
        p[1] = c.g * a + p[1] * (1 - a);
        p[2] = c.b * a + p[2] * (1 - a);
        p[3] = a + p[3] * (1 - a);
    }
    // Runs fn(x, y) over the pixels of a box clipped to the canvas.
    template <typename Fn>
    void ForBox(float x0, float y0, float x1, float y1, Fn fn);

    std::vector<uint8_t> Bytes(bool alpha) const;

    int width_, height_;
    std::vector<float> pixels_;
};

}  // namespace makecontent
