/*
 * Registers the unlock scene and fills three hooks of the app shell. The hooks capture nothing,
 * and the managers and the missions tab are built when a hook is called, not at registration.
 */
#include "economy/EconomyScenes.h"

#include "app/AppExtensions.h"
#include "app/overlay/GlobaCanvas.h"
#include "economy/CoinManager.h"
#include "economy/DailyMissions.h"
#include "economy/EconomyLayouts.h"
#include "economy/LifeManager.h"
#include "runtime/core/Engine.h"

void RegisterEconomyScenes(rt::Engine& engine) {
    engine.RegisterScene("Unlock-Era", BuildUnlockScene);

    AppExtensions& ext = AppExtensions::Get();
    ext.attachEconomy = [](GlobaCanvas& overlay, rt::Node& overlayCanvas) {
        // Coins come first because the life manager keeps a pointer to them.
        CoinManager& coins = BuildCoinManager(overlayCanvas);
        LifeManager& lives = BuildLifeManager(overlayCanvas, coins);
        overlay._COIN = &coins;
        overlay._LIVES = &lives;
    };
    ext.buildMissionsTab = [](rt::Node& missionsTab) -> MissionsBridge* {
        return &BuildDailyMissionsTab(missionsTab);
    };
    ext.todayMissionGames = [] {
        // Copied on each call, so the caller's list is unaffected by later changes.
        return std::vector<std::string>(DailyMissions::myMissionGameID.begin(),
                                        DailyMissions::myMissionGameID.end());
    };
}
