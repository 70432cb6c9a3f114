#pragma once
// Registers every scene of the app: the shell's, each feature library's, every game of the
// catalogue, then a "coming soon" scene for each name still missing.
namespace rt {
class Engine;
}

// langOverride >= 0 chooses the language for this run (the driver's --lang).
void RegisterAppScenes(rt::Engine& engine, int langOverride);
