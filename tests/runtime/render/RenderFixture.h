#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/core/Engine.h"
#include "runtime/core/Math.h"
#include "tests/runtime/core/EngineFixture.h"

// A headless engine that draws offscreen (textures are real), 450 x 800 like the window.
class RenderTest : public EngineTest {
  protected:
    rt::EngineConfig Config() const override {
        rt::EngineConfig cfg;
        cfg.headless = true;
        cfg.rasterize = true;
        return cfg;
    }
    // The colour of a screen pixel in the frame as it is drawn now.
    rt::Color PixelAt(int x, int y);
};
