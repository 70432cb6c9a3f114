#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/platform/Platform.h"
#include "runtime/ui/Text.h"
#include "tests/runtime/storage/TempDir.h"
#include "tools/driver/ScriptDriver.h"

// A headless engine stepped at 1/90 s with the platform services back at their defaults,
// driven through the script driver as a player would.
class PlatformTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 90;

    void SetUp() override { StartEngine(720, 1280, false); }
    void TearDown() override {
        rt::Platform::Get().Reset();
        driver.reset();
        engine.reset();
    }
    // keepServices: the platform services carry over from the previous engine, as they
    // would in an app that restarts its engine.
    void StartEngine(int w, int h, bool rasterize, bool keepServices = false) {
        driver.reset();
        engine.reset();
        rt::EngineConfig cfg;
        cfg.headless = true;
        cfg.rasterize = rasterize;
        cfg.width = w;
        cfg.height = h;
        engine = std::make_unique<rt::Engine>(cfg);
        engine->RegisterScene("Empty", [](rt::Node&) {});
        engine->LoadSceneNow("Empty");
        if (!keepServices) rt::Platform::Get().Reset();
        driver = std::make_unique<rt::ScriptDriver>(*engine, nullptr, kStep, log);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kStep);
    }
    void Seconds(float s) { Frames(int(s / kStep + 0.5f)); }
    // Runs one driver command ("press AdSkipBTN"); fails the test with the driver's reason.
    bool Do(const std::string& command) {
        std::string reason;
        bool ok = driver->Execute(command, &reason);
        EXPECT_TRUE(ok) << command << ": " << reason;
        return ok;
    }
    bool Active(const std::string& name) const { return engine->FindActiveNode(name) != nullptr; }
    std::string TextOf(const std::string& name) const {
        rt::Node* n = engine->FindActiveNode(name);
        auto* t = n ? n->Get<rt::Text>() : nullptr;
        return t ? t->GetText() : std::string();
    }

    std::ostringstream log;
    std::unique_ptr<rt::Engine> engine;
    std::unique_ptr<rt::ScriptDriver> driver;
};
