#pragma once
// The app services on a fresh data folder and preference store, the wall clock fixed at
// Sunday 2024-03-10 12:00:00, a headless engine stepped at 1/90 s, and alerts recorded so a
// test can read them and answer them.
#include "core/MyVari.h"
#include "games/GameCatalogue.h"
#include "tests/support/AppTestFixture.h"

class EconomyTest : public AppTestFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenStores());
        settings.SetDefault("site.prefix", "https://fans.example");
        ServeStores();
        App().settings = &settings;
        App().tablesDir = VYR_TEST_SOURCE_DIR "/content";
        App().contentRoot = dir.Path();
        FixClock(MyDateTime::FromLocal(2024, 3, 10, 12, 0, 0, 0));
        UseEnglishTerms();
        MyVari::_PlayingGameType = 0;
        MyVari::_PlayingGameID = 0;
        InstallGameCatalogue();

        MakeEngine();
        RegisterEmptyScene();
        engine->RegisterScene("Home", [](rt::Node&) {});
        engine->LoadSceneNow("Empty");
        rt::Platform::Get().Reset();
        RecordAlerts();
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
};
