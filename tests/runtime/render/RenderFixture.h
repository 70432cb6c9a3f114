#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/core/Engine.h"
#include "runtime/core/Math.h"

// A headless engine that draws offscreen (textures are real), 450 x 800 like the window.
class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::EngineConfig cfg;
        cfg.headless = true;
        cfg.rasterize = true;
        engine = std::make_unique<rt::Engine>(cfg);
        engine->RegisterScene("Empty", [](rt::Node&) {});
        engine->LoadSceneNow("Empty");
    }
    void TearDown() override { engine.reset(); }
    void Frames(int n, float dt = 1.0f / 90) {
        for (int i = 0; i < n; ++i) engine->Step(dt);
    }
    rt::Node& Root() { return engine->SceneRoot(); }
    // The colour of a screen pixel in the frame as it is drawn now.
    rt::Color PixelAt(int x, int y);
    std::unique_ptr<rt::Engine> engine;
};
