#pragma once
// The whole app from its command line, as `vyr` runs it: the options, the settings, the stores,
// the engine and either the window's loop or a headless script. The hooks let a program of
// another set-up run the same app (a loopback server as the content root, commands of its own
// for the driver); without them it is exactly `vyr`.
#include <functional>

class AppNet;
namespace rt {
class ScriptDriver;
class Settings;
}  // namespace rt

struct AppHooks {
    // Overrides settings after the settings file and the environment, before --set.
    std::function<void(rt::Settings&)> settings;
    // Once the network is up, before the first scene loads.
    std::function<void(AppNet&)> started;
    // Adds commands to the headless driver before its script runs.
    std::function<void(rt::ScriptDriver&)> driver;
};

// Returns the process's exit code (the script's result when one ran).
int RunApp(int argc, char** argv, const AppHooks& hooks = {});
