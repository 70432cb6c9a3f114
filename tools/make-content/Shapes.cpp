/*
 * Builds small pictograms from the circles, ellipses, lines and polygons of a canvas. The drawing
 * functions scale fixed proportions by a size around a centre and paint at once in one colour,
 * while the functions that return points leave the painting to their caller. Coordinates are
 * pixels with y growing downwards, so a smaller y is higher up. Nothing is kept between calls.
 */
#include "tools/make-content/Shapes.h"

#include <cmath>

namespace makecontent::shapes {

namespace {
constexpr float kPi = 3.14159265f;

// Because y grows downwards, positive angles turn clockwise on screen: a point straight above the
// centre moves to its right at 90 degrees.
Point Rotate(Point p, float cx, float cy, float degrees) {
    const float a = degrees * kPi / 180;
    const float x = p.x - cx, y = p.y - cy;
    return {cx + x * std::cos(a) - y * std::sin(a), cy + x * std::sin(a) + y * std::cos(a)};
}
}  // namespace

// Returns tips * 2 corners, alternating outer and inner radius and starting with a tip. Five tips
// put a corner every 36 degrees, and the default rotation of -90 points the first one up.
std::vector<Point> StarPoints(float cx, float cy, float outer, float inner, int tips,
                              float rotation) {
    std::vector<Point> points;
    for (int i = 0; i < tips * 2; ++i) {
        const float r = i % 2 ? inner : outer;
        const float a = (rotation + i * 180.0f / tips) * kPi / 180;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return points;
}

// Returns steps + 1 points, both ends included, so steps must be at least 1 for the division. A
// toDegrees below fromDegrees runs the arc the other way.
std::vector<Point> Arc(float cx, float cy, float rx, float ry, float fromDegrees, float toDegrees,
                       int steps) {
    std::vector<Point> points;
    for (int i = 0; i <= steps; ++i) {
        const float a = (fromDegrees + (toDegrees - fromDegrees) * i / steps) * kPi / 180;
        points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return points;
}

// Starting at 1 means that an empty list or a single point draws nothing.
void Polyline(Canvas& c, const std::vector<Point>& points, float width, Colour colour) {
    for (size_t i = 1; i < points.size(); ++i) {
        c.Line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, width, colour);
    }
}

// The notches lie at 42 percent of the tip radius: a size of 100 puts tips 50 and notches 21
// pixels from the centre.
void Star(Canvas& c, float cx, float cy, float s, Colour colour) {
    c.Polygon(StarPoints(cx, cy, s * 0.5f, s * 0.21f), colour);
}

// The lobes' centres are less than two radii apart, so they overlap and leave no gap above the
// triangle.
void Heart(Canvas& c, float cx, float cy, float s, Colour colour) {
    const float r = s * 0.27f;
    c.Circle(cx - r * 0.92f, cy - s * 0.12f, r, colour);
    c.Circle(cx + r * 0.92f, cy - s * 0.12f, r, colour);
    c.Polygon(
        {{cx - s * 0.49f, cy - s * 0.04f}, {cx + s * 0.49f, cy - s * 0.04f}, {cx, cy + s * 0.45f}},
        colour);
}

// The stem stands inside the right edge of the head, and the flag starts slightly left of the
// stem's middle, so the three parts join.
void Note(Canvas& c, float cx, float cy, float s, Colour colour) {
    const float hx = cx - s * 0.12f, hy = cy + s * 0.28f;
    c.Ellipse(hx, hy, s * 0.19f, s * 0.14f, colour, -20);
    const float stemX = hx + s * 0.16f;
    c.Line(stemX, hy - s * 0.02f, stemX, cy - s * 0.45f, s * 0.07f, colour);
    c.Polygon({{stemX - s * 0.03f, cy - s * 0.48f},
               {stemX + s * 0.28f, cy - s * 0.25f},
               {stemX + s * 0.22f, cy - s * 0.15f},
               {stemX - s * 0.03f, cy - s * 0.3f}},
              colour);
}

// The right head and stem sit 0.08 of the size higher than the left, and the beam rises by the
// same amount to meet both stems.
void DoubleNote(Canvas& c, float cx, float cy, float s, Colour colour) {
    const float left = cx - s * 0.25f, right = cx + s * 0.25f;
    c.Ellipse(left - s * 0.08f, cy + s * 0.3f, s * 0.15f, s * 0.11f, colour, -20);
    c.Ellipse(right - s * 0.08f, cy + s * 0.22f, s * 0.15f, s * 0.11f, colour, -20);
    c.Line(left + s * 0.05f, cy + s * 0.3f, left + s * 0.05f, cy - s * 0.35f, s * 0.06f, colour);
    c.Line(right + s * 0.05f, cy + s * 0.22f, right + s * 0.05f, cy - s * 0.43f, s * 0.06f, colour);
    c.Polygon({{left + s * 0.02f, cy - s * 0.38f},
               {right + s * 0.08f, cy - s * 0.46f},
               {right + s * 0.08f, cy - s * 0.32f},
               {left + s * 0.02f, cy - s * 0.24f}},
              colour);
}

void Play(Canvas& c, float cx, float cy, float s, Colour colour) {
    c.Polygon(
        {{cx - s * 0.32f, cy - s * 0.42f}, {cx + s * 0.45f, cy}, {cx - s * 0.32f, cy + s * 0.42f}},
        colour);
}

void Bolt(Canvas& c, float cx, float cy, float s, Colour colour) {
    c.Polygon({{cx + s * 0.1f, cy - s * 0.5f},
               {cx - s * 0.3f, cy + s * 0.06f},
               {cx - s * 0.02f, cy + s * 0.06f},
               {cx - s * 0.12f, cy + s * 0.5f},
               {cx + s * 0.3f, cy - s * 0.08f},
               {cx + s * 0.02f, cy - s * 0.08f}},
              colour);
}

void Arrow(Canvas& c, float cx, float cy, float s, float degrees, Colour colour) {
    std::vector<Point> points = {{cx, cy - s * 0.5f},
                                 {cx + s * 0.4f, cy - s * 0.05f},
                                 {cx + s * 0.15f, cy - s * 0.05f},
                                 {cx + s * 0.15f, cy + s * 0.5f},
                                 {cx - s * 0.15f, cy + s * 0.5f},
                                 {cx - s * 0.15f, cy - s * 0.05f},
                                 {cx - s * 0.4f, cy - s * 0.05f}};
    // The corners describe an upward arrow; all of them turn about the centre before painting, so
    // its shape and size don't change.
    for (auto& p : points) p = Rotate(p, cx, cy, degrees);
    c.Polygon(points, colour);
}

}  // namespace makecontent::shapes
