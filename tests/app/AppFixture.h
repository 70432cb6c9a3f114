#pragma once
// A headless engine with the app's scenes, a fresh preference store in a temporary folder,
// the English terms of the repository and a clock that stands still (tests move it).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppExtensions.h"
#include "app/AppScenes.h"
#include "app/NodeRef.h"
#include "app/init/InitManager.h"
#include "core/AppServices.h"
#include "core/FixedWallClock.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Localization.h"
#include "runtime/core/Node.h"
#include "runtime/platform/CompletionQueue.h"
#include "runtime/platform/Platform.h"
#include "runtime/storage/PrefStore.h"
#include "runtime/storage/Settings.h"
#include "runtime/ui/Button.h"
#include "tests/runtime/storage/TempDir.h"

class AppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string message;
        prefs = rt::PrefStore::Open(dir / "prefs.sqlite", &message);
        ASSERT_TRUE(prefs) << message;
        RegisterAppSettings(settings);
        App() = AppServices{};
        App().prefs = prefs.get();
        App().settings = &settings;
        App().contentRoot = VYR_TEST_BINARY_DIR "/content";
        App().tablesDir = VYR_TEST_SOURCE_DIR "/content";
        // The few terms the tests read, so that they do not depend on the content tables.
        rt::Localization::Global().LoadTable("English",
                                             "Common/Score\tScore\n"
                                             "Common/NoScore\tNo score\n"
                                             "Common/HighScore\tHigh score\n"
                                             "Common/NewHigh\tNew high score!\n");
        for (const char* lang :
             {"Spanish", "Portuguese", "French", "Russian", "Indonesian", "Malay", "Vietnamese"})
            rt::Localization::Global().LoadTable(lang, "Common/Score\t-\n");
        rt::Localization::Global().SetLanguage("English");
        auto c = std::make_unique<FixedWallClock>(MyDateTime::FromLocal(2025, 3, 14, 12, 0, 0, 0));
        clock = c.get();
        MyUtilities::SetClockForTests(std::move(c));
        MyVari::_CreatedGlobalObjects = false;
        MyVari::_PlayingGameType = 0;
        MyVari::_PlayingGameID = 0;
        InitManager::_LangForThisRun = -1;
        AppExtensions::Get() = AppExtensions{};

        rt::EngineConfig cfg;
        cfg.headless = true;
        cfg.rasterize = Rasterize();
        cfg.width = 720;
        cfg.height = 1280;
        rt::Platform::Get().Reset();
        engine = std::make_unique<rt::Engine>(cfg);
        NodeRef::Attach(*engine);
        rt::CompletionQueue::Attach();
        engine->RegisterScene("Empty", [](rt::Node&) {});
        RegisterAppScenes(*engine, -1);
        engine->LoadSceneNow("Empty");
    }
    void TearDown() override {
        rt::Platform::Get().Reset();
        engine.reset();
        AppExtensions::Get() = AppExtensions{};
        MyUtilities::SetClockForTests(nullptr);
        App() = AppServices{};
    }
    virtual bool Rasterize() const { return false; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.0f / 90);
    }
    bool Active(const std::string& name) const { return engine->FindActiveNode(name) != nullptr; }
    // Reads the store as another process would: only what was flushed.
    int FlushedInt(const std::string& key, int def) {
        std::string message;
        auto other = rt::PrefStore::Open(dir / "prefs.sqlite", &message);
        return other ? other->GetInt(key, def) : -999;
    }

    TempDir dir;
    rt::Settings settings;
    std::unique_ptr<rt::PrefStore> prefs;
    FixedWallClock* clock = nullptr;
    std::unique_ptr<rt::Engine> engine;
};
