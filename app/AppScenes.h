#pragma once
// Registers every scene of the app and the settings it reads.
namespace rt {
class Engine;
class Settings;
}  // namespace rt

void RegisterAppSettings(rt::Settings& settings);
// langOverride >= 0 chooses the language for this run (the driver's --lang). Ends with
// RegisterPlaceholderScenes, so scenes registered before it are kept.
void RegisterAppScenes(rt::Engine& engine, int langOverride);
// A clear "coming soon" scene for every game, weekly challenge and feature scene the menus
// open that no real scene of that name is registered for yet.
void RegisterPlaceholderScenes(rt::Engine& engine);
