#pragma once

#include <vector>

#include "tools/make-content/Canvas.h"

namespace makecontent {

// Small pictograms drawn from the canvas primitives, shared by icons, posters and thumbnails.
// (cx, cy) is the centre and s the overall size in pixels.
namespace shapes {

std::vector<Point> StarPoints(float cx, float cy, float outer, float inner, int tips = 5,
                              float rotation = -90);
void Star(Canvas& c, float cx, float cy, float s, Colour colour);
void Heart(Canvas& c, float cx, float cy, float s, Colour colour);
void Note(Canvas& c, float cx, float cy, float s, Colour colour);
void DoubleNote(Canvas& c, float cx, float cy, float s, Colour colour);
void Play(Canvas& c, float cx, float cy, float s, Colour colour);
void Bolt(Canvas& c, float cx, float cy, float s, Colour colour);
// Arrow pointing up (degrees 0), right (90), down (180) or any angle between.
void Arrow(Canvas& c, float cx, float cy, float s, float degrees, Colour colour);
void Polyline(Canvas& c, const std::vector<Point>& points, float width, Colour colour);
std::vector<Point> Arc(float cx, float cy, float rx, float ry, float fromDegrees, float toDegrees,
                       int steps);

}  // namespace shapes
}  // namespace makecontent
