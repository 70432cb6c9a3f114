#include "main/SceneRegistry.h"

#include "app/AppScenes.h"
#include "challenges/ChallengeScenes.h"
#include "economy/EconomyScenes.h"
#include "games/GameCatalogue.h"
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
    RegisterPlaceholderScenes(engine);
}
