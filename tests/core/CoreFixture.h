#pragma once
// The app services on a fresh data folder and preference store, with the wall clock fixed at
// a known moment, and optionally a headless engine stepped at a fixed rate.
#include <gtest/gtest.h>

#include <memory>

#include "core/AppServices.h"
#include "core/FixedWallClock.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "runtime/core/Engine.h"
#include "runtime/storage/DataFolder.h"
#include "runtime/storage/PrefStore.h"
#include "tests/runtime/storage/TempDir.h"

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data = std::make_unique<rt::DataFolder>("vyr-test");
        data->SetRoot(dir / "data");
        std::string message;
        prefs = rt::PrefStore::Open(dir / "prefs.sqlite", &message);
        ASSERT_TRUE(prefs) << message;
        App().prefs = prefs.get();
        App().data = data.get();
        App().dev = false;
        auto c = std::make_unique<FixedWallClock>(MyDateTime::FromLocal(2024, 3, 10, 12, 0, 0, 0));
        clock = c.get();
        MyUtilities::SetClockForTests(std::move(c));
        MyVari::_PlayingGameType = 0;
        MyVari::_PlayingGameID = 0;
    }
    void TearDown() override {
        engine.reset();
        MyUtilities::SetClockForTests(nullptr);
        App().prefs = nullptr;
        App().data = nullptr;
    }
    void StartEngine() {
        rt::EngineConfig cfg;
        cfg.headless = true;
        cfg.rasterize = false;
        cfg.width = 720;
        cfg.height = 1280;
        engine = std::make_unique<rt::Engine>(cfg);
        engine->RegisterScene("Empty", [](rt::Node&) {});
        engine->LoadSceneNow("Empty");
    }
    void Frames(int n, float dt = 1.0f / 90) {
        for (int i = 0; i < n; ++i) engine->Step(dt);
    }
    rt::Node& Root() { return engine->SceneRoot(); }

    TempDir dir;
    std::unique_ptr<rt::DataFolder> data;
    std::unique_ptr<rt::PrefStore> prefs;
    FixedWallClock* clock = nullptr;
    std::unique_ptr<rt::Engine> engine;
};
