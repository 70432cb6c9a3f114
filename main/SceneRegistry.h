#pragma once
// Registers every scene of the app: the shell's, each feature library's, every game of the
// catalogue, then a "coming soon" scene for each name still missing.
namespace rt {
class Engine;
class PrefStore;
class Settings;
class DataFolder;
}  // namespace rt

// langOverride >= 0 chooses the language for this run (the driver's --lang).
void RegisterAppScenes(rt::Engine& engine, int langOverride);

// Hands the app its stores, settings and data folder, and loads the terms and the content
// tables those settings name (a table that fails is logged).
void ServeAppServices(rt::PrefStore& prefs, rt::Settings& settings, rt::DataFolder& data);
