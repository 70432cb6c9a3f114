#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"

// A headless engine on an empty scene, stepped at 1/90 s: by default at the reference
// resolution and not rasterising; a fixture that needs other settings overrides Config.
class EngineTest : public ::testing::Test {
  protected:
    virtual rt::EngineConfig Config() const {
        rt::EngineConfig cfg;
        cfg.headless = true;
        cfg.rasterize = false;
        cfg.width = 720;
        cfg.height = 1280;
        return cfg;
    }
    void SetUp() override {
        engine = std::make_unique<rt::Engine>(Config());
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
