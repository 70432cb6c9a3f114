#pragma once
// The shared fixture of the game-scene tests: a headless engine with every game of the
// catalogue registered, on a fresh preference store, stepped at 1/90 s, and optionally the
// repository's tables and English terms, the generated content and the app's overlay in the
// persistent root. Open() enters a game as the home menu does; GameTest<Control, type, id>
// opens one game in its SetUp and holds its controller.
#include <cstdint>
#include <string>

#include "app/overlay/GlobaCanvas.h"
#include "app/overlay/GlobaCanvasLayout.h"
#include "core/GameInfo.h"
#include "core/MyConstant.h"
#include "core/MyVari.h"
#include "games/GameCatalogue.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "tests/support/AppTestFixture.h"

class GameSceneFixture : public AppTestFixture {
  protected:
    struct Options {
        std::uint64_t seed = 7;
        bool content = false;  // tables, English terms and the generated content of the build
        bool overlay = false;  // the app's global overlay, as the home menu leaves it
    };
    // The category fixtures call this from their SetUp.
    void SetUpGames(Options options) {
        ASSERT_NO_FATAL_FAILURE(OpenStores());
        ServeStores();
        if (options.content) {
            App().contentRoot = VYR_TEST_BINARY_DIR "/content";
            App().tablesDir = VYR_TEST_SOURCE_DIR "/content";
            std::string message;
            ASSERT_TRUE(MyConstant::LoadTables(App().tablesDir, &message)) << message;
            UseEnglishTerms();
        }
        rt::Random::Global().Seed(options.seed);
        MakeEngine();
        RegisterGameScenes(*engine);
        if (!options.overlay) return;
        RegisterEmptyScene();
        engine->LoadSceneNow("Empty");
        rt::Node& canvas = BuildGlobalCanvas(engine->SceneRoot());
        canvas.SetName(MyConstant::_GLBNameForGlobalCanvas);
        engine->MakePersistent(canvas);
        overlay = canvas.Get<GlobaCanvas>();
        overlay->CallInit();
        Frames(1);
    }

    // Opens the game's scene as the home menu does and runs its first frames.
    void Open(GameType type, int id, int frames = 3) {
        const GameInfo* game = game_catalogue::Find(type, id);
        ASSERT_NE(game, nullptr);
        MyVari::_PlayingGameType = game->Type();
        MyVari::_PlayingGameID = id;
        engine->LoadSceneNow(game->scene);
        Frames(frames);
    }

    GlobaCanvas* overlay = nullptr;
};

// A fixture that opens one game in SetUp and holds its controller as `game`.
template <class Fixture, class Control, GameType kType, int kId>
class GameTest : public Fixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Fixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(this->Open(kType, kId));
        game = &this->template Find<Control>();
        ASSERT_TRUE(game->Initialised());
    }
    Control* game = nullptr;
};
