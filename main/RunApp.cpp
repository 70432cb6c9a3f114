/*
 * Starts the app in a fixed order and then hands control to one of two loops. The arguments are
 * parsed first, then the data folder, the layered settings and the preference store come up, and
 * ServeAppServices publishes them before the engine, network and scenes are set up. A headless run
 * steps the engine from a script driver; otherwise Engine::Run owns the loop until it returns. The
 * stores and the engine are locals of RunApp and last as long as that call. Bad arguments return
 * 2, a failed preference store 1 and a missing display 3.
 */
#include "main/RunApp.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "app/AppNet.h"
#include "app/AppScenes.h"
#include "app/NodeRef.h"
#include "core/AppServices.h"
#include "core/MyUtilities.h"
#include "core/ShiftedWallClock.h"
#include "main/SceneRegistry.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/platform/CompletionQueue.h"
#include "runtime/platform/LocalLeaderboards.h"
#include "runtime/platform/Platform.h"
#include "runtime/storage/DataFolder.h"
#include "runtime/storage/PrefStore.h"
#include "runtime/storage/Settings.h"
#include "tools/driver/ScriptDriver.h"
#include "tools/showcase/Showcase.h"

extern char** environ;

namespace {
void Usage() {
    std::puts(
        "usage: vyr [--headless] [--script FILE] [--data-dir DIR] [--content DIR] [--lang N]\n"
        "           [--seed N] [--step SECONDS] [--size WxH] [--showcase] [--dev]\n"
        "           [--set KEY=VALUE]... [--quit-on SCENE[:SECONDS]]");
}
}  // namespace

int RunApp(int argc, char** argv, const AppHooks& hooks) {
    const auto started = std::chrono::steady_clock::now();
#ifdef __GLIBC__
    // Decoded songs and pictures are large and short-lived: give each its own mapping so
    // that freeing one returns it to the system. Left to itself, the allocator raises this
    // threshold after the first free and keeps every later song in its heap, and the app
    // grows with every game played.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    // Collected here and applied by Override after the other sources, so that the command line
    // wins over the settings file and the environment.
    std::map<std::string, std::string> flags;
    std::string script, dataDir, sizeArg, quitOn;
    bool headless = false, showcase = false, dev = false;
    float step = 1.0f / 90;
    long long seed = -1;
    int lang = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument whatever it looks like and moves i past it: "--script
        // --dev" reads "--dev" as the file name. With nothing left it ends the process with code
        // 2.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "missing value after %s\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--headless")
            headless = true;
        else if (a == "--script")
            script = next();
        else if (a == "--data-dir")
            dataDir = next();
        else if (a == "--content")
            flags["content.root"] = next();
        else if (a == "--lang")
            lang = std::atoi(next().c_str());
        else if (a == "--seed")
            seed = std::atoll(next().c_str());
        else if (a == "--step")
            step = float(std::atof(next().c_str()));
        else if (a == "--size")
            sizeArg = next();
        else if (a == "--quit-on")
            quitOn = next();
        else if (a == "--showcase")
            showcase = true;
        else if (a == "--dev")
            dev = true;
        else if (a == "--set") {
            std::string kv = next();
            // Splits at the first equals sign, so "a=b=c" sets a to "b=c" and "a=" sets it to an
            // empty text; a pair without the sign ends the run.
            size_t eq = kv.find('=');
            if (eq == std::string::npos) return Usage(), 2;
            flags[kv.substr(0, eq)] = kv.substr(eq + 1);
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            Usage();
            return 2;
        }
    }
    if (!script.empty()) headless = true;
    rt::SetDebugLog(dev);

    rt::DataFolder data("vyr-fan");
    // Must come before the settings and preferences are opened, since both paths are built from
    // Root().
    if (!dataDir.empty()) data.SetRoot(dataDir);
    rt::Settings settings;
    // From here each source is laid over the one before: built-in defaults, settings.json, the
    // environment, the caller's hook, then the flags.
    settings.SetDefault("content.root", VYR_DEFAULT_CONTENT_DIR);
    settings.SetDefault("content.shipped", VYR_DEFAULT_CONTENT_DIR);
    settings.SetDefault("tables.dir", VYR_DEFAULT_TABLES_DIR);
    RegisterAppSettings(settings);
    std::string err;
    settings.LoadFile(data.Root() + "/settings.json", &err);
    if (!err.empty()) rt::LogWarning("settings.json: " + err);
    settings.LoadEnvironment(environ);
    if (hooks.settings) hooks.settings(settings);
    settings.Override(flags);

    std::string message;
    std::unique_ptr<rt::PrefStore> prefs =
        rt::PrefStore::Open(data.Root() + "/prefs.sqlite", &message);
    // Unlike a faulty settings file, which is only logged, a store that does not open ends the
    // run.
    if (!prefs) {
        std::fprintf(stderr, "cannot open the preference store: %s\n", message.c_str());
        return 1;
    }

    // The services keep pointers to these three objects, which are declared before the engine and
    // therefore destroyed after it.
    ServeAppServices(*prefs, settings, data);
    AppServices& app = App();
    app.dev = dev;
    rt::Random::Global().Seed(rt::Random::LaunchSeed(seed, headless));

    rt::EngineConfig cfg;
    cfg.headless = headless;
    if (headless) cfg.width = 720, cfg.height = 1280;
    // Text that does not match leaves the size as it was; "800x600" sets both numbers, "800" the
    // width alone.
    if (!sizeArg.empty()) std::sscanf(sizeArg.c_str(), "%dx%d", &cfg.width, &cfg.height);
    cfg.rasterize = true;
    // A scripted run draws only for its screenshots: software rasterising is most of its time.
    cfg.drawEveryFrame = !headless;
    rt::Engine engine(cfg);
    if (!headless && !engine.HasRenderer()) {
        std::fprintf(
            stderr,
            "VYR Fan needs a display to open its window and none is available.\n"
            "Run it in a desktop session, under Xvfb, or with --headless --script FILE.\n");
        return 3;
    }

    AppNet net(engine, app.contentRoot);
    NodeRef::Attach(engine);
    rt::CompletionQueue::Attach();
    rt::Platform::Get().SetLeaderboards(std::make_unique<rt::LocalLeaderboards>(data.Root()));
    rt::RegisterShowcase(engine);
    RegisterAppScenes(engine, lang);
    if (hooks.started) hooks.started(net);
    // The showcase also stands in when no _INIT scene was registered.
    std::string first = showcase || !engine.HasScene("_INIT") ? "Showcase" : "_INIT";
    engine.LoadSceneNow(first);

    if (headless) {
        if (script.empty()) {
            engine.Step(step);
            std::puts("headless: no script given; one frame run");
            return 0;
        }
        rt::ScriptDriver driver(engine, prefs.get(), step, std::cout);
        // "set-date YYYY-MM-DD": from now on it is noon of that local date, and time goes on.
        driver.AddCommand("set-date", [](const std::string& args, std::string* reason) {
            int y = 0, m = 0, d = 0;
            char tail = 0;
            // The extra %c catches anything left after the day: a letter there makes four
            // converted items instead of three and the command is refused, while trailing spaces
            // pass.
            if (std::sscanf(args.c_str(), "%d-%d-%d %c", &y, &m, &d, &tail) != 3 || m < 1 ||
                m > 12 || d < 1 || d > 31 || y < 1970) {
                *reason = "script error: set-date YYYY-MM-DD";
                return false;
            }
            MyUtilities::SetClockForTests(
                std::make_unique<ShiftedWallClock>(ShiftedWallClock::ShiftToNoonOf(y, m, d)));
            return true;
        });
        if (hooks.driver) hooks.driver(driver);
        int rc = driver.RunFile(script);
        prefs->Save();
        return rc;
    }
    if (!quitOn.empty()) {
        // For measuring: quit SECONDS of real time after the first frame of SCENE was drawn.
        size_t colon = quitOn.find(':');
        std::string scene = quitOn.substr(0, colon);
        // "Home:2.5" waits 2.5 seconds in Home; without a colon the whole text is the scene and
        // the wait is 0, so the run quits at the next frame after the first one seen.
        double linger = colon == std::string::npos ? 0 : std::atof(quitOn.c_str() + colon + 1);
        // Held through shared pointers because the hook's own captures are constant, and so that
        // copies of the hook share one state.
        auto seenAt = std::make_shared<double>(-1);
        auto lastScene = std::make_shared<std::string>();
        engine.AddFrameHook([&engine, scene, linger, seenAt, lastScene, started] {
            if (engine.ActiveSceneName() != *lastScene) {
                *lastScene = engine.ActiveSceneName();
                std::printf("first frame of %s at %.0f ms\n", lastScene->c_str(),
                            std::chrono::duration<double, std::milli>(
                                std::chrono::steady_clock::now() - started)
                                .count());
                std::fflush(stdout);
            }
            if (engine.ActiveSceneName() != scene) return;
            // Unscaled time, so a game that slows or pauses its own clock does not stretch the
            // wait.
            double now = engine.Clock().unscaledTime;
            // Set once at the first sighting: leaving the scene and coming back does not restart
            // the count.
            if (*seenAt < 0)
                *seenAt = now;
            else if (now - *seenAt >= linger)
                engine.Quit();
        });
    }
    int rc = engine.Run();
    if (!quitOn.empty())
        std::printf("loop left at %.0f ms\n", std::chrono::duration<double, std::milli>(
                                                  std::chrono::steady_clock::now() - started)
                                                  .count());
    prefs->Save();
    return rc;
}
