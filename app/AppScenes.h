#pragma once
// Registers every scene of the app and the settings it reads.
namespace rt {
class Engine;
class Settings;
}  // namespace rt

void RegisterAppSettings(rt::Settings& settings);
// langOverride >= 0 chooses the language for this run (the driver's --lang).
void RegisterAppScenes(rt::Engine& engine, int langOverride);
