#pragma once
// A headless engine with the art games registered and the app's overlay in the persistent
// root, on a fresh preference store, with the song library and the generated songs of the
// build tree, stepped at 1/90 s. Answers are clicked as the driver's "press" does.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/overlay/GlobaCanvas.h"
#include "app/overlay/GlobaCanvasLayout.h"
#include "core/AppServices.h"
#include "core/MyConstant.h"
#include "core/MyVari.h"
#include "core/QuizOptions.h"
#include "games/art/ArtGames.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Localization.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/storage/DataFolder.h"
#include "runtime/storage/PrefStore.h"
#include "runtime/ui/Button.h"
#include "tests/runtime/storage/TempDir.h"

class ArtGameTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 90;

    void SetUp() override {
        data = std::make_unique<rt::DataFolder>("vyr-test");
        data->SetRoot(dir / "data");
        std::string message;
        prefs = rt::PrefStore::Open(dir / "prefs.sqlite", &message);
        ASSERT_TRUE(prefs) << message;
        App() = AppServices{};
        App().prefs = prefs.get();
        App().data = data.get();
        App().contentRoot = VYR_TEST_BINARY_DIR "/content";
        App().tablesDir = VYR_TEST_SOURCE_DIR "/content";
        ASSERT_TRUE(MyConstant::LoadTables(App().tablesDir, &message)) << message;
        rt::Localization::Global().LoadFolder(App().tablesDir + "/lang");
        rt::Localization::Global().SetLanguage("English");
        rt::Random::Global().Seed(11);
        rt::EngineConfig cfg;
        cfg.headless = true;
        cfg.rasterize = false;
        cfg.width = 720;
        cfg.height = 1280;
        engine = std::make_unique<rt::Engine>(cfg);
        engine->RegisterScene("Empty", [](rt::Node&) {});
        RegisterArtGames(*engine);
        engine->LoadSceneNow("Empty");
        rt::Node& canvas = BuildGlobalCanvas(engine->SceneRoot());
        canvas.SetName(MyConstant::_GLBNameForGlobalCanvas);
        engine->MakePersistent(canvas);
        overlay = canvas.Get<GlobaCanvas>();
        overlay->CallInit();
        Frames(1);
    }
    void TearDown() override {
        engine.reset();
        App() = AppServices{};
    }

    // Opens an art game as the home menu does and runs it to its pre-game panel.
    void Open(int id) {
        MyVari::_PlayingGameType = 1;
        MyVari::_PlayingGameID = id;
        engine->LoadSceneNow(MyVari::MiniGameSceneByID(1, id));
        Frames(3);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kStep);
    }
    void Seconds(double s) { Frames(int(s / kStep + 0.5)); }
    // Steps until pred holds; false after the limit of game seconds.
    template <class Pred>
    bool RunUntil(Pred pred, double limit) {
        for (int i = 0; i < int(limit / kStep) + 1; ++i) {
            if (pred()) return true;
            engine->Step(kStep);
        }
        return pred();
    }
    double Now() const { return engine->Clock().time; }

    template <class T>
    T& Find() {
        std::vector<T*> found;
        engine->SceneRoot().GetInChildren(found);
        if (found.empty()) throw std::runtime_error("component not in the scene");
        return *found.front();
    }
    rt::Node& Node(const std::string& name) {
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
    // Picks the right or a wrong title on an option panel (button 0 never holds the right one).
    void Answer(QuizOptions& options, bool right) {
        int pick = right ? options.correctPick : (options.correctPick == 0 ? 1 : 0);
        rt::Node* b = options.node().Child(0);
        for (auto& c : options.node().Children())
            if (c->Name() == "Answer" + std::to_string(pick)) b = c.get();
        b->Get<rt::Button>()->Click();
        Frames(1);
    }
    bool GameOverShown() const { return overlay->_GameOverOBJ->ActiveSelf(); }

    TempDir dir;
    std::unique_ptr<rt::DataFolder> data;
    std::unique_ptr<rt::PrefStore> prefs;
    std::unique_ptr<rt::Engine> engine;
    GlobaCanvas* overlay = nullptr;
};
