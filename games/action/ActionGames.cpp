/*
 * Ties five builder functions to the scene names that MyVari gives for group 0; the id in each
 * line decides which game opens under which name, so reordering ids swaps games.
 */
#include "games/action/ActionGames.h"

#include "core/MyVari.h"
#include "games/action/drop/DropScene.h"
#include "games/action/duet/DuetScene.h"
#include "games/action/heart/HeartScene.h"
#include "games/action/round/RoundScene.h"
#include "games/action/updown/UpDownScene.h"
#include "runtime/core/Engine.h"

void RegisterActionGames(rt::Engine& engine) {
    auto name = [](int id) { return MyVari::MiniGameSceneByID(0, id); };
    engine.RegisterScene(name(0), BuildRoundScene);
    engine.RegisterScene(name(1), BuildDuetScene);
    engine.RegisterScene(name(2), BuildDropScene);
    engine.RegisterScene(name(3), BuildUpDownScene);
    engine.RegisterScene(name(4), BuildHeartScene);
}
