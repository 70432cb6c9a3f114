#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "runtime/input/Input.h"
#include "runtime/ui/Canvas.h"
#include "tests/runtime/core/EngineFixture.h"

// A headless engine at the reference resolution (one pixel per canvas unit), stepped at
// 1/90 s, not rasterising, with a canvas and pointer helpers in canvas units.
class UiFixture : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = &rt::MakeCanvas(engine->SceneRoot(), "Canvas");
    }
    void Push(rt::PointerPhase phase, rt::Vec2 canvasPos, int id = 0) {
        engine->GetInput().Push(id, phase, engine->CanvasToPixel(canvasPos));
    }
    void Tap(rt::Vec2 p) {
        Push(rt::PointerPhase::Down, p);
        Frames(1);
        Push(rt::PointerPhase::Up, p);
        Frames(1);
    }
    // Down at from, `steps` moves of one frame each to to, then up (no pause before it).
    void Drag(rt::Vec2 from, rt::Vec2 to, int steps = 10, bool release = true) {
        Push(rt::PointerPhase::Down, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Push(rt::PointerPhase::Move, rt::Vec2::Lerp(from, to, float(i) / float(steps)));
            Frames(1);
        }
        if (release) {
            Push(rt::PointerPhase::Up, to);
            Frames(1);
        }
    }
    // Moves a pointer that is already down, one frame per step.
    void MoveTo(rt::Vec2 from, rt::Vec2 to, int steps = 10) {
        for (int i = 1; i <= steps; ++i) {
            Push(rt::PointerPhase::Move, rt::Vec2::Lerp(from, to, float(i) / float(steps)));
            Frames(1);
        }
    }
    // Canvas-space centre and corners of a node's rect.
    static rt::Vec2 Center(const rt::Node& n) {
        rt::Vec2 c[4];
        n.WorldCorners(c);
        return (c[0] + c[2]) * 0.5f;
    }
    static rt::Vec2 TopLeft(const rt::Node& n) {
        rt::Vec2 c[4];
        n.WorldCorners(c);
        return c[3];
    }
    rt::Node* canvas = nullptr;
};
