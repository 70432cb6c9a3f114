#pragma once
// The app services on a fresh data folder and preference store, with the wall clock fixed at
// a known moment, and optionally a headless engine stepped at a fixed rate.
#include "core/MyVari.h"
#include "games/GameCatalogue.h"
#include "tests/support/AppTestFixture.h"

class CoreTest : public AppTestFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenStores());
        ServeStores();
        FixClock(MyDateTime::FromLocal(2024, 3, 10, 12, 0, 0, 0));
        MyVari::_PlayingGameType = 0;
        MyVari::_PlayingGameID = 0;
        // The stars and stage counts of the games are the catalogue's.
        InstallGameCatalogue();
    }
    void StartEngine() {
        MakeEngine();
        RegisterEmptyScene();
        engine->LoadSceneNow("Empty");
    }
};
