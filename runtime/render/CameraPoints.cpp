/*
 * Chains the camera's world-to-pixel mapping with the engine's pixel-to-canvas mapping, using
 * pixels as the common step.
 */
#include "runtime/render/CameraPoints.h"

#include "runtime/core/Engine.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"

namespace rt {

Vec2 ScreenToWorldPoint(const Camera& camera, Vec2 pixel, float /*depth*/) {
    return camera.ScreenToWorldPoint(pixel);
}

Vec2 WorldToCanvasPoint(Engine& engine, Vec2 world) {
    return engine.PixelToCanvas(engine.GetCamera().WorldToScreenPoint(world));
}

// The steps of WorldToCanvasPoint inverted and in reverse order; a change to one must be matched
// in the other.
Vec2 CanvasToWorldPoint(Engine& engine, Vec2 canvas) {
    return engine.GetCamera().ScreenToWorldPoint(engine.CanvasToPixel(canvas));
}

Vec2 PointerWorldPoint(Engine& engine) {
    return engine.GetCamera().ScreenToWorldPoint(engine.GetInput().PointerPixel());
}

}  // namespace rt
