#pragma once
// A headless engine with the app's scenes, a fresh preference store in a temporary folder,
// the English terms of the repository and a clock that stands still (tests move it).
#include <string>

#include "tests/support/WholeAppFixture.h"

class AppTest : public WholeAppFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenPrefs());
        ServeStoresAndSettings();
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
        StartAsFirstLaunch();

        rt::Platform::Get().Reset();
        MakeEngine(Rasterize());
        AttachToEngine();
        RegisterEmptyScene();
        RegisterAppScenes(*engine, -1);
        engine->LoadSceneNow("Empty");
    }
    virtual bool Rasterize() const { return false; }

    // Reads the store as another process would: only what was flushed.
    int FlushedInt(const std::string& key, int def) {
        std::string message;
        auto other = rt::PrefStore::Open(dir / "prefs.sqlite", &message);
        return other ? other->GetInt(key, def) : -999;
    }
};
