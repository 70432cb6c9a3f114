#include "app/AppScenes.h"

#include <string>

#include "app/FeatureScenes.h"
#include "app/home/HomeScene.h"
#include "app/init/InitManager.h"
#include "app/init/InitScene.h"
#include "app/placeholder/PlaceholderScenes.h"
#include "core/MyVari.h"
#include "economy/EconomyScenes.h"
#include "games/action/ActionGames.h"
#include "games/art/ArtGames.h"
#include "games/puzzle/PuzzleGames.h"
#include "runtime/core/Engine.h"
#include "runtime/storage/Settings.h"

namespace {

constexpr int kGamesPerType[] = {10, 7, 7, 3};

void RegisterIfMissing(rt::Engine& engine, const std::string& name, rt::SceneBuilder builder) {
    if (!engine.HasScene(name)) engine.RegisterScene(name, std::move(builder));
}

}  // namespace

void RegisterAppSettings(rt::Settings& settings) {
    // Where optional services live; empty means "not configured" and the app stays offline.
    settings.SetDefault("database.url", "");
    settings.SetDefault("database.token", "");
    settings.SetDefault("translate.url", "");
    settings.SetDefault("feed.news", "");
    settings.SetDefault("feed.promotion", "");
    settings.SetDefault("site.prefix", "https://lumo.vyr-fan.example");
    settings.SetDefault("store.android", "https://play.example/store/apps/vyr-fan");
    settings.SetDefault("store.ios", "https://apps.example/app/vyr-fan");
}

void RegisterAppScenes(rt::Engine& engine, int langOverride) {
    InitManager::_LangForThisRun = langOverride;
    engine.RegisterScene("_INIT", BuildInitScene);
    engine.RegisterScene("Home", BuildHomeScene);
    // The features built on the shell, then stand-ins for every scene still missing.
    RegisterEconomyScenes(engine);
    RegisterActionGames(engine);
    RegisterArtGames(engine);
    RegisterPuzzleGames(engine);
    RegisterPlaceholderScenes(engine);
}

void RegisterPlaceholderScenes(rt::Engine& engine) {
    RegisterIfMissing(engine, feature_scenes::kEntryQuiz, BuildUnlockEraPlaceholder);
    for (int type = 0; type < 4; ++type)
        for (int id = 0; id < kGamesPerType[type]; ++id) {
            std::string tid = std::to_string(type) + "_" + std::to_string(id);
            RegisterIfMissing(engine, MyVari::MiniGameSceneByID(type, id), [tid](rt::Node& root) {
                BuildComingSoonScene(root, "App/GameName_" + tid,
                                     "PICTURES/GameIcon_" + tid + ".png");
            });
        }
    for (int n = 0; n < feature_scenes::kWeeklyChallengeCount; ++n)
        RegisterIfMissing(
            engine, feature_scenes::kWeeklyChallengePrefix + std::to_string(n), [](rt::Node& root) {
                BuildComingSoonScene(root, "App/WeeklyChallenge", "PICTURES/TabIcon_Missions.png");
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
        std::string term = f.term, icon = std::string("PICTURES/TabIcon_") + f.icon + ".png";
        RegisterIfMissing(engine, f.scene,
                          [term, icon](rt::Node& root) { BuildComingSoonScene(root, term, icon); });
    }
}
