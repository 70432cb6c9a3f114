#pragma once
// What the app-level test fixtures share: a temporary folder with a fresh data folder and
// preference store served through App(), a wall clock that stands still, a headless engine of
// 720x1280 stepped at 1/90 s, and helpers that step frames, press buttons, tap and run until a
// condition holds. Each fixture's SetUp picks the pieces it needs, in its own order; TearDown
// leaves the process-wide services as a fresh process has them.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/AppServices.h"
#include "core/FixedWallClock.h"
#include "core/MyUtilities.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Localization.h"
#include "runtime/core/Node.h"
#include "runtime/input/Input.h"
#include "runtime/platform/Platform.h"
#include "runtime/storage/DataFolder.h"
#include "runtime/storage/PrefStore.h"
#include "runtime/storage/Settings.h"
#include "runtime/ui/Button.h"
#include "tests/runtime/storage/TempDir.h"
#include "tests/support/RecordingAlerts.h"

class AppTestFixture : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 90;

    void TearDown() override {
        rt::Platform::Get().Reset();
        engine.reset();
        MyUtilities::SetClockForTests(nullptr);
        App() = AppServices{};
    }

    // --- Pieces of SetUp; the opening ones fail fatally, so wrap them in ASSERT_NO_FATAL_FAILURE.
    void OpenPrefs() {
        std::string message;
        prefs = rt::PrefStore::Open(dir / "prefs.sqlite", &message);
        ASSERT_TRUE(prefs) << message;
    }
    // Saves and closes the store, then opens it again for App(): a test that installs another
    // SQLite file layer (a full device) gets the store through it.
    void ReopenPrefs() {
        ASSERT_TRUE(prefs->Save());
        prefs.reset();
        ASSERT_NO_FATAL_FAILURE(OpenPrefs());
        App().prefs = prefs.get();
    }
    // Closes the store before the file layer it was opened through goes away.
    void ClosePrefs() {
        prefs.reset();
        App().prefs = nullptr;
    }
    void OpenStores() {
        data = std::make_unique<rt::DataFolder>("vyr-test");
        data->SetRoot(dir / "data");
        OpenPrefs();
    }
    // Fresh app services with the test's stores (the data folder only when one was opened).
    void ServeStores() {
        App() = AppServices{};
        App().prefs = prefs.get();
        App().data = data.get();
    }
    // The language tables of the repository, in English; needs App().tablesDir.
    static void UseEnglishTerms() {
        rt::Localization::Global().LoadFolder(App().tablesDir + "/lang");
        rt::Localization::Global().SetLanguage("English");
    }
    void FixClock(MyDateTime now) {
        auto c = std::make_unique<FixedWallClock>(now);
        clock = c.get();
        MyUtilities::SetClockForTests(std::move(c));
    }
    void RecordAlerts() {
        auto a = std::make_unique<RecordingAlerts>();
        alerts = a.get();
        rt::Platform::Get().SetAlerts(std::move(a));
    }
    void MakeEngine(bool rasterize = false) {
        rt::EngineConfig cfg;
        cfg.headless = true;
        cfg.rasterize = rasterize;
        cfg.width = 720;
        cfg.height = 1280;
        engine = std::make_unique<rt::Engine>(cfg);
    }
    // A scene with nothing in it, for tests that build their own nodes.
    void RegisterEmptyScene() {
        engine->RegisterScene("Empty", [](rt::Node&) {});
    }

    // --- Running.
    void Frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) engine->Step(dt);
    }
    void Seconds(float s) { Frames(int(s / kStep + 0.5f)); }
    // Checks pred before each of up to `frames` frames, and once after them.
    template <class Pred>
    bool RunFramesUntil(Pred pred, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    // Runs frames until the condition holds; false when it did not within the time.
    template <class Pred>
    bool RunUntil(Pred pred, float maxSeconds) {
        return RunFramesUntil(pred, int(maxSeconds / kStep));
    }

    // --- Finding and pressing.
    rt::Node& Root() { return engine->SceneRoot(); }
    // The scene's component of type T.
    template <class T>
    T& Find() {
        std::vector<T*> found;
        engine->SceneRoot().GetInChildren(found);
        if (found.empty()) throw std::runtime_error("component not in the scene");
        return *found.front();
    }
    rt::Node& Named(const std::string& name) const {
        rt::Node* n = engine->FindNode(name);
        if (!n) throw std::runtime_error("no node " + name);
        return *n;
    }
    bool Active(const std::string& name) const { return engine->FindActiveNode(name) != nullptr; }
    // Clicks the button of that node, as a tap on it would.
    void Press(const std::string& name) {
        rt::Node* n = engine->FindActiveNode(name);
        ASSERT_NE(n, nullptr) << name << " is not shown";
        rt::Button* b = n->Get<rt::Button>();
        ASSERT_NE(b, nullptr) << name << " is not a button";
        ASSERT_TRUE(b->IsInteractable()) << name << " is not interactable";
        b->Click();
        Frames(1);
    }
    // Pointer events go through the input queue as a player's would, one frame each.
    void PointerDown(rt::Vec2 canvas) { Pointer(rt::PointerPhase::Down, canvas); }
    void PointerMove(rt::Vec2 canvas) { Pointer(rt::PointerPhase::Move, canvas); }
    void PointerUp(rt::Vec2 canvas) { Pointer(rt::PointerPhase::Up, canvas); }
    // Pointer down in one frame, up in the next, at a canvas point.
    void Tap(rt::Vec2 canvas) {
        PointerDown(canvas);
        PointerUp(canvas);
    }
    static std::string T(const std::string& key) { return MyUtilities::TranslatedString(key); }

    TempDir dir;
    std::unique_ptr<rt::DataFolder> data;
    std::unique_ptr<rt::PrefStore> prefs;
    rt::Settings settings;
    FixedWallClock* clock = nullptr;
    RecordingAlerts* alerts = nullptr;
    std::unique_ptr<rt::Engine> engine;

  private:
    void Pointer(rt::PointerPhase phase, rt::Vec2 canvas) {
        engine->GetInput().Push(0, phase, engine->CanvasToPixel(canvas));
        Frames(1);
    }
};
