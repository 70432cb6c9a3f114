// The end-to-end script of the economy, run against the app's scenes with the economy
// registered, the way the app runs it headless.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/AppNet.h"
#include "app/AppScenes.h"
#include "app/NodeRef.h"
#include "core/AppServices.h"
#include "core/MyConstant.h"
#include "economy/EconomyScenes.h"
#include "main/SceneRegistry.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Localization.h"
#include "runtime/platform/CompletionQueue.h"
#include "runtime/platform/Platform.h"
#include "runtime/storage/DataFolder.h"
#include "runtime/storage/PrefStore.h"
#include "runtime/storage/Settings.h"
#include "tests/runtime/storage/TempDir.h"
#include "tools/driver/ScriptDriver.h"

// Builds the whole app by hand instead of using the fixture: stores first, then the tables, then
// the engine with both scene sets, and last the script that drives it.
TEST(EconomyEndToEnd, FreshInstallPassesTheQuizAndOpensAMission) {
    TempDir dir;
    rt::DataFolder data("vyr-test");
    data.SetRoot(dir / "data");
    std::string message;
    auto prefs = rt::PrefStore::Open(dir / "prefs.sqlite", &message);
    ASSERT_TRUE(prefs) << message;
    rt::Settings settings;
    RegisterAppSettings(settings);
    // App() keeps plain pointers to this test's locals, so they have to be cleared before the
    // locals go out of scope.
    App().prefs = prefs.get();
    App().settings = &settings;
    App().data = &data;
    App().contentRoot = VYR_TEST_BINARY_DIR "/content";
    App().tablesDir = VYR_TEST_SOURCE_DIR "/content";
    rt::Localization::Global().LoadFolder(App().tablesDir + "/lang");
    rt::Localization::Global().SetLanguage("English");
    MyConstant::LoadTables(App().tablesDir);

    rt::EngineConfig cfg;
    cfg.headless = true;
    cfg.width = 720;
    cfg.height = 1280;
    cfg.rasterize = false;  // the script reads the tree; the vyr binary's run draws too
    std::ostringstream out;
    {
        // The inner block ends the driver, the net and the engine, in that order, while the stores
        // that App() points to still exist.
        rt::Engine engine(cfg);
        AppNet net(engine, App().contentRoot);
        NodeRef::Attach(engine);
        rt::CompletionQueue::Attach();
        RegisterEconomyScenes(engine);
        RegisterAppScenes(engine, -1);
        engine.LoadSceneNow("_INIT");
        rt::ScriptDriver driver(engine, prefs.get(), 1.0f / 90, out);
        // The driver's output is printed only on failure. EXPECT rather than ASSERT lets the
        // resets below run even when the script fails.
        EXPECT_EQ(driver.RunFile(VYR_TEST_SOURCE_DIR "/tests/e2e/economy.vyr"), 0) << out.str();
        rt::Platform::Get().Reset();
    }
    App() = AppServices{};
}
