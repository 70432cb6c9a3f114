#pragma once
// A headless engine with the action games registered, on a fresh preference store, stepped
// at 1/90 s; taps go through the input queue as a player's would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/AppServices.h"
#include "core/MyVari.h"
#include "games/action/ActionGames.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/input/Input.h"
#include "runtime/storage/DataFolder.h"
#include "runtime/storage/PrefStore.h"
#include "tests/runtime/storage/TempDir.h"

class ActionGameTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 90;

    void SetUp() override {
        data = std::make_unique<rt::DataFolder>("vyr-test");
        data->SetRoot(dir / "data");
        std::string message;
        prefs = rt::PrefStore::Open(dir / "prefs.sqlite", &message);
        ASSERT_TRUE(prefs) << message;
        App().prefs = prefs.get();
        App().data = data.get();
        rt::Random::Global().Seed(7);
        rt::EngineConfig cfg;
        cfg.headless = true;
        cfg.rasterize = false;
        cfg.width = 720;
        cfg.height = 1280;
        engine = std::make_unique<rt::Engine>(cfg);
        RegisterActionGames(*engine);
    }
    void TearDown() override {
        engine.reset();
        App().prefs = nullptr;
        App().data = nullptr;
    }

    // Opens a game as the home menu does and runs its first frames.
    void Open(int id) {
        MyVari::_PlayingGameType = 0;
        MyVari::_PlayingGameID = id;
        engine->LoadSceneNow(MyVari::MiniGameSceneByID(0, id));
        Frames(3);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kStep);
    }
    void Seconds(float s) { Frames(int(s / kStep + 0.5f)); }
    // Runs frames until the condition holds; false when it did not within the time.
    template <class Pred>
    bool RunUntil(Pred pred, float maxSeconds) {
        for (int i = 0; i < int(maxSeconds / kStep); ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    // Pointer down in one frame, up in the next, at a canvas point.
    void TapAt(rt::Vec2 canvas) {
        PointerDown(canvas);
        PointerUp(canvas);
    }
    void TapOn(const rt::Node& n) { TapAt(n.Position()); }
    void PointerDown(rt::Vec2 canvas) {
        engine->GetInput().Push(0, rt::PointerPhase::Down, engine->CanvasToPixel(canvas));
        Frames(1);
    }
    void PointerUp(rt::Vec2 canvas) {
        engine->GetInput().Push(0, rt::PointerPhase::Up, engine->CanvasToPixel(canvas));
        Frames(1);
    }
    // The scene's component of type T.
    template <class T>
    T& Find() {
        std::vector<T*> found;
        engine->SceneRoot().GetInChildren(found);
        if (found.empty()) throw std::runtime_error("component not in the scene");
        return *found.front();
    }
    rt::Vec2 Centre() const { return engine->CanvasSize() * 0.5f; }

    TempDir dir;
    std::unique_ptr<rt::DataFolder> data;
    std::unique_ptr<rt::PrefStore> prefs;
    std::unique_ptr<rt::Engine> engine;
};
