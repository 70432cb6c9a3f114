/*
 * Fills in the defaults of the shell's settings and the engine's table of scene builders.
 * RegisterPlaceholderScenes gives a "coming soon" builder to each listed name that is still free,
 * so it must be called after the real games and features have registered theirs; called earlier,
 * it would take their names first.
 */
#include "app/AppScenes.h"

#include <string>

#include "app/FeatureScenes.h"
#include "app/fanzone/FanPages.h"
#include "app/home/HomeScene.h"
#include "app/init/InitManager.h"
#include "app/init/InitScene.h"
#include "app/placeholder/PlaceholderScenes.h"
#include "app/ui/AppWidgets.h"
#include "core/AppServices.h"
#include "core/GameInfo.h"
#include "runtime/core/Engine.h"
#include "runtime/storage/PrefStore.h"
#include "runtime/storage/Settings.h"

namespace {

// The builder already under a name stays, so two catalogue rows that share a scene get the
// placeholder of the earlier row.
void RegisterIfMissing(rt::Engine& engine, const std::string& name, rt::SceneBuilder builder) {
    if (!engine.HasScene(name)) engine.RegisterScene(name, std::move(builder));
}

}  // namespace

void RegisterAppSettings(rt::Settings& settings) {
    // Where optional services live; empty means "not configured" and the app stays offline.
    settings.SetDefault("database.url", "");
    settings.SetDefault("database.token", "");
    settings.SetDefault("translate.url", "");
    settings.SetDefault("net.probe", "");
    settings.SetDefault("feed.news", "");
    settings.SetDefault("feed.promotion", "");
    settings.SetDefault("feed.horoscope", "");
    settings.SetDefault("site.prefix", "https://lumo.vyr-fan.example");
    settings.SetDefault("store.android", "https://play.example/store/apps/vyr-fan");
    settings.SetDefault("store.ios", "https://apps.example/app/vyr-fan");
    // Seconds a download may take in all, and may go without moving a byte.
    settings.SetDefault("net.timeout", "120");
    // Both limits are text that AppNet turns into numbers when it makes its client: "120" becomes
    // 120000 ms, and anything below 1 counts as 1 second.
    settings.SetDefault("net.stall", "15");
}

void RegisterShellScenes(rt::Engine& engine, int langOverride) {
    InitManager::_LangForThisRun = langOverride;
    UseAppLookForPlatformPanels();
    engine.RegisterScene("_INIT", BuildInitScene);
    engine.RegisterScene("Home", BuildHomeScene);
    engine.RegisterScene(feature_scenes::kMembers, BuildMembersScene);
    engine.RegisterScene(feature_scenes::kSongs, BuildSongsScene);
    // Going to the background may be the app's last moment: whatever is pending is saved.
    engine.AddBackgroundHook([] {
        // The store is looked up when the hook runs, not when it is added; with no store, or a
        // read-only one, nothing is written.
        if (App().prefs && !App().prefs->IsReadOnly()) App().prefs->Save();
    });
}

void RegisterPlaceholderScenes(rt::Engine& engine) {
    RegisterIfMissing(engine, feature_scenes::kEntryQuiz, BuildUnlockEraPlaceholder);
    // The builder keeps a reference to the catalogue row, not a copy, so the rows must stay in
    // place for as long as the scene can be opened.
    for (const GameInfo& game : game_catalogue::Rows())
        RegisterIfMissing(engine, game.scene, [&game](rt::Node& root) {
            BuildComingSoonScene(root, game.nameTerm, game.icon);
        });
    struct Feature {
        const std::string& scene;
        const char* term;
        const char* icon;
    };
    for (const Feature& f : {Feature{feature_scenes::kVoting, "App/Voting", "Voting"},
                             Feature{feature_scenes::kGallery, "App/Gallery", "Gallery"},
                             Feature{feature_scenes::kHoroscope, "App/Horoscope", "Horoscope"},
                             Feature{feature_scenes::kWebtoon, "App/Webtoon", "Webtoon"}}) {
        // The builder gets its own copies, because the list of features is a temporary that ends
        // with the loop. "Voting" gives PICTURES/TabIcon_Voting.png.
        std::string term = f.term, icon = std::string("PICTURES/TabIcon_") + f.icon + ".png";
        RegisterIfMissing(engine, f.scene,
                          [term, icon](rt::Node& root) { BuildComingSoonScene(root, term, icon); });
    }
}
