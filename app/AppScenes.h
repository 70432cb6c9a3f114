#pragma once
// The shell's scenes and settings. The whole app's registration is main/SceneRegistry.h.
namespace rt {
class Engine;
class Settings;
}  // namespace rt

void RegisterAppSettings(rt::Settings& settings);
// "_INIT" and "Home"; langOverride >= 0 chooses the language for this run (the driver's --lang).
void RegisterShellScenes(rt::Engine& engine, int langOverride);
// A clear "coming soon" scene for every game and weekly challenge of the catalogue and every
// feature scene the menus open that no real scene of that name is registered for yet.
void RegisterPlaceholderScenes(rt::Engine& engine);
