#pragma once
// Conversions between screen pixels, world units and canvas units through the engine's
// camera, for dragging world objects with the pointer and placing widgets over them.
#include "runtime/core/Math.h"

namespace rt {

class Camera;
class Engine;

// A screen point (pixels, y down) taken at a distance in front of the camera. The camera is
// orthographic, so the distance changes nothing: any depth (10 in the games) gives the
// point under the pixel.
Vec2 ScreenToWorldPoint(const Camera& camera, Vec2 pixel, float depth);
// World units <-> canvas units (720 x 1280 reference, y up).
Vec2 WorldToCanvasPoint(Engine& engine, Vec2 world);
Vec2 CanvasToWorldPoint(Engine& engine, Vec2 canvas);
// The primary pointer's position in world units.
Vec2 PointerWorldPoint(Engine& engine);

}  // namespace rt
