/*
 * Fills the two shared registries the app starts from: the services behind App() and the engine's
 * scenes. RunApp calls ServeAppServices first, then RegisterAppScenes once the engine exists.
 */
#include "main/SceneRegistry.h"

#include "app/AppScenes.h"
#include "challenges/ChallengeScenes.h"
#include "core/AppServices.h"
#include "core/MyConstant.h"
#include "economy/EconomyScenes.h"
#include "games/GameCatalogue.h"
#include "runtime/core/Localization.h"
#include "runtime/core/Log.h"
#include "runtime/storage/Settings.h"
#include "viewers/ViewerScenes.h"
#include "voting/VotingScenes.h"

void RegisterAppScenes(rt::Engine& engine, int langOverride) {
    RegisterShellScenes(engine, langOverride);
    // Each feature library registers its own scenes here, one line each.
    RegisterEconomyScenes(engine);
    RegisterGameScenes(engine);
    RegisterChallengeScenes(engine);
    RegisterViewerScenes(engine);
    RegisterVotingScenes(engine);
    // Last, because it fills in only the names that nothing above has registered.
    RegisterPlaceholderScenes(engine);
}

void ServeAppServices(rt::PrefStore& prefs, rt::Settings& settings, rt::DataFolder& data) {
    AppServices& app = App();
    // Only addresses are stored, so the caller keeps all three objects alive for as long as App()
    // is used.
    app.prefs = &prefs;
    app.settings = &settings;
    app.data = &data;
    app.contentRoot = settings.Get("content.root");
    app.shippedContent = settings.Get("content.shipped");
    app.tablesDir = settings.Get("tables.dir");
    rt::Localization::Global().LoadFolder(app.tablesDir + "/lang");
    std::string tablesError;
    if (!MyConstant::LoadTables(app.tablesDir, &tablesError))
        rt::LogWarning("content tables: " + tablesError);
}
