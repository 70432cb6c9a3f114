/*
 * Turns the challenge table into engine scenes: the builder comes from the table row, the scene
 * name and game identity from the catalogue entry with the same n.
 */
#include "challenges/ChallengeScenes.h"

#include "challenges/ChallengeTable.h"
#include "core/GameInfo.h"
#include "games/GameCatalogue.h"
#include "games/frame/GameFrame.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"

void RegisterChallengeScenes(rt::Engine& engine) {
    InstallGameCatalogue();
    for (const ChallengeRow& row : ChallengeTable()) {
        const GameInfo* game = game_catalogue::Find(GameType::Challenge, row.n);
        // A row lacking either half is skipped and registers nothing here.
        if (!row.build || !game) continue;
        auto build = row.build;
        // The closure keeps the pointer `game`, so the catalogue entry must stay in place while
        // the scene can be built.
        engine.RegisterScene(game->scene, [build, game](rt::Node& root) {
            build(root);
            // The challenge's frame learns its row before anything in the scene wakes.
            std::vector<GameFrame*> frames;
            root.GetInChildren(frames);
            for (GameFrame* f : frames) f->SetGame(*game);
        });
    }
}
