#pragma once
// Registers "WeeklyChallenge_" + n for every challenge with a builder. Call once at start-up,
// after the game catalogue is installed and before the placeholder scenes.
namespace rt {
class Engine;
}  // namespace rt

void RegisterChallengeScenes(rt::Engine& engine);
