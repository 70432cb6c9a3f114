#pragma once
// A headless engine with the games of the catalogue registered and the app's overlay in the
// persistent root, on a fresh preference store, with the song library and the generated songs of
// the build tree, stepped at 1/90 s. Answers are clicked as the driver's "press" does.
#include <string>

#include "app/overlay/GlobaCanvas.h"
#include "app/overlay/GlobaCanvasLayout.h"
#include "core/MyConstant.h"
#include "core/MyVari.h"
#include "core/QuizOptions.h"
#include "games/GameCatalogue.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "tests/support/AppTestFixture.h"

class ArtGameTest : public AppTestFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenStores());
        ServeStores();
        App().contentRoot = VYR_TEST_BINARY_DIR "/content";
        App().tablesDir = VYR_TEST_SOURCE_DIR "/content";
        std::string message;
        ASSERT_TRUE(MyConstant::LoadTables(App().tablesDir, &message)) << message;
        UseEnglishTerms();
        rt::Random::Global().Seed(11);
        MakeEngine();
        RegisterEmptyScene();
        RegisterGameScenes(*engine);
        engine->LoadSceneNow("Empty");
        rt::Node& canvas = BuildGlobalCanvas(engine->SceneRoot());
        canvas.SetName(MyConstant::_GLBNameForGlobalCanvas);
        engine->MakePersistent(canvas);
        overlay = canvas.Get<GlobaCanvas>();
        overlay->CallInit();
        Frames(1);
    }

    // Opens an art game as the home menu does and runs it to its pre-game panel.
    void Open(int id) {
        MyVari::_PlayingGameType = 1;
        MyVari::_PlayingGameID = id;
        engine->LoadSceneNow(MyVari::MiniGameSceneByID(1, id));
        Frames(3);
    }
    // The games' pauses are given in double seconds.
    void Seconds(double s) { Frames(int(s / kStep + 0.5)); }
    // Steps until pred holds; false after the limit of game seconds (checked once past it).
    template <class Pred>
    bool RunUntil(Pred pred, double limit) {
        return RunFramesUntil(pred, int(limit / kStep) + 1);
    }
    double Now() const { return engine->Clock().time; }

    rt::Node& Node(const std::string& name) { return Named(name); }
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

    GlobaCanvas* overlay = nullptr;
};
