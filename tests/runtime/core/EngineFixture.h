#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "runtime/core/Engine.h"

// A headless engine at the reference resolution, stepped at 1/90 s, not rasterising.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::EngineConfig cfg;
        cfg.headless = true;
        cfg.rasterize = false;
        cfg.width = 720;
        cfg.height = 1280;
        engine = std::make_unique<rt::Engine>(cfg);
        engine->RegisterScene("Empty", [](rt::Node&) {});
        engine->LoadSceneNow("Empty");
    }
    void TearDown() override { engine.reset(); }
    void Frames(int n, float dt = 1.0f / 90) {
        for (int i = 0; i < n; ++i) engine->Step(dt);
    }
    rt::Node& Root() { return engine->SceneRoot(); }
    std::unique_ptr<rt::Engine> engine;
};
