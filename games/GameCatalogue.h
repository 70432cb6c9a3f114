#pragma once
// The game catalogue: one row per game and weekly challenge (games/GameCatalogue.cpp).
#include <vector>

#include "core/GameInfo.h"

namespace rt {
class Engine;
}

const std::vector<GameInfo>& GameCatalogue();
// Makes the catalogue the table the lower layers read (game_catalogue::Rows).
void InstallGameCatalogue();
// Installs the catalogue and registers the scene of every row that has a builder; the game's
// frame receives its row when the scene is built.
void RegisterGameScenes(rt::Engine& engine);
