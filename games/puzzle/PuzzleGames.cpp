/*
 * Gives the engine the builders of two puzzle scenes, each under the name MyVari makes from two
 * numbers.
 */
#include "games/puzzle/PuzzleGames.h"

#include "core/MyVari.h"
#include "games/puzzle/diff/DiffScene.h"
#include "games/puzzle/jigsaw/JigsawScene.h"
#include "runtime/core/Engine.h"

void RegisterPuzzleGames(rt::Engine& engine) {
    engine.RegisterScene(MyVari::MiniGameSceneByID(2, 0), BuildDiffScene);
    engine.RegisterScene(MyVari::MiniGameSceneByID(2, 6), BuildJigsawScene);
}
