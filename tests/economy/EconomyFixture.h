#pragma once
// The app services on a fresh data folder and preference store, the wall clock fixed at
// Sunday 2024-03-10 12:00:00, a headless engine stepped at 1/90 s, and alerts recorded so a
// test can read them and answer them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppServices.h"
#include "core/FixedWallClock.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Localization.h"
#include "runtime/core/Node.h"
#include "runtime/platform/AlertService.h"
#include "runtime/platform/Platform.h"
#include "runtime/storage/DataFolder.h"
#include "runtime/storage/PrefStore.h"
#include "runtime/storage/Settings.h"
#include "tests/runtime/storage/TempDir.h"

// Keeps every alert; Answer(i) presses a button of the oldest one still open.
class RecordingAlerts : public rt::AlertService {
  public:
    struct Shown {
        std::string title, message;
        std::vector<std::string> buttons;
        Completion done;
        bool answered = false;
    };
    void Show(const std::string& title, const std::string& message,
              std::vector<std::string> buttons, Completion done) override {
        shown.push_back({title, message, std::move(buttons), std::move(done)});
    }
    bool IsShowing() const override { return Open() != nullptr; }
    int QueuedCount() const override { return 0; }
    const Shown* Open() const {
        for (const Shown& s : shown)
            if (!s.answered) return &s;
        return nullptr;
    }
    // Presses button i of the open alert; a second press of the same alert (a double tap)
    // reaches the completion again, as a careless platform might deliver it.
    void Answer(int i, bool evenIfAnswered = false) {
        for (Shown& s : shown) {
            if (s.answered && !evenIfAnswered) continue;
            s.answered = true;
            if (s.done) s.done(i);
            return;
        }
    }
    std::vector<Shown> shown;
};

class EconomyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data = std::make_unique<rt::DataFolder>("vyr-test");
        data->SetRoot(dir / "data");
        std::string message;
        prefs = rt::PrefStore::Open(dir / "prefs.sqlite", &message);
        ASSERT_TRUE(prefs) << message;
        settings.SetDefault("site.prefix", "https://fans.example");
        App().prefs = prefs.get();
        App().data = data.get();
        App().settings = &settings;
        App().tablesDir = VYR_TEST_SOURCE_DIR "/content";
        App().contentRoot = dir.Path();
        App().dev = false;
        auto c = std::make_unique<FixedWallClock>(MyDateTime::FromLocal(2024, 3, 10, 12, 0, 0, 0));
        clock = c.get();
        MyUtilities::SetClockForTests(std::move(c));
        rt::Localization::Global().LoadFolder(App().tablesDir + "/lang");
        rt::Localization::Global().SetLanguage("English");
        MyVari::_PlayingGameType = 0;
        MyVari::_PlayingGameID = 0;

        rt::EngineConfig cfg;
        cfg.headless = true;
        cfg.rasterize = false;
        cfg.width = 720;
        cfg.height = 1280;
        engine = std::make_unique<rt::Engine>(cfg);
        engine->RegisterScene("Empty", [](rt::Node&) {});
        engine->RegisterScene("Home", [](rt::Node&) {});
        engine->LoadSceneNow("Empty");
        rt::Platform::Get().Reset();
        auto a = std::make_unique<RecordingAlerts>();
        alerts = a.get();
        rt::Platform::Get().SetAlerts(std::move(a));
    }
    void TearDown() override {
        rt::Platform::Get().Reset();
        engine.reset();
        MyUtilities::SetClockForTests(nullptr);
        App() = AppServices{};
    }
    void Frames(int n, float dt = 1.0f / 90) {
        for (int i = 0; i < n; ++i) engine->Step(dt);
    }
    // Game time passes at the fixed step, and the wall clock with it.
    void Wait(double seconds) {
        int n = int(seconds * 90 + 0.5);
        for (int i = 0; i < n; ++i) {
            clock->AdvanceSeconds(1.0 / 90);
            engine->Step(1.0f / 90);
        }
    }
    void SetNow(int h, int m, int s, int day = 10) {
        clock->Set(MyDateTime::FromLocal(2024, 3, day, h, m, s, 0));
    }
    rt::Node& Root() { return engine->SceneRoot(); }
    static std::string T(const std::string& key) { return MyUtilities::TranslatedString(key); }

    TempDir dir;
    std::unique_ptr<rt::DataFolder> data;
    std::unique_ptr<rt::PrefStore> prefs;
    rt::Settings settings;
    FixedWallClock* clock = nullptr;
    RecordingAlerts* alerts = nullptr;
    std::unique_ptr<rt::Engine> engine;
};
